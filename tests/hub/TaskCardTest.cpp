/*
 * Tests the order card of a hair-room visit and the coin total popup. The fixture seats a customer
 * with a random wish in an empty game scene; a test then adjusts the wish or the item count, opens
 * the card and compares its sprites with the wish held in the player's hair data. Card and
 * customer are linked through the wish bubble, which is hidden while the card is open and returns
 * when it closes. Forms come from UIFactory unattached and have to be added to the running scene
 * before they can be seen or touched.
 */
#include "Entity/EntityMgr.h"
#include "Entity/Hair.h"
#include "Entity/HairData.h"
#include "Entity/Player.h"
#include "GUI/Form/MessageBox.h"
#include "GUI/Form/TaskForm.h"
#include "GUI/Form/UIAchievement.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/PersonLayer.h"
#include "shell/SceneManager.h"
#include "stage/base/StringRef.h"
#include "stage/core/Director.h"
#include "stage/core/NotificationCenter.h"
#include "stage/core/Sprite.h"
#include "stage/core/UserDefault.h"
#include "stage/render/TextureCache.h"
#include "stage/ui/Text.h"
#include "stage/ui/TextAtlas.h"
#include "support/FakeHost.h"
#include "support/Forms.h"
#include "support/GameSession.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace stage;
using testsupport::GameSession;
using testsupport::isOpen;

namespace {

HairData* hair() {
    return player()->hairData;
}

// A hair-room visit: the customer in the chair with a wish, then her order card opened.
class TaskCard : public ::testing::Test {
  protected:
    void SetUp() override {
        game.enterEmptyScene(ESCENE_GAME);
        UserDefault::getInstance()->setIntegerForKey("ROLE_LEVEL", 30);
        player()->startRoom = 0;
        player()->roleId = 1;
        person = UIFactory::getInstance()->showPersonForm(1);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use person
        // without checking it.
        ASSERT_NE(person, nullptr);
        Director::getInstance()->getRunningScene()->addChild(person, 2);
        // The wish is drawn at random, so the tests compare the card with the stored wish and
        // never with fixed hair ids.
        person->randomBiaoHairData();
        game.frames(1);
    }
    // The player record outlives the fixture; a flag left set would carry over into the next test.
    void TearDown() override { player()->customerWorkedOn = false; }

    // Can return null after a recorded failure, so callers assert on the result before using it.
    TaskForm* openCard() {
        TaskForm* card = UIFactory::getInstance()->showTaskForm();
        EXPECT_NE(card, nullptr);
        if (card) Director::getInstance()->getRunningScene()->addChild(card, 10);
        game.seconds(0.4f); // the card bulges in
        return card;
    }
    Node* wishBubble() { return person->getRoot()->findChildByName("Panel_task"); }
    // Checks the card against the wish in five parts. For each, the wished id leads to a Hair
    // entry whose image gives the texture, while the colour is read separately from the wish data.
    // Textures can be compared by pointer because the cache returns the same object for the same
    // image.
    void expectOrderMatchesWish(TaskForm* card) {
        // Checked first because the loop indexes five sprites directly.
        ASSERT_EQ(card->getHairSprites().size(), 5u);
        for (int k = 0; k < 5; ++k) {
            SCOPED_TRACE(k);
            Hair* wished = player()->hairList->gethairID(hair()->getbiaoid(k));
            ASSERT_NE(wished, nullptr);
            Sprite* sprite = card->getHairSprites()[static_cast<size_t>(k)];
            EXPECT_EQ(sprite->getTexture(), TextureCache::getInstance()->addImage(wished->Image));
            EXPECT_EQ(sprite->getColor(), HairData::hairColor(hair()->readBiaohair(k)[HAIR_COLOR]));
        }
        // A targetAccessory of -1 means that the customer wants none, and the card then hides the
        // accessory.
        EXPECT_EQ(card->getAccessory()->isVisible(), hair()->targetAccessory != -1);
    }

    // Declared before game, so the fake host is in place when the session starts and is destroyed
    // after it.
    testsupport::FakeHost host;
    GameSession game;
    PersonLayer* person = nullptr;
};

std::string atlasText(Node* node) {
    auto* atlas = dynamic_cast<ui::TextAtlas*>(node);
    return atlas ? atlas->getString() : "<none>";
}

} // namespace

TEST_F(TaskCard, ShowsTheWishedHairAndAccessory) {
    for (int accessory : {-1, 171}) {
        SCOPED_TRACE(accessory);
        // Has to be set before the card opens, as the card is built from the wish.
        hair()->targetAccessory = accessory;
        TaskForm* card = openCard();
        ASSERT_NE(card, nullptr);
        expectOrderMatchesWish(card);
        EXPECT_FALSE(wishBubble()->isVisible());
        auto* peek = dynamic_cast<ui::Widget*>(card->getRoot()->findChildByName("Image"));
        ASSERT_NE(peek, nullptr);
        // Without an accessory there is nothing to peek behind, so the button is disabled.
        EXPECT_EQ(peek->isEnabled(), accessory != -1);
        // A touch outside the card closes it and brings the wish bubble back.
        game.tap(Vec2(5, 5));
        game.seconds(0.6f);
        EXPECT_FALSE(isOpen(WID_TASK));
        EXPECT_TRUE(wishBubble()->isVisible());
    }
}

TEST_F(TaskCard, ATouchOnTheCardKeepsItOpen) {
    TaskForm* card = openCard();
    ASSERT_NE(card, nullptr);
    game.tapNode("Image_bg");
    game.seconds(0.6f);
    // Comparing the pointer shows that the same card is still open, not merely a card of the same
    // kind.
    EXPECT_EQ(UIManager::getInstance()->findForm(WID_TASK), card);
}

TEST_F(TaskCard, ResetWithoutItemsOnlyShowsTheMessage) {
    player()->saveResetItemSunm(0);
    TaskForm* card = openCard();
    ASSERT_NE(card, nullptr);
    // Kept from before the tap, so the last check can show that a refused reset leaves the wish
    // alone.
    const int wished = hair()->getbiaoid(0);
    game.tapNode("Image_rest");
    game.seconds(0.5f);
    ASSERT_TRUE(isOpen(WID_MESSAGE_BOX));
    auto* text = dynamic_cast<ui::Text*>(game.find("Text_text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), getMessageStringID("Item12"));
    // It says what happened: nothing new, the wish stays.
    EXPECT_EQ(text->getString().find("新的愿望"), std::string::npos) << text->getString();
    EXPECT_NE(text->getString().find("不变"), std::string::npos) << text->getString();
    EXPECT_EQ(player()->readResetItemSunm(), 0);
    EXPECT_EQ(hair()->getbiaoid(0), wished);
}

TEST_F(TaskCard, ResetSpendsOneItemForANewOrder) {
    player()->saveResetItemSunm(2);
    TaskForm* card = openCard();
    ASSERT_NE(card, nullptr);
    // The label is searched for under Image_rest, which ties the number to the reset button and
    // its item count.
    EXPECT_EQ(atlasText(card->getRoot()->findChildByName("Image_rest")->findChildByName("AtlasLabel_1")),
              "2");
    game.tapNode("Image_rest");
    game.frames(2);
    EXPECT_EQ(player()->readResetItemSunm(), 1);
    EXPECT_EQ(atlasText(card->getRoot()->findChildByName("Image_rest")->findChildByName("AtlasLabel_1")),
              "1");
    // A random new wish could repeat an old part, so the test does not demand a difference. It
    // checks that the open card was redrawn to match whatever the wish is now.
    expectOrderMatchesWish(card);
    EXPECT_FALSE(wishBubble()->isVisible());
}

TEST_F(TaskCard, HoldingPeekHidesTheAccessoryUntilLifted) {
    hair()->targetAccessory = 171;
    TaskForm* card = openCard();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->getAccessory()->isVisible());
    const Vec2 peek = game.centreOf("Image");
    // Pressed without a release, so the frames that follow run with the finger still down.
    game.press(peek);
    game.frames(3);
    EXPECT_FALSE(card->getAccessory()->isVisible());
    game.release(peek);
    game.frames(1);
    EXPECT_TRUE(card->getAccessory()->isVisible());
}

// The display stops at five digits. 99999 is shown in full without a plus, while 100000 is the
// first total shown as "99999" with one.
TEST(Achievement, ShowsTheCoinTotalCappedWithAPlus) {
    struct Case {
        int coins;
        const char* shown;
        bool plus;
    } cases[] = {
        {500, "500", false}, {99999, "99999", false}, {100000, "99999", true}, {2500000, "99999", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        GameSession game;
        player()->totalGoldSum = c.coins;
        UIAchievement* popup = UIFactory::getInstance()->showAchievementForm();
        ASSERT_NE(popup, nullptr);
        Director::getInstance()->getRunningScene()->addChild(popup, 10);
        game.seconds(0.4f);
        EXPECT_EQ(atlasText(game.find("AtlasLabel_value")), c.shown);
        EXPECT_EQ(game.find("Image_plus")->isVisible(), c.plus);
    }
}

TEST(Achievement, ClosingTellsTheCoinDisplays) {
    testsupport::FakeHost host;
    GameSession game;
    player()->totalGoldSum = 1234;
    // -1 cannot be mistaken for the total, so it shows that no notice came or that it carried
    // something other than an IntRef.
    int told = -1;
    // Its address merely identifies this observer, so that it can be removed again.
    int marker = 0;
    NotificationCenter::getInstance()->addObserver(&marker, "TOTAL_GLOB", [&](Ref* value) {
        if (auto* number = dynamic_cast<IntRef*>(value)) told = number->value();
    });
    Director::getInstance()->getRunningScene()->addChild(UIFactory::getInstance()->showAchievementForm(), 10);
    game.seconds(0.4f);
    game.tapNode("Image_close");
    game.frames(2);
    // The observer writes to a local, so it must be gone before the test returns.
    NotificationCenter::getInstance()->removeAllObservers(&marker);
    EXPECT_EQ(told, 1234);
    EXPECT_FALSE(isOpen(WID_ACHIEVEMENT));
}

TEST_F(TaskCard, DrawsOnScreen) {
    // Turned on before the card opens, so the card is created with rendering active and can be
    // captured.
    game.enableRendering();
    hair()->targetAccessory = 171;
    ASSERT_NE(openCard(), nullptr);
    EXPECT_NE(game.shot("task_card.png"), "");
}

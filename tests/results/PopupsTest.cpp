/*
 * Drives the reward popups inside a running game: each test opens a popup through its factory or
 * through the reward call that leads to it, advances game time, then reads the node tree and the
 * open-form state. The fixture first puts the select scene on screen, since the tests attach
 * popups to the running scene. Time moves only through frames, seconds and similar calls, so each
 * closing time is bracketed by one check while the popup must still be open and one when it must
 * be gone. Expected numbers are read back as the text of the atlas labels.
 */
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/CongawardsForm.h"
#include "GUI/Form/CongratulationForm.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Form/UIManager.h"
#include "shell/SceneManager.h"
#include "stage/base/RefPtr.h"
#include "stage/core/Director.h"
#include "stage/core/Scene.h"
#include "stage/core/UserDefault.h"
#include "stage/ui/ImageView.h"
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

Scene* scene() {
    return Director::getInstance()->getRunningScene();
}

// The host is declared before the session, so it is built first and destroyed last, and the game
// never runs without it. Both exist before SetUp changes the scene.
class Popups : public ::testing::Test {
  protected:
    void SetUp() override {
        SceneManager::getInstance()->onStatusChanged(ESCENE_SELECT);
        game.frames(2);
    }
    testsupport::FakeHost host;
    GameSession game;
};

TEST_F(Popups, CongratulationClosesItselfAfterTwoSeconds) {
    CongratulationForm* popup = UIFactory::getInstance()->showCongratulationForm(7, nullptr);
    ASSERT_NE(popup, nullptr);
    scene()->addChild(popup, 10);
    game.frames(1);
    // The entry's icon in the sparkles.
    Node* holder = popup->findChildByName("Panel_pos");
    ASSERT_NE(holder, nullptr);
    bool icon = false;
    // The holder has other children besides the icon, so the loop accepts an image view at any
    // position among them.
    for (Node* child : holder->getChildren())
        icon = icon || dynamic_cast<ui::ImageView*>(child) != nullptr;
    EXPECT_TRUE(icon);
    EXPECT_EQ(UIFactory::getInstance()->showCongratulationForm(7, nullptr), nullptr); // one at a time
    // The popup must still be open after 1.9 s and gone after 2.7 s. The wide upper bound leaves
    // room for the closing itself.
    game.seconds(1.9f);
    EXPECT_TRUE(isOpen(WID_CONGRATULATION));
    game.seconds(0.8f);
    EXPECT_FALSE(isOpen(WID_CONGRATULATION));
}

TEST_F(Popups, ACoinPictureReadsTheAmountInThePlayersLanguage) {
    for (int flag : {0, 1}) {
        SCOPED_TRACE(flag);
        player()->languageFlag = flag;
        // No scene holds this picture, so the RefPtr keeps it alive for the checks and lets go at
        // the end of each pass.
        RefPtr<Node> picture(CongratulationForm::coinPicture(37));
        ASSERT_NE(picture.get(), nullptr);
        EXPECT_EQ(picture->getName(), flag == 1 ? "Image_1_cn" : "Image_1");
        EXPECT_TRUE(picture->isVisible());
        auto* label = dynamic_cast<ui::TextAtlas*>(picture->findChildByName("AtlasLabel_1"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), "37");
    }
}

// The stored level is the new one: with 5 in the store the card must show 4 as the old level and 5
// as the new.
TEST_F(Popups, LevelUpListsTheNewToolsAndClosesByItsButtonOrItsTimer) {
    UserDefault::getInstance()->setIntegerForKey("ROLE_LEVEL", 5);
    const std::vector<Item*> tools = CongawardsForm::toolsOfLevel(5);
    ASSERT_EQ(tools.size(), 3u);                           // tools 7, 18 and 20
    EXPECT_TRUE(CongawardsForm::toolsOfLevel(14).empty()); // only the hidden tool 39
    for (bool byButton : {false, true}) {
        SCOPED_TRACE(byButton);
        CongawardsForm* popup = UIFactory::getInstance()->showCongawardsForm();
        ASSERT_NE(popup, nullptr);
        scene()->addChild(popup, 10);
        game.frames(20);
        Node* card = popup->findChildByName("Image_3");
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->isVisible());
        EXPECT_EQ(dynamic_cast<ui::TextAtlas*>(card->findChildByName("Atlas"))->getString(), "4");
        EXPECT_EQ(dynamic_cast<ui::TextAtlas*>(card->findChildByName("Atlas_CH"))->getString(), "5");
        EXPECT_TRUE(card->findChildByName("Text_CH")->isVisible()); // start-up picks Chinese
        EXPECT_FALSE(card->findChildByName("Text_1")->isVisible());
        // One slot for each of the three tools found above, each holding exactly one child. A
        // different tool count for level 5 would need this bound changed too.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(card->findChildByName("Image_quan_" + std::to_string(k))->getChildrenCount(), 1u) << k;
        EXPECT_TRUE(player()->GetItemStatusByID(18)); // a variant tool of level 5 is the player's
        if (byButton) {
            // The point (20, 20) lies in the button's own space and is converted because taps take
            // world coordinates. Closing within 1.2 s proves the button works, as the timer pass
            // shows the popup still open after 4.5 s.
            game.tap(card->findChildByName("Image_close")->convertToWorldSpace(Vec2(20, 20)));
            game.seconds(1.2f);
        } else {
            game.seconds(4.5f);
            EXPECT_TRUE(isOpen(WID_CONGAWARDS));
            game.seconds(2.2f);
        }
        EXPECT_FALSE(isOpen(WID_CONGAWARDS));
        ASSERT_TRUE(isOpen(WID_ACHIEVEMENT)) << "the achievement card follows the new tools";
        // The card is taken away so that the second pass tests the one it opens itself, not this
        // leftover.
        UIManager::getInstance()->findForm(WID_ACHIEVEMENT)->removeFromParent();
    }
}

// The coins are paid at once, while the popup appears only a moment later; hence the total is
// checked before any time passes.
TEST_F(Popups, TheHundredCoinRewardPaysAndShowsItsPopup) {
    const int before = player()->readTotalGoldSum();
    SceneManager::getInstance()->jieusan();
    EXPECT_EQ(player()->readTotalGoldSum(), before + 100);
    EXPECT_FALSE(isOpen(WID_CONGRATULATION));
    game.seconds(0.2f);
    Form* popup = UIManager::getInstance()->findForm(WID_CONGRATULATION);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 30);
    auto* label = dynamic_cast<ui::TextAtlas*>(popup->findChildByName("AtlasLabel_1"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "100");
}

} // namespace

/*
 * Drives the comparison form that ends a visit: the customer's look and wish are set up in the
 * player's data, the form is opened over the running scene, and its labels, bar and buttons are
 * read and tapped by node name. The match percent scales the coins and experience shown, and these
 * reach the player when a button leaves the form. The customer has to be seated before the form
 * opens, as a wish list scores nothing without her layer. The last test measures where the
 * portrait appears, using a fresh session for each window shape.
 */
#include "Entity/EntityMgr.h"
#include "Entity/HairData.h"
#include "Entity/Player.h"
#include "GUI/Form/ComparisonFrom.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/GameRoom.h"
#include "GUI/Game/MenuControl.h"
#include "GUI/Game/PersonLayer.h"
#include "shell/Metrics.h"
#include "shell/SceneManager.h"
#include "stage/core/Director.h"
#include "stage/core/Scene.h"
#include "stage/core/Sprite.h"
#include "stage/skeleton/SkeletonAnimation.h"
#include "stage/ui/LoadingBar.h"
#include "stage/ui/Text.h"
#include "stage/ui/TextAtlas.h"
#include "support/FakeHost.h"
#include "support/Forms.h"
#include "support/GameSession.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace stage;
using testsupport::GameSession;
using testsupport::isOpen;

namespace {

// Level 1 pays 110 coins and 35 experience at 100 percent; level 2 needs more than 60.
constexpr int START_COINS = 500;

// Tests seat a customer, set her look and wish, and only then call open(), because the labels
// already show the score one frame later.
class Comparison : public ::testing::Test {
  protected:
    void SetUp() override {
        game.enterEmptyScene(ESCENE_GAME);
        // A fatal failure here keeps the test body from running in the wrong scene.
        ASSERT_EQ(game.scene(), ESCENE_GAME);
        player()->setCoins(START_COINS);
    }

    // The customer of a visit to `room`, as the visit scene stacks her.
    PersonLayer* seat(int room) {
        // Room and role are set before the factory call, so the layer is built with them in place.
        // The scene takes the layer at order 2, below the form's 5.
        player()->startRoom = room;
        player()->roleId = 0;
        PersonLayer* person = UIFactory::getInstance()->showPersonForm(0);
        EXPECT_NE(person, nullptr);
        if (person) Director::getInstance()->getRunningScene()->addChild(person, 2);
        return person;
    }

    // Pieces 0..right-1 as wished, the others in another colour; no ornament wished.
    static void hairAsWished(int right) {
        // Each section gets the wished hair id, so colour alone decides the match. With five
        // sections, each is worth 20 percent: 4 right gives 80, and 0 right gives 0 even though
        // the ids all agree.
        HairData* hair = player()->hairData;
        hair->targetAccessory = -1;
        for (int s = 0; s < HairData::SECTIONS; ++s) {
            const int colour = hair->readBiaohair(s)[HAIR_COLOR];
            hair->sethairid(s, hair->getbiaoid(s));
            // The modulo keeps the wrong colour within 0 to 8 and different from the wished one: 3
            // becomes 4, and 8 becomes 0.
            hair->savehairtype(s, HAIR_COLOR, s < right ? colour : (colour + 1) % 9);
        }
    }

    ComparisonFrom* open() {
        ComparisonFrom* form = UIFactory::getInstance()->showComparisonForm();
        // ASSERT macros need a void function, so this records a failure and returns null; callers
        // assert on the result before using the form.
        EXPECT_NE(form, nullptr);
        if (!form) return nullptr;
        // The hook is replaced before the form joins the scene, so a reset is only counted here
        // and rebuilds nothing.
        form->hooks().resetGame = [this] { ++resets; };
        Director::getInstance()->getRunningScene()->addChild(form, 5);
        game.frames(1);
        return form;
    }

    std::string text(const std::string& name) {
        Node* node = game.find(name);
        // Numbers may be drawn by either label class. A dynamic_cast of null gives null, so a node
        // that was not found also ends in the failure below.
        if (auto* atlas = dynamic_cast<ui::TextAtlas*>(node)) return atlas->getString();
        if (auto* label = dynamic_cast<ui::Text*>(node)) return label->getString();
        ADD_FAILURE() << name << " is no label";
        return "";
    }

    // Declared before the session, the host is constructed first and destroyed last, so it is
    // there for the session's whole life.
    testsupport::FakeHost host;
    GameSession game;
    int resets = 0;
};

TEST_F(Comparison, HairRoomShowsTheMatchAndFillsTheBarInThreeSeconds) {
    seat(ERoom_Hair);
    hairAsWished(4);
    ComparisonFrom* form = open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(text("text_du"), "80");
    EXPECT_EQ(text("AtlasLabel_jin"), "44"); // 80 x 110 / 200
    EXPECT_EQ(text("AtlasLabel_ex"), "28");  // 35 x 80 / 100
    EXPECT_FALSE(game.find("AtlasLabel_du")->isVisible());
    EXPECT_EQ(host.calls("showPopAD").size(), 1u);
    auto* bar = dynamic_cast<ui::LoadingBar*>(game.find("LoadingBar_1"));
    ASSERT_NE(bar, nullptr);
    // Filling at an even pace, the bar would stand near 40 after half of its three seconds; the
    // wide bounds leave room for frame steps. At 3.5 seconds it must rest on 80 exactly.
    game.seconds(1.5f);
    EXPECT_GT(bar->getPercent(), 20);
    EXPECT_LT(bar->getPercent(), 60);
    game.seconds(2.0f);
    EXPECT_EQ(bar->getPercent(), 80);
    EXPECT_EQ(form->getBarCounter(), 80);
    // The finished customer and her wish are both on the screen.
    Node* left = game.find("Image_bg")->findChildByName("Panel_2_0");
    EXPECT_EQ(left->getChildrenCount(), 1u);
    EXPECT_NE(game.find("Panel_hair")->findChildByName("girl_1"), nullptr);
}

TEST_F(Comparison, LeavingPaysOnceWhicheverButtonsArePressed) {
    seat(ERoom_Hair);
    hairAsWished(4);
    // The waiting count shows whether the later tap on Button_agen takes a customer: it must still
    // be 3 at the end.
    player()->saveHairNumber(3);
    MenuControl* bar = MenuControl::create();
    ASSERT_NE(bar, nullptr);
    Director::getInstance()->getRunningScene()->addChild(bar, 4);
    ASSERT_NE(open(), nullptr);
    // This tap pays at once, before the scene changes: 500 + 44 coins and 28 experience. The two
    // taps further down come while the form is already leaving and must change nothing.
    game.tapNode("Button_over");
    EXPECT_EQ(player()->readTotalGoldSum(), START_COINS + 44);
    EXPECT_EQ(text("AtlasLabel_value"), std::to_string(START_COINS + 44)); // the tool bar's counter
    EXPECT_EQ(player()->readCurrLevelEX(), 28);
    EXPECT_TRUE(isOpen(WID_CONGRATULATION));
    game.tapNode("Button_agen");
    game.tapNode("Button_over");
    EXPECT_EQ(player()->readTotalGoldSum(), START_COINS + 44);
    EXPECT_EQ(player()->readCurrLevelEX(), 28);
    EXPECT_EQ(player()->readHairNumber(), 3);
    // The change of scene comes between 2.4 and 2.6 seconds after the taps, which leaves time for
    // the congratulation.
    game.seconds(2.4f);
    EXPECT_EQ(game.scene(), ESCENE_GAME);
    game.seconds(0.2f);
    EXPECT_EQ(game.scene(), ESCENE_SELECT);
    EXPECT_EQ(resets, 0);
}

TEST_F(Comparison, ANothingRewardLeavesAtOnceWithoutPayout) {
    seat(ERoom_Hair);
    hairAsWished(0);
    ComparisonFrom* form = open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->getMatchPercent(), 0);
    EXPECT_EQ(text("AtlasLabel_jin"), "0");
    game.seconds(1);
    EXPECT_EQ(dynamic_cast<ui::LoadingBar*>(game.find("LoadingBar_1"))->getPercent(), 0);
    game.tapNode("Button_over");
    // With nothing to pay there is no congratulation to wait for, so one frame is enough to reach
    // the selection scene.
    game.frames(1);
    EXPECT_EQ(game.scene(), ESCENE_SELECT);
    EXPECT_EQ(player()->readTotalGoldSum(), START_COINS);
    EXPECT_EQ(player()->readCurrLevelEX(), 0);
    EXPECT_FALSE(isOpen(WID_CONGRATULATION));
}

TEST_F(Comparison, AWatchedVideoDoublesBothRewardsOnceAndTheLevelUpAnnouncesNewTools) {
    // The host's answer is in place before the form opens; without it, Button_doub ends in a
    // message box, as the next test shows.
    host.answer("canPlayVideo", true);
    seat(ERoom_Hair);
    hairAsWished(5);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(text("AtlasLabel_jin"), "55");
    EXPECT_EQ(text("AtlasLabel_ex"), "35");
    game.tapNode("Button_doub");
    EXPECT_EQ(host.calls("playRewardVideo").size(), 1u);
    EXPECT_FALSE(game.find("Button_doub")->isVisible());
    // The reward doubles when the host reports the video as finished: 55 becomes 110 coins and 35
    // becomes 70 experience. A second doubling would show 220 and 140.
    host.fire("finishWatchView");
    host.fire("finishWatchView"); // a second report of the same video changes nothing
    game.frames(1);
    EXPECT_EQ(text("AtlasLabel_jin"), "110");
    EXPECT_EQ(text("AtlasLabel_ex"), "70");
    EXPECT_FALSE(player()->showAwardsAtStart);
    game.tapNode("Button_over");
    EXPECT_EQ(player()->readTotalGoldSum(), START_COINS + 110);
    // 70 is above the 60 that level 2 needs. The experience keeps its full value on the level-up
    // instead of starting again from zero.
    EXPECT_EQ(player()->readCurrLevelEX(), 70);
    EXPECT_EQ(player()->readRoleLevel(), 2); // level 2 opens tool 4
    // The flag was still false after the video, so it is the payout with its level-up that sets
    // it.
    EXPECT_TRUE(player()->showAwardsAtStart);
}

TEST_F(Comparison, NoVideoToWatchSaysSo) {
    seat(ERoom_Hair);
    hairAsWished(5);
    ASSERT_NE(open(), nullptr);
    game.tapNode("Button_doub");
    EXPECT_TRUE(isOpen(WID_MESSAGE_BOX));
    EXPECT_TRUE(host.calls("playRewardVideo").empty());
    EXPECT_TRUE(game.find("Button_doub")->isVisible());
}

TEST_F(Comparison, TheNextCustomerNeedsOneWaitingAndRebuildsTheVisit) {
    seat(ERoom_Hair);
    hairAsWished(5);
    player()->saveHairNumber(0);
    player()->customerWorkedOn = true;
    ComparisonFrom* form = open();
    ASSERT_NE(form, nullptr);
    // With nobody waiting, the tap opens the time dialog and leaves the form unpaid, so the same
    // form can still pay later.
    game.tapNode("Button_agen");
    EXPECT_TRUE(isOpen(WID_DIALOG_TIME));
    EXPECT_EQ(player()->readTotalGoldSum(), START_COINS);
    EXPECT_FALSE(form->isPaidOut());
    // The dialog is removed by hand, so the next tap differs from the first only in the number of
    // customers waiting.
    UIManager::getInstance()->findForm(WID_DIALOG_TIME)->removeFromParentAndCleanup(true);
    ASSERT_FALSE(isOpen(WID_DIALOG_TIME));

    player()->saveHairNumber(2);
    game.tapNode("Button_agen");
    EXPECT_EQ(player()->readHairNumber(), 1);
    EXPECT_EQ(player()->readTotalGoldSum(), START_COINS + 55);
    game.seconds(2.6f);
    // The hook here only counts, so closing the form and clearing customerWorkedOn happen outside
    // it. The scene stays the same, unlike after Button_over.
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(isOpen(WID_COMPARISON));
    EXPECT_FALSE(player()->customerWorkedOn);
    EXPECT_EQ(game.scene(), ESCENE_GAME);
}

TEST_F(Comparison, MakeupAndDressScoreTheWishList) {
    struct Case {
        int room;
        std::vector<int> tools, wished, chosen;
        const char* match;
        const char* coins;
    };
    // Two of three wishes met give 66 percent, the fraction dropped, and 66 x 110 / 100 = 72.6
    // pays 72 coins. These rooms divide by 100 where the hair room divides by 200, so a full match
    // pays 110 instead of 55.
    const Case cases[] = {
        {ERoom_Makeup, {20, 22, 26}, {7, 12, 25}, {7, 11, 25}, "66", "72"},
        {ERoom_Dress, {33, 34}, {98, 106}, {98, 106}, "100", "110"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        PersonLayer* person = seat(c.room);
        ASSERT_NE(person, nullptr);
        Player* p = player();
        p->vecitemPool = c.tools;
        p->vecitemsubPool = c.wished;
        // The three lists run in parallel: entry i holds a tool, the item wished for it and the
        // item chosen. The choice is stored under the tool's id and then switched on.
        for (size_t i = 0; i < c.tools.size(); ++i) {
            p->SetsubItemByID(c.tools[i], c.chosen[i]);
            p->SetsubItemStatusByID(c.tools[i], c.chosen[i], true);
        }
        ComparisonFrom* form = open();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(text("text_du"), c.match);
        EXPECT_EQ(text("AtlasLabel_jin"), c.coins);
        if (c.room == ERoom_Dress) {
            // Both picture frames have a child named Panel_dress, so it is looked up through its
            // own frame; Image_bg_0 holds the wish.
            Node* wish = game.find("Image_bg_0")->findChildByName("Panel_dress");
            EXPECT_EQ(wish->getChildrenCount(), 1u); // the dressed skeleton
            ASSERT_NE(person->getSkeleton(), nullptr);
            EXPECT_FALSE(person->getSkeleton()->getChildren().empty());
            for (Node* child : person->getSkeleton()->getChildren())
                EXPECT_FALSE(child->isVisible()); // her shadow stays out of the picture
        } else {
            Node* eye = game.find("Panel_hair")->findChildByName("makeup_eye_left");
            ASSERT_NE(eye, nullptr);
        }
        // Both cases share one session and find nodes by name, so the old form and customer must
        // be gone before the next case opens its own.
        form->removeFromParentAndCleanup(true);
        person->removeFromParentAndCleanup(true);
        game.frames(1);
    }
}

TEST_F(Comparison, WithoutTheCustomerTheWishListPaysNothing) {
    player()->startRoom = ERoom_Makeup;
    player()->vecitemPool = {20};
    player()->vecitemsubPool = {7};
    // The chosen item is the wished one, so the zero score below can only come from the missing
    // customer layer.
    player()->SetsubItemByID(20, 7);
    player()->SetsubItemStatusByID(20, 7, true);
    testsupport::ExpectLog guard("no customer layer");
    ComparisonFrom* form = open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(guard.count(), 1);
    EXPECT_EQ(form->getMatchPercent(), 0);
    EXPECT_EQ(form->getCoinReward(), 0);
    game.tapNode("Button_over");
    game.frames(1);
    EXPECT_EQ(game.scene(), ESCENE_SELECT);
    EXPECT_EQ(player()->readTotalGoldSum(), START_COINS);
}

} // namespace

namespace {

TEST_F(Comparison, TheScreenDrawsBothPortraitsInEveryRoom) {
    game.enableRendering();
    struct Case {
        int room;
        const char* shot;
    };
    for (const Case& c :
         {Case{ERoom_Hair, "comparison_hair.png"}, Case{ERoom_Makeup, "comparison_makeup.png"},
          Case{ERoom_Dress, "comparison_dress.png"}}) {
        SCOPED_TRACE(c.shot);
        PersonLayer* person = seat(c.room);
        ASSERT_NE(person, nullptr);
        hairAsWished(4);
        player()->vecitemPool = {20, 26};
        player()->vecitemsubPool = {7, 25};
        if (c.room == ERoom_Dress) {
            player()->vecitemPool = {33, 34};
            player()->vecitemsubPool = {98, 106};
        }
        ComparisonFrom* form = open();
        ASSERT_NE(form, nullptr);
        // Longer than the three seconds the bar takes to fill, so the shot shows its final state.
        game.seconds(3.5f);
        EXPECT_FALSE(game.shot(c.shot).empty());
        // The left frame holds her picture.
        Node* left =
            game.find("Image_bg")->findChildByName(c.room == ERoom_Dress ? "Panel_dress" : "Panel_2_0");
        EXPECT_EQ(left->getChildrenCount(), 1u);
        form->removeFromParentAndCleanup(true);
        person->removeFromParentAndCleanup(true);
        game.frames(1);
    }
}

} // namespace

namespace {

// Where the left portrait shows one point of her (the face in the hair room, the feet in the
// dress room), in the space of its frame.
Vec2 portraitPointInFrame(Size window, int room) {
    // Host and session are local, so each call starts afresh at its window size and leaves nothing
    // for the next.
    testsupport::FakeHost host;
    GameSession game(1766400000, window);
    game.enterEmptyScene(ESCENE_GAME);
    player()->startRoom = room;
    player()->roleId = 0;
    PersonLayer* person = UIFactory::getInstance()->showPersonForm(0);
    EXPECT_NE(person, nullptr);
    if (!person) return {};
    Scene* scene = Director::getInstance()->getRunningScene();
    scene->addChild(person, 2);
    const bool dress = room == ERoom_Dress;
    // She is moved to the room's place before the point is measured, and the measuring comes
    // before the form exists, so nothing the form does can shift the reference.
    person->setPersonPosition(dress ? NOX_ROLE_VECDRESS : NOX_ROLE_VECSPAPOS,
                              dress ? NOX_ROLE_SCALE_DRESSR : NOX_ROLE_SCALE_SPA);
    // In the dress room the skeleton's own origin is followed; in the hair room it is the centre
    // of the bounds of girl_1.
    Node* her =
        dress ? static_cast<Node*>(person->getSkeleton()) : person->getRoot()->findChildByName("girl_1");
    EXPECT_NE(her, nullptr);
    if (!her) return {};
    // The picture is drawn at window size from the window's origin: a world point is a picture point.
    const Vec2 point = dress ? her->getParent()->convertToWorldSpace(her->getPosition())
                             : Vec2(her->getWorldBounds().getMidX(), her->getWorldBounds().getMidY());
    ComparisonFrom* form = UIFactory::getInstance()->showComparisonForm();
    EXPECT_NE(form, nullptr);
    if (!form) return {};
    scene->addChild(form, 5);
    game.frames(1);
    Node* frame = form->findChildByName("Image_bg");
    Node* holder = frame ? frame->findChildByName(dress ? "Panel_dress" : "Panel_2_0") : nullptr;
    EXPECT_TRUE(holder && holder->getChildrenCount() == 1u);
    if (!holder || holder->getChildrenCount() != 1u) return {};
    // The point goes from the picture to the world and then into the frame's space, which takes
    // out the frame's own place in the window and makes results from different windows comparable.
    return frame->convertToNodeSpace(holder->getChildren()[0]->convertToWorldSpace(point));
}

// A tall window moves her within the window-sized picture; the portrait shows her in its frame as
// on a 640 x 960 window all the same.
TEST(ComparisonPortrait, ShowsHerAtTheSamePlaceInTheFrameAtEveryWindowShape) {
    for (int room : {ERoom_Hair, ERoom_Dress}) {
        SCOPED_TRACE(room);
        const Vec2 authored = portraitPointInFrame(Size(640, 960), room);
        // One window is narrower in shape than 640 x 960 and one is wider, so both directions of
        // misfit are covered. Should both calls give up early and return equal defaults, the
        // checks inside them have already failed the test.
        for (Size window : {Size(540, 1260), Size(1280, 720)}) {
            const Vec2 shown = portraitPointInFrame(window, room);
            EXPECT_NEAR(shown.x, authored.x, 0.5f) << window.width << "x" << window.height;
            EXPECT_NEAR(shown.y, authored.y, 0.5f) << window.width << "x" << window.height;
        }
    }
}

} // namespace

/*
 * Checks the rules of the hair room: which tools can be picked up, when pages turn, how purchases
 * show, and what a redo rebuilds. The fixture opens the room as a level 1 player on page 0, the
 * washing page. Tests then either call the room's listeners directly or send taps and drags
 * through the game session, and let frames pass before they look at the result. Tests of the later
 * pages first call finishWashing(), which leaves the room on page 1.
 */
#include "Entity/EntityMgr.h"
#include "Entity/ItemSubMenu.h"
#include "Entity/Player.h"
#include "GUI/Form/DialogItemFrom.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/Item/ItemBase.h"
#include "GUI/Game/Item/ItemTypes.h"
#include "GUI/Game/PersonLayer.h"
#include "GUI/Game/Room/HairForm.h"
#include "scenes/GameScene.h"
#include "shell/SceneManager.h"
#include "stage/app/ScriptRunner.h"
#include "stage/core/Director.h"
#include "stage/core/NotificationCenter.h"
#include "stage/core/UserDefault.h"
#include "stage/ui/Button.h"
#include "stage/ui/TextAtlas.h"
#include "support/Forms.h"
#include "support/GameSession.h"
#include "support/TestSupport.h"
#include "toolkit/Notifications.h"

#include <gtest/gtest.h>

using namespace stage;
using testsupport::form;
using testsupport::GameSession;
using testsupport::isOpen;

namespace {

// Brings each test to an open hair room with nothing lying over it.
class RoomForm : public ::testing::Test {
  protected:
    // The level, room and customer are set before the switch to the game scene, and two frames
    // pass before the form is looked up. If the room is missing, the fatal assertion keeps the
    // test body from running.
    void SetUp() override {
        UserDefault::getInstance()->setIntegerForKey("ROLE_LEVEL", 1);
        player()->startRoom = ERoom_Hair;
        player()->roleId = 0;
        SceneManager::getInstance()->onStatusChanged(ESCENE_GAME);
        game.frames(2);
        room = form<HairForm>(WID_HAIR);
        ASSERT_NE(room, nullptr);
        // The order card opens over the room; these tests do not need it.
        if (Form* card = UIManager::getInstance()->findForm(WID_TASK)) card->removeFromParent();
        game.frames(1);
    }

    // The washing page finished with the dryer in hand, as the room sees it at the dryer's release.
    void finishWashing() {
        // Marks shampoo, shower and dryer as used instead of playing the page; the touch below
        // then stands for letting go of the dryer.
        for (int id : {0, 1, 2})
            player()->setItemState(id, EGameItemState_CompleteUse);
        room->onItemTouchListener(room->getItem(2)->getIcon(), ui::TouchEventType::CANCELED);
        // Set again after the listener, so that reflist() finds the dryer complete whatever the
        // release did to its state.
        player()->setItemState(2, EGameItemState_CompleteUse);
        room->reflist();
        game.seconds(0.5f);
        ASSERT_EQ(room->getCurrentPage(), 1);
    }

    // One drag across the room, in `moves` even moves of one frame each.
    void swipe(float dx, int moves) {
        // The speed of the drag is dx / moves units a frame, and a negative dx drags to the left.
        const Vec2 from(400, 450);
        game.fingerDown(from);
        game.fingerMoveTo(from + Vec2(dx, 0), moves);
        game.fingerUp();
        game.seconds(0.5f);
    }

    // Matches visible nodes only, so false means either hidden or absent.
    static bool visible(const std::string& name) { return ScriptRunner::findVisibleNode(name) != nullptr; }

    GameSession game;
    // Points at the room SetUp found and does not own it. After resetGame() the scene has a new
    // form, so take that one from the scene.
    HairForm* room = nullptr;
};

TEST_F(RoomForm, AToolAboveTheLevelShowsItsLevelAndIsNotPickedUp) {
    ItemBase* curler = room->getItem(4); // unlocks at level 2
    ASSERT_NE(curler, nullptr);
    // Read before the touch, because the touch itself raises the tool.
    const int z = curler->getLocalZOrder();
    room->onItemTouchListener(curler->getIcon(), ui::TouchEventType::BEGAN);
    EXPECT_TRUE(isOpen(WID_DIALOG_TEXT));
    EXPECT_EQ(player()->getItemUse(4), 0);
    EXPECT_EQ(curler->getLocalZOrder(), z + 10); // it still came to the front
}

TEST_F(RoomForm, TheShowerBeforeTheShampooShakesTheUsableToolsOnly) {
    room->onItemTouchListener(room->getItem(1)->getIcon(), ui::TouchEventType::BEGAN);
    // The shake is seen only as running actions on the icon, so usable and waiting tools are told
    // apart by their action counts.
    game.frames(3);
    EXPECT_GT(room->getItem(0)->getIcon()->getNumberOfRunningActions(), 0u); // usable: shakes
    EXPECT_EQ(room->getItem(2)->getIcon()->getNumberOfRunningActions(), 0u); // waiting: still
    EXPECT_EQ(player()->getItemUse(1), 0);
}

TEST_F(RoomForm, AVariantThatIsNeverLockedGetsNoPadlock) {
    // 169 "no accessory" is never locked; the others of tool 12 start locked.
    const std::vector<int> variants = {169, 170, 171};
    room->RefreshSubMenu(variants);
    Node* list = game.find("ScrollView_submenu");
    ASSERT_NE(list, nullptr);
    // The icons lie two levels below the list and carry the variant id as their tag. The result is
    // null when no entry has that id.
    auto entryOf = [&](int id) -> Node* {
        for (Node* child : list->getChildren())
            for (Node* inner : child->getChildren())
                if (inner->getTag() == id) return inner;
        return nullptr;
    };
    ASSERT_NE(entryOf(169), nullptr);
    // The padlock is the child tagged 30000.
    EXPECT_EQ(entryOf(169)->getChildByTag(30000), nullptr);
    const ItemSubMenu* locked = player()->itemSubMenuList->getItemSubMenuByID(170);
    ASSERT_NE(locked, nullptr);
    // Confirms that 170 really starts locked (-1 means never locked); otherwise the padlock check
    // below would prove nothing.
    ASSERT_NE(locked->Lock, -1);
    EXPECT_NE(entryOf(170)->getChildByTag(30000), nullptr); // a locked one is marked
}

TEST_F(RoomForm, AFinishedVideoWithNothingPendingChangesNothing) {
    const auto before = player()->videoSubMenuStatus;
    NotificationCenter::getInstance()->postNotification(notify::FINISH_WATCH_VIDEO);
    game.seconds(0.3f);
    EXPECT_EQ(player()->videoSubMenuStatus, before);
    // -1 means that no variant is waiting for a video.
    EXPECT_EQ(room->getPendingSubMenuId(), -1);
}

TEST_F(RoomForm, TheWashingPageHasNoArrowsAndIgnoresSwipes) {
    EXPECT_FALSE(visible("Button_right"));
    EXPECT_FALSE(visible("Button_left"));
    // 150 units a move is faster than the 120 that turns a page in the next test, so it is the
    // page that refuses the swipe, not the speed.
    swipe(-300, 2);
    EXPECT_EQ(room->getCurrentPage(), 0);
}

TEST_F(RoomForm, OnlyAFastDragTurnsAPageAndOnlyOne) {
    finishWashing();
    swipe(-80, 20); // 4 units a move: too slow
    EXPECT_EQ(room->getCurrentPage(), 1);
    swipe(-240, 2); // 120 a move: one page, however far
    EXPECT_EQ(room->getCurrentPage(), 2);
    // Dragging right goes back one page, dragging left goes forward.
    swipe(240, 2);
    EXPECT_EQ(room->getCurrentPage(), 1);
    swipe(240, 2); // the washing page cannot be revisited
    EXPECT_EQ(room->getCurrentPage(), 1);
}

TEST_F(RoomForm, BuyingAToolShowsTheNewTotalOnTheCoinCounterAtOnce) {
    player()->setCoins(1000);
    Form* offer = UIFactory::getInstance()->showDialogItemForm(4); // the 120-coin tool
    ASSERT_NE(offer, nullptr);
    // The test attaches the offer to the running scene itself, and gives it a second before
    // tapping its button.
    Director::getInstance()->getRunningScene()->addChild(offer, 50);
    game.seconds(1);
    game.tapNode("Button_coin");
    game.seconds(0.5f);
    // 1000 - 120 = 880 must appear in three places: the player in memory, the stored value and the
    // visible counter.
    EXPECT_EQ(player()->totalGoldSum, 880);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("TotalGoldSum", -1), 880);
    auto* counter = dynamic_cast<ui::TextAtlas*>(ScriptRunner::findVisibleNode("AtlasLabel_value"));
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->getString(), "880");
}

TEST_F(RoomForm, TheLastPageShowsOkAndRedoGoesBackToPageOne) {
    finishWashing();
    // Four steps lead from page 1 to page 5; `page` only counts them.
    for (int page = 2; page <= 5; ++page)
        room->RightBtnCallBackFunc();
    game.seconds(0.5f);
    auto* right = dynamic_cast<ui::Button*>(ScriptRunner::findVisibleNode("Button_right"));
    ASSERT_NE(right, nullptr);
    const std::string arrow = "res/common/common_tankuang_shengji_4.png";
    EXPECT_NE(right->getNormalFile(), arrow); // the OK picture
    EXPECT_NE(right->getNormalFile().find("UI_CH/common_tankuang_shengji_"), std::string::npos);
    room->LeftBtnCallBackFunc();
    EXPECT_EQ(room->getCurrentPage(), 4);
    // The same button changes its picture back as soon as page 5 is left, with no frame in
    // between.
    EXPECT_EQ(right->getNormalFile(), arrow);
    room->RightBtnCallBackFunc();
    // A redo lands on page 1, not 0, because the washing is not repeated. That page has nothing to
    // go back to, so only the right arrow shows.
    room->rest();
    game.seconds(0.5f);
    EXPECT_EQ(room->getCurrentPage(), 1);
    EXPECT_FALSE(visible("Button_left"));
    EXPECT_TRUE(visible("Button_right"));
}

} // namespace

namespace {

TEST_F(RoomForm, ARedoOfTheVisitRebuildsAllThreeLayersForTheSameCustomer) {
    GameScene* scene = GameScene::running();
    ASSERT_NE(scene, nullptr);
    // Marks on the old layers (a new layer may well reuse a freed one's address).
    scene->getBgForm()->setName("old");
    scene->getPersonLayer()->setName("old");
    scene->getGameForm()->setName("old");
    // The layers are compared by name after two frames: a new one does not carry the "old" mark.
    scene->resetGame();
    game.frames(2);
    EXPECT_NE(scene->getBgForm(), nullptr);
    EXPECT_NE(scene->getPersonLayer(), nullptr);
    EXPECT_NE(scene->getGameForm(), nullptr);
    EXPECT_NE(scene->getGameForm()->getName(), "old");
    EXPECT_NE(scene->getPersonLayer()->getName(), "old");
    EXPECT_NE(scene->getBgForm()->getName(), "old");
    EXPECT_EQ(player()->startRoom, ERoom_Hair);
    EXPECT_EQ(player()->roleId, 0);
    // The UI manager must hand out the new form too, not keep the one that was replaced.
    EXPECT_EQ(UIManager::getInstance()->findForm(WID_HAIR), scene->getGameForm());
}

} // namespace

/*
 * Checks the menu bar that the rooms share: its coin counter, experience bar, redo offer, exits,
 * page arrows and camera flash, and finally its colours on a rendered screen. Most tests put a bar
 * into an empty scene, replace its hooks with counters, tap its buttons and then compare the
 * label, the player and the stored values. Player state that the bar reads while it is built has
 * to be set before the bar is made. Message boxes need time to open and to close, so the helpers
 * let it pass before they read or go on.
 */
#include "GUI/Game/MenuControl.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/Form.h"
#include "GUI/Form/MessageBox.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/BgForm.h"
#include "shell/SceneManager.h"
#include "stage/base/StringRef.h"
#include "stage/core/Director.h"
#include "stage/core/NotificationCenter.h"
#include "stage/core/Scene.h"
#include "stage/core/UserDefault.h"
#include "stage/ui/Button.h"
#include "stage/ui/LoadingBar.h"
#include "stage/ui/Text.h"
#include "stage/ui/TextAtlas.h"
#include "support/FakeHost.h"
#include "support/Forms.h"
#include "support/GameSession.h"
#include "support/TestSupport.h"
#include "toolkit/Notifications.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace stage;
using testsupport::GameSession;
using testsupport::isOpen;

namespace {

// A failed assertion here leaves only this helper, and the calling test goes on with the wrong
// scene.
void enter(GameSession& game, int status) {
    game.enterEmptyScene(status);
    ASSERT_EQ(game.scene(), status);
}

// A bar set up the way a room shows it: the lower panel with its arrows, no hub or lucky-draw
// buttons.
MenuControl* roomBar() {
    // A bar that could not be made is reported and returned as null, so the tests assert on the
    // result before using it.
    MenuControl* bar = MenuControl::create();
    EXPECT_NE(bar, nullptr);
    if (!bar) return nullptr;
    bar->setshangBtnVisible(false);
    bar->setLuckyPanelVisible(false);
    Director::getInstance()->getRunningScene()->addChild(bar, 10);
    return bar;
}

// Looks for the name inside one panel, because names such as Button_left and Button_right occur in
// more than one panel and a search of the whole bar could return the wrong one.
Node* under(Node* parent, const char* panel, const char* name) {
    Node* p = parent->findChildByName(panel);
    EXPECT_NE(p, nullptr) << panel;
    Node* n = p ? p->findChildByName(name) : nullptr;
    EXPECT_NE(n, nullptr) << panel << "/" << name;
    return n;
}

void tapOn(GameSession& game, Node* node) {
    ASSERT_NE(node, nullptr);
    const Size& size = node->getContentSize();
    // The centre is worked out in the node's own space and then converted, so the tap hits
    // wherever the panels have placed the node.
    game.tap(node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
}

std::string coinLabel(MenuControl* bar) {
    auto* label = dynamic_cast<ui::TextAtlas*>(bar->findChildByName("AtlasLabel_value"));
    return label ? label->getString() : "<none>";
}

// The open message box's text, after it has bulged in.
std::string boxText(GameSession& game) {
    game.seconds(0.5f);
    auto* text = dynamic_cast<ui::Text*>(game.find("Text_text"));
    return text ? text->getString() : "<no box>";
}

void answer(GameSession& game, bool yes) {
    game.tapNode(yes ? "Button_yes" : "Button_no");
    // The box first closes and only then delivers its answer, so the effects can be checked only
    // after this wait.
    game.seconds(0.6f);
}

// The counter has room for five digits, so 100000 is shown as 99999 while the player and the store
// keep the full number.
TEST(MenuCoins, TheCounterStopsAtFiveNinesWhileTheTotalIsKept) {
    GameSession game;
    MenuControl* bar = roomBar();
    ASSERT_NE(bar, nullptr);
    struct Case {
        int total;
        const char* shown;
    } cases[] = {{0, "0"}, {100, "100"}, {99999, "99999"}, {100000, "99999"}, {123456, "99999"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        bar->setGoldTotalSum(c.total);
        EXPECT_EQ(coinLabel(bar), c.shown);
        EXPECT_EQ(player()->totalGoldSum, c.total);
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("TotalGoldSum", -1), c.total);
    }
    // Showing only changes nothing stored.
    bar->setGoldsetTotalSum(5);
    EXPECT_EQ(coinLabel(bar), "5");
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("TotalGoldSum", -1), 123456);
}

// A fresh player's starting total is not in the store until the first bar shows it; later bars
// write nothing.
TEST(MenuCoins, TheFirstBarStoresAFreshPlayersStartingTotalOnce) {
    GameSession game;
    UserDefault* store = UserDefault::getInstance();
    ASSERT_FALSE(store->hasKey("TotalGoldSum"));
    const int start = player()->getCurrGold();
    // Two bars are made in a row, and the write count of one below shows that the second found the
    // total already stored.
    ASSERT_TRUE(roomBar() && roomBar());
    EXPECT_EQ(store->getIntegerForKey("TotalGoldSum", -1), start);
    EXPECT_EQ(store->writeCount("TotalGoldSum"), 1);
}

// Whoever changes the coins stores them before posting; the bars only show the notice's total.
TEST(MenuCoins, EveryBarShowsTheTotalOfTheCoinNoticeWithoutStoringIt) {
    GameSession game;
    MenuControl* first = roomBar();
    MenuControl* second = roomBar();
    ASSERT_TRUE(first && second);
    UserDefault* store = UserDefault::getInstance();
    const int stored = store->getIntegerForKey("TotalGoldSum", -1);
    const int writes = store->writeCount("TotalGoldSum");
    // 777 is posted without being stored, so a bar that wrote what it shows would change both the
    // stored value and the write count.
    NotificationCenter::getInstance()->postNotification(notify::TOTAL_GLOB, IntRef::create(777));
    EXPECT_EQ(coinLabel(first), "777");
    EXPECT_EQ(coinLabel(second), "777");
    EXPECT_EQ(store->getIntegerForKey("TotalGoldSum", -1), stored);
    EXPECT_EQ(store->writeCount("TotalGoldSum"), writes);
    // A notice without a number is refused with one line.
    testsupport::ExpectLog guard("without a coin total");
    NotificationCenter::getInstance()->postNotification(notify::TOTAL_GLOB, nullptr);
    EXPECT_EQ(coinLabel(first), "777");
    // Two bars are listening, and each logs its own line for the empty notice.
    EXPECT_EQ(guard.count(), 2);
    // A bar that is gone hears nothing.
    second->removeFromParent();
    game.frames(1);
    EXPECT_EQ(NotificationCenter::getInstance()->observerCount(notify::TOTAL_GLOB), 1u);
}

// The percentage runs from the level's own threshold to the next: at level 2 with 100 points it is
// (100 - 60) / (140 - 60), or 50. Two cases fall outside this sum: exactly 60 points at level 2
// show a full bar, and level 50 is full whatever the points.
TEST(MenuExperience, ProgressWithinTheLevel) {
    // Level curve: level 1 from 0, level 2 from 60, level 3 from 140.
    struct Case {
        const char* name;
        int level;
        int experience;
        float percent;
    } cases[] = {
        {"start of the game", 1, 0, 0},           {"level 1 at its threshold is empty", 1, 0, 0},
        {"half way through level 2", 2, 100, 50}, {"level 2 at its exact threshold is full", 2, 60, 100},
        {"level 50 is full", 50, 26460, 100},     {"level 50 beyond the curve is full", 50, 99999, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSession game;
        // Stored before the bar is made, since no frame runs between building it and reading its
        // values.
        UserDefault::getInstance()->setIntegerForKey("ROLE_LEVEL", c.level);
        UserDefault::getInstance()->setIntegerForKey("ROLE_LEVEL_EX", c.experience);
        MenuControl* bar = roomBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_FLOAT_EQ(bar->getExPercent(), c.percent);
        auto* ex = dynamic_cast<ui::LoadingBar*>(bar->findChildByName("ex"));
        ASSERT_NE(ex, nullptr);
        EXPECT_FLOAT_EQ(ex->getPercent(), c.percent);
        auto* level = dynamic_cast<ui::TextAtlas*>(bar->findChildByName("AtlasLabel_ex"));
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->getString(), std::to_string(c.level));
    }
}

// The redo button of a visit to `room`, with the customer worked on and `coins` in the purse.
struct RedoVisit {
    // The session is the first member, so it is in place before the constructor touches the player
    // and is destroyed last.
    GameSession game;
    MenuControl* bar = nullptr;
    int resets = 0;
    int rests = 0;

    // The customer flag and the coins are set before the bar is built, so the redo button starts
    // out enabled. The coins go straight into the player, not through the bar, so the store does
    // not receive them here.
    RedoVisit(int room, int coins) {
        enter(game, ESCENE_GAME);
        player()->startRoom = room;
        player()->customerWorkedOn = true;
        player()->totalGoldSum = coins;
        bar = roomBar();
        if (!bar) return;
        // The hooks stand in for the room and only count. They hold this object's address, so it
        // must stay where it was built while the bar can still call them.
        bar->hooks().resetGame = [this] { ++resets; };
        bar->hooks().rest = [this] { ++rests; };
        // Puts the confirm picture on the right button, so that a test can see the redo turn it
        // back into the arrow.
        bar->setRightBtnOkImg();
        game.frames(1);
    }
    // Stops at the open question. Each test gives its own answer afterwards.
    void askToRedo() {
        tapOn(game, under(bar, "Panel_return", "Button_return"));
        EXPECT_EQ(boxText(game), getMessageStringID("Item13"));
    }
};

// Rooms 1 and 2 start the whole visit over through resetGame, while room 0 only calls rest. Both
// ways cost the same and clear the same flags.
TEST(MenuRedo, AConfirmedRedoChargesAHundredCoinsAndRedoesTheRoom) {
    struct Case {
        const char* name;
        int room;
        int resets;
        int rests;
    } cases[] = {
        {"makeup room: the visit starts over", 1, 1, 0},
        {"dress room: the visit starts over", 2, 1, 0},
        {"hair room: only the room is undone", 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Exactly the price, the smallest purse that is enough, so the total has to end at 0.
        RedoVisit visit(c.room, 100);
        ASSERT_NE(visit.bar, nullptr);
        visit.askToRedo();
        // The flag is raised as soon as the question is asked and lowered once a yes has been
        // handled.
        EXPECT_TRUE(player()->dialogFlags[0]);
        answer(visit.game, true);
        EXPECT_EQ(visit.resets, c.resets);
        EXPECT_EQ(visit.rests, c.rests);
        EXPECT_EQ(player()->totalGoldSum, 0);
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("TotalGoldSum", -1), 0);
        EXPECT_EQ(coinLabel(visit.bar), "0");
        EXPECT_FALSE(player()->customerWorkedOn);
        EXPECT_FALSE(player()->dialogFlags[0]);
        // The last page's confirm button is the arrow again.
        auto* right = dynamic_cast<ui::Button*>(under(visit.bar, "Panel_xia", "Button_right"));
        ASSERT_NE(right, nullptr);
        EXPECT_EQ(right->getNormalFile(), "res/common/common_tankuang_shengji_4.png");
    }
}

TEST(MenuRedo, ARedoThatReplacesTheBarsScreenStillPaysAndShowsTheTotal) {
    RedoVisit visit(1, 250);
    ASSERT_NE(visit.bar, nullptr);
    MenuControl* bar = visit.bar;
    // Starting the visit over removes the room form and its bar.
    bar->hooks().resetGame = [bar] { bar->removeFromParent(); };
    visit.askToRedo();
    answer(visit.game, true);
    EXPECT_EQ(player()->totalGoldSum, 150);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("TotalGoldSum", -1), 150);
}

// A no costs nothing and clears nothing. The dialog flag stays raised too, unlike after a yes.
TEST(MenuRedo, AnsweredNoKeepsTheOfferArmedAndTheCustomerAsShe) {
    RedoVisit visit(2, 500);
    ASSERT_NE(visit.bar, nullptr);
    visit.askToRedo();
    answer(visit.game, false);
    EXPECT_TRUE(player()->dialogFlags[0]);
    EXPECT_TRUE(player()->customerWorkedOn);
    EXPECT_EQ(player()->totalGoldSum, 500);
    EXPECT_EQ(visit.resets, 0);
}

TEST(MenuRedo, WithTooFewCoinsNothingIsRedoneButTheCustomerCountsAsFresh) {
    // One coin short of the price.
    RedoVisit visit(1, 99);
    ASSERT_NE(visit.bar, nullptr);
    visit.askToRedo();
    answer(visit.game, true);
    // The yes closes the question and opens a second box with the refusal. The coins stay, but the
    // customer and dialog flags are cleared just as after a paid redo.
    EXPECT_EQ(boxText(visit.game), getMessageStringID("Item3"));
    EXPECT_EQ(player()->totalGoldSum, 99);
    EXPECT_EQ(visit.resets, 0);
    EXPECT_FALSE(player()->customerWorkedOn);
    EXPECT_FALSE(player()->dialogFlags[0]);
}

TEST(MenuRedo, TheButtonTakesTouchesOnlyWhileTheCustomerWasWorkedOn) {
    RedoVisit visit(1, 500);
    ASSERT_NE(visit.bar, nullptr);
    auto* redo = dynamic_cast<ui::Button*>(under(visit.bar, "Panel_return", "Button_return"));
    ASSERT_NE(redo, nullptr);
    EXPECT_TRUE(redo->isBright());
    player()->customerWorkedOn = false;
    // Changing the player's flag alone does not touch the button; this call makes the bar read it
    // again.
    visit.bar->setReturnBtnTouch();
    EXPECT_FALSE(redo->isBright());
    EXPECT_FALSE(redo->isTouchEnabled());
    // The tap goes through the normal touch path, so it shows that the disabled button opens no
    // box and raises no flag.
    tapOn(visit.game, redo);
    visit.game.seconds(0.5f);
    EXPECT_FALSE(isOpen(WID_MESSAGE_BOX));
    EXPECT_FALSE(player()->dialogFlags[0]);
}

TEST(MenuLeave, EachWayOutAsksFirstAndYesLeaves) {
    struct Case {
        const char* panel;
        const char* button;
        const char* key;
        int yesGoesTo;
    } cases[] = {
        {"Panel_menu", "Button_select", "Item2", ESCENE_SELECT},
        {"Panel_shang", "Button_left", "Item14", ESCENE_HOME},
    };
    for (const Case& c : cases) {
        for (bool yes : {false, true}) {
            SCOPED_TRACE(std::string(c.key) + (yes ? " yes" : " no"));
            testsupport::FakeHost host;
            GameSession game;
            enter(game, ESCENE_GAME);
            // Built without roomBar, which hides the upper buttons, because one of the exits
            // tested here is the left button of Panel_shang.
            MenuControl* bar = MenuControl::create();
            ASSERT_NE(bar, nullptr);
            bar->setLuckyPanelVisible(false);
            Director::getInstance()->getRunningScene()->addChild(bar, 10);
            game.frames(1);
            tapOn(game, under(bar, c.panel, c.button));
            EXPECT_EQ(boxText(game), getMessageStringID(c.key));
            answer(game, yes);
            // The scene change follows the answer, so it gets two frames before the scene is read.
            // After a no the visit must still be running.
            game.frames(2);
            EXPECT_EQ(game.scene(), yes ? c.yesGoesTo : ESCENE_GAME);
        }
    }
}

// The same taps are made in a visit and on the select screen, where the arrows must not reach
// their hooks.
TEST(MenuArrows, TurnThePageOnlyDuringAVisit) {
    for (int status : {ESCENE_GAME, ESCENE_SELECT}) {
        SCOPED_TRACE(status);
        GameSession game;
        enter(game, status);
        MenuControl* bar = roomBar();
        ASSERT_NE(bar, nullptr);
        int previous = 0, next = 0;
        bar->hooks().LeftBtnCallBackFunc = [&] { ++previous; };
        bar->hooks().RightBtnCallBackFunc = [&] { ++next; };
        game.frames(1);
        tapOn(game, under(bar, "Panel_xia", "Button_left"));
        tapOn(game, under(bar, "Panel_xia", "Button_right"));
        // Tapped twice so that the expected counts differ: one and two would come out reversed if
        // the arrows were swapped.
        tapOn(game, under(bar, "Panel_xia", "Button_right"));
        EXPECT_EQ(previous, status == ESCENE_GAME ? 1 : 0);
        EXPECT_EQ(next, status == ESCENE_GAME ? 2 : 0);
    }
}

TEST(MenuCamera, TheSnapshotFlashesWhiteAndThenAsksForThePhoto) {
    GameSession game;
    enter(game, ESCENE_GAME);
    MenuControl* bar = roomBar();
    ASSERT_NE(bar, nullptr);
    int asked = 0;
    // Called when the bar wants the background for the photo. Returning null ends the matter
    // there, since the test only needs to know when and how often it is asked.
    bar->hooks().getBgForm = [&]() -> Form* {
        ++asked;
        return nullptr;
    };
    game.frames(1);
    tapOn(game, under(bar, "Panel_menu", "Image_camera"));
    Node* flash = bar->getChildByTag(MenuControl::FLASH_TAG);
    ASSERT_NE(flash, nullptr);
    // The flash has to lie above everything else in the bar and cover the window's full width, or
    // parts would stay visible through the white.
    EXPECT_EQ(flash->getLocalZOrder(), 100);
    EXPECT_EQ(flash->getContentSize().width, Director::getInstance()->getWinSize().width);
    EXPECT_GT(flash->getOpacity(), 200);
    game.seconds(0.2f);
    // After 0.2 seconds the flash is still running and nothing has been asked. By 0.5 seconds it
    // has removed itself and the photo was asked for once.
    EXPECT_EQ(asked, 0);
    game.seconds(0.3f);
    EXPECT_EQ(bar->getChildByTag(MenuControl::FLASH_TAG), nullptr);
    EXPECT_EQ(asked, 1);
}

TEST(MenuLayout, HiddenNodesAndTheChineseVariant) {
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        GameSession game;
        // Set before the bar is built, so the whole layout is made in the chosen language.
        player()->languageFlag = language;
        MenuControl* bar = roomBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_FALSE(under(bar, "Panel_shang", "Button_right")->isVisible());
        EXPECT_FALSE(bar->findChildByName("Panel_9")->isVisible());
        bar->setRightBtnOkImg();
        auto* right = dynamic_cast<ui::Button*>(under(bar, "Panel_xia", "Button_right"));
        ASSERT_NE(right, nullptr);
        // The confirm picture depends on the language flag: 1 selects the file ending in 6 and 0
        // the one ending in 5.
        EXPECT_EQ(right->getNormalFile(), language ? "res/UI_CH/common_tankuang_shengji_6.png"
                                                   : "res/UI_CH/common_tankuang_shengji_5.png");
    }
}

} // namespace

namespace {

// Despite its name it keeps only red, green and blue; the alpha byte is dropped.
struct Rgba {
    int r, g, b;
};
// The pixel is packed with red in the highest byte, so 0x11223344 gives 17, 34 and 51.
Rgba rgba(uint32_t p) {
    return {int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF)};
}

TEST(MenuOnScreen, TheBarFillsWithExperienceAndTheRedoButtonDimsOverTheRoom) {
    GameSession game;
    game.enableRendering();
    enter(game, ESCENE_GAME);
    // At half full the bar's edge lies near x 370, so the samples at 310 and 430 are well inside
    // the filled and the empty part.
    UserDefault::getInstance()->setIntegerForKey("ROLE_LEVEL", 2);
    UserDefault::getInstance()->setIntegerForKey("ROLE_LEVEL_EX", 100); // half way through level 2
    player()->customerWorkedOn = false;
    Form* background = UIFactory::getInstance()->showBackgroundForm(0);
    ASSERT_NE(background, nullptr);
    // The background goes in at order 1, below the bar's 10, so the bar is drawn over a real room.
    Director::getInstance()->getRunningScene()->addChild(background, 1);
    MenuControl* bar = roomBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(game.shot("menu_room.png").empty());
    // The bar runs from x 295 to 445 at height 906: mint where it is filled, lavender beyond.
    Rgba filled = rgba(game.shotPixel(Vec2(310, 900)));
    Rgba empty = rgba(game.shotPixel(Vec2(430, 900)));
    EXPECT_GT(filled.g, filled.b);
    EXPECT_GT(empty.b, empty.g);
    // The redo button's face beside its arrow: its own light grey picture while there is nothing
    // to redo (not darkened again), rose after.
    Rgba dim = rgba(game.shotPixel(Vec2(548, 675)));
    // Grey has nearly equal channels, so red and green may differ by less than 40, and the limit
    // on red below rules out a darkened button. The rose face is told apart by red exceeding green
    // by more than 80.
    EXPECT_LT(std::abs(dim.r - dim.g), 40);
    EXPECT_GT(dim.r, 160);
    player()->customerWorkedOn = true;
    bar->setReturnBtnTouch();
    ASSERT_FALSE(game.shot("menu_room_redo.png").empty());
    Rgba bright = rgba(game.shotPixel(Vec2(548, 675)));
    EXPECT_GT(bright.r - bright.g, 80);
}

} // namespace

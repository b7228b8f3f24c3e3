/*
 * Checks the lucky-draw form on three levels: its static helpers for sectors, angles and countdown
 * text, whole spins started by taps, and where the pointer sits over the wheel. A spin test seeds
 * the engine's random numbers, presses the button, lets a round's worth of time run and then
 * compares the wheel's rotation with the player's coins, reset items and stored spin time. The
 * seed has to be set right before the step that starts the spin, because a number drawn in between
 * would change the sector.
 */
#include "Entity/Lucky.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/SelectForm.h"
#include "GUI/Form/UILuckyForm.h"
#include "GUI/Form/UIManager.h"
#include "shell/SceneManager.h"
#include "stage/base/StringRef.h"
#include "stage/core/Clock.h"
#include "stage/core/NotificationCenter.h"
#include "stage/core/Random.h"
#include "stage/core/UserDefault.h"
#include "stage/ui/Text.h"
#include "support/FakeHost.h"
#include "support/Forms.h"
#include "support/GameSession.h"
#include "support/TestSupport.h"
#include "toolkit/Notifications.h"

#include <gtest/gtest.h>

#include <vector>

using namespace stage;
using testsupport::GameSession;
using testsupport::isOpen;

namespace {

// Spin, congratulation, prize flight: a whole round with some room to spare.
constexpr float ROUND_SECONDS = 4.0f + 2.5f + 1.0f + 0.5f;

class LuckyForm : public ::testing::Test {
  protected:
    // A stored spin time of 0 means the free spin is ready, so each test starts without a
    // countdown.
    void SetUp() override {
        player()->savetimeLuckySunm(0);
        player()->saveResetItemSunm(0);
        player()->setCoins(500);
        NotificationCenter::getInstance()->addObserver(this, notify::TOTAL_GLOB, [this](Ref* object) {
            // A notice that carries no number is skipped, so posted holds coin totals only, in the
            // order they arrived.
            if (auto* total = dynamic_cast<IntRef*>(object)) posted.push_back(total->value());
        });
    }
    // The observer's lambda writes into this fixture, so it has to go before the fixture is
    // destroyed.
    void TearDown() override { NotificationCenter::getInstance()->removeAllObservers(this); }

    // Changes scene only when needed, so a loop can close the form and call this again. A form
    // that did not open is reported here but still returned as null, so callers assert on it
    // before use.
    UILuckyForm* open() {
        if (game.scene() != ESCENE_SELECT) {
            SceneManager::getInstance()->onStatusChanged(ESCENE_SELECT);
            game.frames(2);
        }
        game.tapNode("Button_chou");
        game.frames(2);
        auto* form = testsupport::form<UILuckyForm>(WID_LUCKY);
        EXPECT_NE(form, nullptr);
        return form;
    }
    // A missing or invisible label gives "<hidden>", while a visible label without text gives "".
    // The tests rely on telling these two apart.
    std::string countdownText() {
        Node* button = game.find("Button_1");
        auto* text = dynamic_cast<ui::Text*>(button ? button->findChildByName("Text") : nullptr);
        return text && text->isVisible() ? text->getString() : "<hidden>";
    }

    // Members are built in this order and destroyed in reverse, so the fake host is there before
    // the session starts and outlives it.
    testsupport::FakeHost host;
    GameSession game;
    std::vector<int> posted;
};

} // namespace

// Draws 1 to 100 are split 25, 5, 15, 15, 15 and 25 over sectors 0 to 5. The cases sit on both
// edges of each span, and a draw outside 1 to 100 gives -1.
TEST(LuckyWheel, DrawsAndAnglesPickTheWeightedSector) {
    struct Case {
        int b, sector;
    };
    for (Case c : {Case{1, 0},
                   {25, 0},
                   {26, 1},
                   {30, 1},
                   {31, 2},
                   {45, 2},
                   {46, 3},
                   {60, 3},
                   {61, 4},
                   {75, 4},
                   {76, 5},
                   {100, 5},
                   {0, -1},
                   {101, -1}})
        EXPECT_EQ(UILuckyForm::sectorOfDraw(c.b), c.sector) << c.b;
    // Turning a sector into an end angle and back must give the same sector for each whole offset
    // from 20 to 25 degrees, the range in which a spin may stop.
    for (int sector = 0; sector < UILuckyForm::SECTORS; ++sector)
        for (int offset = 20; offset <= 25; ++offset)
            EXPECT_EQ(UILuckyForm::sectorAt(UILuckyForm::endAngle(sector, offset)), sector);
}

TEST(LuckyWheel, CountdownTextRunsOneDay) {
    // The first argument is the start and the second the present, so 86399 seconds later one
    // second of the 86400 is left.
    const int64_t t = 1766400000;
    EXPECT_EQ(UILuckyForm::countdownText(t, t + 1), " 23:59:59");
    EXPECT_EQ(UILuckyForm::countdownText(t, t + 86399), " 00:00:01");
    EXPECT_EQ(UILuckyForm::countdownText(t, t + 86400), "");
    EXPECT_EQ(UILuckyForm::countdownText(t, t + 200000), "");
    // A clock set back never shows more than a day.
    EXPECT_EQ(UILuckyForm::countdownText(t, t - 500), " 24:00:00");
}

// A seed of the engine's random numbers whose first draw picks the sector.
uint32_t seedFor(int sector) {
    // The search has no upper bound and ends only for a sector some draw can reach. It leaves the
    // engine one draw past the seed it returns, so callers must seed again before they spin.
    for (uint32_t seed = 1;; ++seed) {
        seedEngine(seed);
        uint32_t n = randomU32();
        // Dividing by 42949672 maps the number to 0 to 99, and adding 1 gives the draw: 1100000000
        // yields 25, so draw 26 and sector 1. Numbers above 4294967199 would yield draw 101, so
        // such seeds are passed over.
        if (n <= 4294967199u && UILuckyForm::sectorOfDraw(static_cast<int>(n / 42949672u) + 1) == sector)
            return seed;
    }
}

TEST_F(LuckyForm, FreeSpinLandsOnTheDrawnSectorAndPaysItsRow) {
    for (int drawn = 0; drawn < UILuckyForm::SECTORS; ++drawn) {
        SCOPED_TRACE(drawn);
        const uint32_t seed = seedFor(drawn);
        // The previous pass may have started a countdown, which would keep this press from being a
        // free spin.
        player()->savetimeLuckySunm(0);
        UILuckyForm* form = open();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(countdownText(), "<hidden>");
        const int coins = player()->getCurrGold();
        const int resets = player()->readResetItemSunm();
        // Emptied so that the last entry checked below comes from this spin and not from an
        // earlier pass.
        posted.clear();
        seedEngine(seed);
        game.tapNode("Button_1");
        game.seconds(ROUND_SECONDS);
        const float angle = form->getWheel()->getRotation();
        const int sector = UILuckyForm::sectorAt(angle);
        EXPECT_EQ(sector, drawn);
        // 3240 degrees are nine full turns, and each sector takes 60 more. Sector 2 therefore has
        // to stop between 3380 and 3385.
        EXPECT_GE(angle, 3240.0f + 60 * sector + 20);
        EXPECT_LE(angle, 3240.0f + 60 * sector + 25);
        // Sector 0 pays no coins but grants another spin, and the stored time stays 0 until that
        // spin has been used.
        if (sector == 0) {
            EXPECT_TRUE(form->isExtraSpinPending());
            EXPECT_EQ(player()->readtimeLuckySunm(), 0);
            EXPECT_EQ(player()->getCurrGold(), coins);
            // The next press spins at once, with no countdown in the way.
            seedEngine(seedFor(5));
            game.tapNode("Button_1");
            game.seconds(ROUND_SECONDS);
            EXPECT_EQ(UILuckyForm::sectorAt(form->getWheel()->getRotation()), 5);
            EXPECT_FALSE(form->isExtraSpinPending());
            EXPECT_EQ(player()->getCurrGold(), coins + player()->luckyList->getLuckyByID(5)->Price);
            EXPECT_NE(player()->readtimeLuckySunm(), 0);
        } else {
            // The time is stored at some moment during the round, so the allowance is 17 seconds:
            // two rounds of 8 and one more.
            EXPECT_NEAR(player()->readtimeLuckySunm(), Clock::now(), 1.0 + 2 * ROUND_SECONDS);
            const ::Lucky* row = player()->luckyList->getLuckyByID(sector);
            ASSERT_NE(row, nullptr);
            // Rows of type 0 add their Price to the coins and post the new total. The other kind
            // gives one reset item and leaves the coins alone.
            if (row->type == 0) {
                EXPECT_EQ(player()->getCurrGold(), coins + row->Price);
                ASSERT_FALSE(posted.empty());
                EXPECT_EQ(posted.back(), coins + row->Price);
                EXPECT_EQ(resets, player()->readResetItemSunm());
            } else {
                EXPECT_EQ(row->Price, 235);
                EXPECT_EQ(player()->readResetItemSunm(), resets + 1);
                EXPECT_EQ(player()->getCurrGold(), coins);
            }
            game.seconds(1.5f);
            const std::string left = countdownText();
            // One or two whole seconds may have passed since the time was stored, depending on
            // where the frames fall.
            EXPECT_TRUE(left == " 23:59:59" || left == " 23:59:58") << left;
        }
        EXPECT_EQ(form->getWheel()->getParent()->getChildByTag(UILuckyForm::TAG_FLYING), nullptr);
        game.tapNode("Button_select");
        game.frames(2);
        EXPECT_FALSE(isOpen(WID_LUCKY));
    }
}

TEST_F(LuckyForm, DuringTheCountdownAPressSpinsOnlyThroughTheAdvert) {
    const int start = static_cast<int>(Clock::now());
    player()->savetimeLuckySunm(start);
    UILuckyForm* form = open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(countdownText(), " 24:00:00");
    // Without an advert nothing happens.
    game.tapNode("Button_1");
    game.seconds(ROUND_SECONDS);
    EXPECT_EQ(form->getWheel()->getRotation(), 0.0f);
    EXPECT_FALSE(isOpen(WID_MESSAGE_BOX));

    // The advert is offered only after the host says yes to these questions; the press before them
    // did nothing.
    for (const char* answer : {"isIncludeAd", "isShowJiLi", "hasAwardVideoReardAd"})
        host.answer(answer, true);
    const int coins = player()->getCurrGold();
    game.tapNode("Button_1");
    game.frames(2);
    ASSERT_TRUE(isOpen(WID_MESSAGE_BOX));
    game.seconds(1); // the box pops up
    game.tapNode("Button_yes");
    game.seconds(0.6f); // the box closes, then answers
    ASSERT_EQ(host.calls("showGiftRewardAD").size(), 1u);
    EXPECT_EQ(form->getWheel()->getRotation(), 0.0f); // waits for the video
    // Seeded after the advert was requested, because the spin begins only when the reward event
    // fires.
    seedEngine(seedFor(2));
    host.fire("watchVideoCompleteReward");
    game.seconds(ROUND_SECONDS);
    EXPECT_EQ(UILuckyForm::sectorAt(form->getWheel()->getRotation()), 2);
    EXPECT_EQ(player()->getCurrGold(), coins + player()->luckyList->getLuckyByID(2)->Price);
    // The advert's spin leaves the running countdown as it was.
    EXPECT_EQ(player()->readtimeLuckySunm(), start);

    // A second advert inside the video cool-down is refused with a message.
    game.tapNode("Button_1");
    game.seconds(1);
    game.tapNode("Button_yes");
    game.seconds(0.6f);
    // The count is still the one from the first advert, so the second request never reached the
    // host.
    EXPECT_EQ(host.calls("showGiftRewardAD").size(), 1u);
    ASSERT_TRUE(isOpen(WID_MESSAGE_BOX));
    auto* text = dynamic_cast<ui::Text*>(game.find("Text_text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), player()->languageFlag == 1 ? "现在没有视频，请稍后再试。"
                                                             : "No video right now. Please try again later.");
}

TEST_F(LuckyForm, TheCountdownEndsInAFreeSpin) {
    // Starts with two seconds left, so the three seconds below carry the open form past the end of
    // the countdown.
    player()->savetimeLuckySunm(static_cast<int>(Clock::now()) - 86400 + 2);
    UILuckyForm* form = open();
    ASSERT_NE(form, nullptr);
    game.seconds(3);
    EXPECT_EQ(player()->readtimeLuckySunm(), 0);
    EXPECT_EQ(countdownText(), "");
    game.tapNode("Button_1");
    game.seconds(ROUND_SECONDS);
    // No seed is set here, so the sector is left open and only the nine full turns are checked.
    EXPECT_GE(form->getWheel()->getRotation(), 3240.0f);
}

// However tall the window, the pointer stands on the wheel's rim straight above its centre, where
// the sector that pays is.
TEST(LuckyWheel, ThePointerStaysOnTheWheelsTopAtEveryWindowShape) {
    for (Size window : {Size(640, 960), Size(540, 1260), Size(1280, 720)}) {
        SCOPED_TRACE(std::to_string(int(window.width)) + "x" + std::to_string(int(window.height)));
        testsupport::FakeHost host;
        // The window size is given when the session is built, so each shape gets a host and
        // session of its own instead of the fixture's.
        GameSession game(1766400000, window);
        player()->savetimeLuckySunm(0);
        SceneManager::getInstance()->onStatusChanged(ESCENE_SELECT);
        game.frames(2);
        game.tapNode("Button_chou");
        game.frames(2);
        auto* form = testsupport::form<UILuckyForm>(WID_LUCKY);
        ASSERT_NE(form, nullptr);
        Node* wheel = form->findChildByName("Image_1");
        Node* pointer = form->findChildByName("Image_pointer");
        ASSERT_NE(wheel, nullptr);
        ASSERT_NE(pointer, nullptr);
        const Rect rim = wheel->getWorldBounds();
        const Rect tip = pointer->getWorldBounds();
        EXPECT_NEAR(tip.getMidX(), rim.getMidX(), 0.5f);
        // Its tip reaches into the wheel's top and the rest stands above it.
        EXPECT_LT(tip.getMinY(), rim.getMaxY());
        // The tip may reach at most a fifth of the wheel's height below its top: with a top at 600
        // and a height of 500, it must lie between 500 and 600.
        EXPECT_GT(tip.getMinY(), rim.getMaxY() - 0.2f * rim.size.height);
        EXPECT_GT(tip.getMaxY(), rim.getMaxY());
    }
}

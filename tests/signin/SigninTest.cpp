/*
 * Tests the seven-day sign-in card: which day it highlights, when the gift may be taken, when the
 * two chests open and when the hub shows the card by itself. A test starts a session at a fixed
 * time, writes the sign-in history with signedBefore, and then opens the card, which draws itself
 * from that history. Most start one minute before midnight, so a short wait crosses into the next
 * day.
 */
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/SigninForm.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Form/UIManager.h"
#include "shell/SceneManager.h"
#include "stage/core/Clock.h"
#include "stage/core/Director.h"
#include "stage/core/NotificationCenter.h"
#include "stage/core/UserDefault.h"
#include "stage/ui/Button.h"
#include "stage/ui/LoadingBar.h"
#include "stage/ui/Text.h"
#include "support/Forms.h"
#include "support/GameSession.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace stage;
using testsupport::form;
using testsupport::GameSession;
using testsupport::isOpen;

namespace {

// 21 December 2026, 23:59:00 in Berlin.
constexpr long BEFORE_MIDNIGHT = 1797893940;

void setStored(const char* key, int value) {
    UserDefault::getInstance()->setIntegerForKey(key, value);
    UserDefault::getInstance()->flush();
}

// Sets a history of signed days with the time of the last one in epoch seconds, both chests
// unopened and language 0. Tests pass 1000 for "long ago", which makes today's gift due. Call it
// after the session is built and before the card is opened.
void signedBefore(int days, int date) {
    setStored("SigninDays", days);
    setStored("SigninDate", date);
    player()->saveIsGetSignInDays(1, false);
    player()->saveIsGetSignInDays(2, false);
    player()->languageFlag = 0;
}

std::string caption(SigninForm* card, const std::string& name) {
    auto* text = dynamic_cast<ui::Text*>(card->findChildByName(name));
    // A missing text gives a readable mismatch instead of a null access.
    return text ? text->getString() : "<none>";
}

// The hub may already have opened the card by itself, so that one is used if present and the
// factory is asked only otherwise. The result can be null, which callers check before using it.
SigninForm* openCard(GameSession& game) {
    SceneManager::getInstance()->onStatusChanged(ESCENE_SELECT);
    game.frames(2);
    auto* card = form<SigninForm>(WID_SIGNIN);
    if (!card) {
        card = dynamic_cast<SigninForm*>(UIFactory::getInstance()->showSigninForm());
        if (card) Director::getInstance()->getRunningScene()->addChild(card, 100);
    }
    game.seconds(1); // the card has popped in
    return card;
}

float percent(GameSession& game) {
    auto* bar = dynamic_cast<ui::LoadingBar*>(game.find("LoadingBar_1"));
    // No real percentage is -1, so a missing bar fails the comparison.
    return bar ? bar->getPercent() : -1;
}

bool getEnabled(GameSession& game) {
    auto* button = dynamic_cast<ui::Button*>(game.find("Button_get"));
    return button && button->isEnabled() && button->isTouchEnabled();
}

} // namespace

// The bar runs along an empty track: on day 0 nothing of it is filled, and each day signed
// fills a seventh more.
TEST(Signin, TheBarStartsEmptyOnItsTrackAndGrowsWithTheDays) {
    GameSession game;
    game.enableRendering();
    SigninForm* card = openCard(game);
    ASSERT_NE(card, nullptr);
    auto* bar = dynamic_cast<ui::LoadingBar*>(game.find("LoadingBar_1"));
    ASSERT_NE(bar, nullptr);
    // The bar is rose (more red than blue), its track lavender (more blue than red).
    auto filled = [&](Vec2 p) {
        // The pixel is packed with red in the top byte and blue in the second lowest. 0xF080A0FF
        // has red 240 and blue 160, so it counts as filled.
        const uint32_t c = game.shotPixel(p);
        return (c >> 24) > ((c >> 8) & 0xFF);
    };
    const Rect r = bar->getWorldBounds();
    // One signed day fills about 14 percent. The point at 7 percent must change with it, while the
    // one at 65 percent stays empty until the fifth day.
    const Vec2 early(r.getMinX() + r.size.width * 0.07f, r.getMidY());
    const Vec2 middle(r.getMinX() + r.size.width * 0.65f, r.getMidY()); // clear of the chests
    game.shot("signin_day0.png");
    EXPECT_FALSE(filled(early));
    EXPECT_FALSE(filled(middle));
    game.tapNode("Button_get");
    game.seconds(3);
    game.shot("signin_day1.png");
    EXPECT_EQ(percent(game), 14);
    EXPECT_TRUE(filled(early));
    EXPECT_FALSE(filled(middle));
}

// With nothing signed, day one is today's and the bar is at 0. Both chests are still idle, as they
// need three and seven days.
TEST(Signin, FirstOpenHighlightsDayOne) {
    GameSession game(BEFORE_MIDNIGHT);
    signedBefore(0, 0);
    SigninForm* card = openCard(game);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(caption(card, "Text_1"), "Today");
    EXPECT_EQ(caption(card, "Text_2"), "Day 2");
    EXPECT_EQ(percent(game), 0);
    EXPECT_TRUE(getEnabled(game));
    EXPECT_FALSE(dynamic_cast<ui::Widget*>(game.find("Image_gold1"))->isTouchEnabled());
    EXPECT_FALSE(dynamic_cast<ui::Widget*>(game.find("Image_gold2"))->isTouchEnabled());
}

TEST(Signin, ChineseCardWritesTodayFromTheMessageTable) {
    GameSession game(BEFORE_MIDNIGHT);
    // Two signed days make the third caption today's.
    signedBefore(2, 1000);
    player()->languageFlag = 1;
    SigninForm* card = openCard(game);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(caption(card, "Text_3"), "\u4eca\u5929");
    EXPECT_EQ(caption(card, "Text_8"), "\u9886\u53d6");
    player()->languageFlag = 1;
}

// The first gift unlocks item 139 and moves the bar to 100 / 7, rounded down to 14. The handler is
// then called directly, which gets round the disabled button, so the refusal must come from the
// handler itself. After 120 seconds it is 00:01 on the next day, and the same open card gives the
// second gift, item 115, once.
TEST(Signin, OneGiftPerCalendarDayAcrossMidnight) {
    GameSession game(BEFORE_MIDNIGHT);
    signedBefore(0, 0);
    SigninForm* card = openCard(game);
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(player()->GetSubMenuItemStatusByID(139));
    game.tapNode("Button_get");
    game.frames(2);
    EXPECT_EQ(player()->readSignInDays(), 1);
    EXPECT_TRUE(player()->GetSubMenuItemStatusByID(139));
    EXPECT_TRUE(isOpen(WID_CONGRATULATION));
    EXPECT_FALSE(getEnabled(game));
    EXPECT_EQ(percent(game), 14);
    // A second press the same day gives nothing.
    card->onGetButtonClicked();
    EXPECT_EQ(player()->readSignInDays(), 1);
    EXPECT_FALSE(player()->GetSubMenuItemStatusByID(115));

    // Two minutes later it is the next day in Berlin.
    game.seconds(120);
    EXPECT_TRUE(SigninForm::giftDueToday());
    card->onGetButtonClicked();
    EXPECT_EQ(player()->readSignInDays(), 2);
    EXPECT_TRUE(player()->GetSubMenuItemStatusByID(115));
    EXPECT_EQ(card->signedDays(), 2);
    card->onGetButtonClicked();
    EXPECT_EQ(player()->readSignInDays(), 2);
}

// Three signed days are enough for the first chest and not for the second. Opening it stores its
// flag and sets the pending bonus; the redraw must respect that flag, as the day count alone would
// wake the chest again.
TEST(Signin, ThreeDayChestOpensOnce) {
    GameSession game(BEFORE_MIDNIGHT);
    signedBefore(3, 1000);
    SigninForm* card = openCard(game);
    ASSERT_NE(card, nullptr);
    auto* chest = dynamic_cast<ui::Widget*>(game.find("Image_gold1"));
    EXPECT_TRUE(chest->isTouchEnabled());
    EXPECT_FALSE(dynamic_cast<ui::Widget*>(game.find("Image_gold2"))->isTouchEnabled());
    game.tapNode("Image_gold1");
    game.frames(2);
    EXPECT_TRUE(player()->readIsGetSignInDays(1));
    EXPECT_EQ(card->pendingBonus(), SigninForm::CHEST1_BONUS);
    EXPECT_FALSE(chest->isTouchEnabled());
    card->refreshSignInItem(); // a later redraw leaves it idle
    EXPECT_FALSE(chest->isTouchEnabled());
}

// The sixth day is already signed, so this press brings the count to 7, fills the bar and wakes
// the second chest at once. From then on no gift is due, however much time passes.
TEST(Signin, TheSeventhDayEndsTheProgramme) {
    GameSession game(BEFORE_MIDNIGHT);
    signedBefore(6, 1000);
    SigninForm* card = openCard(game);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(caption(card, "Text_7"), "Today");
    game.tapNode("Button_get");
    game.frames(2);
    EXPECT_EQ(player()->readSignInDays(), 7);
    EXPECT_TRUE(player()->GetSubMenuItemStatusByID(163));
    EXPECT_EQ(percent(game), 100);
    EXPECT_FALSE(getEnabled(game));
    EXPECT_TRUE(dynamic_cast<ui::Widget*>(game.find("Image_gold2"))->isTouchEnabled());
    card->onGetGold2ButtonClicked();
    EXPECT_TRUE(player()->readIsGetSignInDays(2));
    EXPECT_EQ(card->pendingBonus(), SigninForm::CHEST2_BONUS);
    // Days later there is still nothing more to collect.
    Clock::advanceFrames(int64_t{3} * 86400 * Clock::FRAMES_PER_SECOND);
    EXPECT_FALSE(SigninForm::giftDueToday());
    card->onGetButtonClicked();
    EXPECT_EQ(player()->readSignInDays(), 7);
}

// The card opens when fewer than seven days are signed and the last signing was not today. Four
// days signed long ago open it, four with today's do not, and seven do not even with an old date.
TEST(Signin, TheHubOpensTheCardOnlyWhenTodaysGiftIsDue) {
    struct Case {
        int days;
        bool signedToday;
        bool opens;
    } cases[] = {{0, false, true}, {4, false, true}, {4, true, false}, {7, false, false}};
    for (const Case& c : cases) {
        // Packs the row into one number for the failure message: 41 means four days, signed today.
        SCOPED_TRACE(c.days * 10 + c.signedToday);
        GameSession game(BEFORE_MIDNIGHT);
        // The clock is read after the session has set it, so the stored time falls on the
        // simulated day.
        signedBefore(c.days, c.signedToday ? static_cast<int>(Clock::now()) : 1000);
        player()->openSigninAtStart = true;
        SceneManager::getInstance()->onStatusChanged(ESCENE_SELECT);
        game.frames(2);
        EXPECT_EQ(isOpen(WID_SIGNIN), c.opens);
    }
}

TEST(Signin, ClosingPostsDayTiAndRemovesTheCard) {
    GameSession game(BEFORE_MIDNIGHT);
    signedBefore(1, 1000);
    SigninForm* card = openCard(game);
    ASSERT_NE(card, nullptr);
    int posted = 0;
    struct Observer : Ref {
    } observer;
    // The observer lives on the stack, so it has to be removed before the test returns. The checks
    // in between are therefore EXPECTs: a fatal one would return early and skip the removal.
    NotificationCenter::getInstance()->addObserver(&observer, "DAY_TI", [&](Ref*) { ++posted; });
    game.tapNode("Image_close");
    game.seconds(0.2f);
    EXPECT_EQ(posted, 0); // still shrinking
    game.seconds(1);
    EXPECT_EQ(posted, 1);
    EXPECT_FALSE(isOpen(WID_SIGNIN));
    NotificationCenter::getInstance()->removeAllObservers(&observer);
}

/*
 * Walks the player in and out of the street to test the rating prompt, the rate button and the
 * coins paid for a rating. The tests set the player's counter and saved flags or the fake host's
 * answers first, then call visit(), because the hub is rebuilt there and shows the result. Taps
 * and host events follow, and the checks read the open forms, the saved values and the calls the
 * host recorded. The fixture's members are constructed before SetUp runs, so the session is
 * already up when the player is changed.
 */
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/SelectForm.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Form/VideoForm.h"
#include "platform/NoxSDK.h"
#include "shell/SceneManager.h"
#include "stage/base/StringRef.h"
#include "stage/core/NotificationCenter.h"
#include "stage/core/UserDefault.h"
#include "stage/ui/Widget.h"
#include "support/FakeHost.h"
#include "support/Forms.h"
#include "support/GameSession.h"
#include "toolkit/Notifications.h"

#include <gtest/gtest.h>

#include <vector>

using namespace stage;
using testsupport::form;
using testsupport::GameSession;
using testsupport::isOpen;

namespace {

bool promptOpen() {
    return isOpen(WID_VIDEO);
}

class Rating : public ::testing::Test {
  protected:
    void SetUp() override {
        // A known start for each test: no visits counted, and 500 coins, the base of the 550
        // expected after a paid rating.
        player()->rateCounter = 0;
        player()->setCoins(500);
        // Collects the totals sent out with the notification, so a test can check how many were
        // posted as well as the final sum.
        NotificationCenter::getInstance()->addObserver(this, notify::TOTAL_GLOB, [this](Ref* object) {
            if (auto* total = dynamic_cast<IntRef*>(object)) posted.push_back(total->value());
        });
    }
    // The observer's lambda captures this, and the fixture is destroyed after each test, so the
    // observer has to go first.
    void TearDown() override { NotificationCenter::getInstance()->removeAllObservers(this); }

    // One more visit of the street (the hub is built anew each time).
    SelectForm* visit() {
        SceneManager::getInstance()->onStatusChanged(ESCENE_HOME);
        game.frames(2);
        SceneManager::getInstance()->onStatusChanged(ESCENE_SELECT);
        game.frames(2);
        // The form belongs to this visit; callers take the new pointer after another visit instead
        // of keeping the old one.
        return form<SelectForm>(WID_SELECT);
    }
    // The visit on which the prompt opens first, within `limit` visits (0: never).
    int firstPromptVisit(int limit) {
        for (int n = 1; n <= limit; ++n) {
            visit();
            // Stops with the prompt still open, so a caller can go on to check the state the
            // opening left behind.
            if (promptOpen()) return n;
        }
        return 0;
    }

    // Declared before the session, so the host is there when the session starts and outlives it at
    // the end.
    testsupport::FakeHost host;
    GameSession game;
    std::vector<int> posted;
};

} // namespace

TEST_F(Rating, ThePromptOpensAtTheStepsVisitCount) {
    // With the counter at 0, step 0 opens on the third visit and step 1 on the fifth. A counter of
    // -1 or the never flag keeps the prompt shut, which is written as opening visit 0.
    struct Case {
        int step, counter;
        bool never;
        int openingVisit;
    } cases[] = {
        {0, 0, false, 3},
        {1, 0, false, 5},
        {0, -1, false, 0},
        {0, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "step " << c.step << " counter " << c.counter << " never " << c.never);
        player()->saveIsNumRate(c.step);
        player()->saveIsIgnoreRate(c.never);
        player()->rateCounter = c.counter;
        // The expected visit is also the limit: an early prompt returns a smaller number and a
        // late one returns 0, so both fail. Rows without a prompt get six visits, one more than
        // the longest wait of five.
        EXPECT_EQ(firstPromptVisit(c.openingVisit ? c.openingVisit : 6), c.openingVisit);
        if (c.openingVisit) EXPECT_EQ(player()->rateCounter, 0);
        SceneManager::getInstance()->onStatusChanged(ESCENE_HOME);
        game.frames(2);
    }
    // The last row turned the never-ask flag on, so it is switched off again before the test ends.
    player()->saveIsIgnoreRate(false);
}

TEST_F(Rating, LaterResetsTheStepAndRateRaisesItUpToSeven) {
    struct Case {
        const char* button;
        int step, after;
        bool opensStore;
    } cases[] = {{"Button_later", 4, 0, false},
                 {"Button_close", 4, 0, false},
                 {"Button_rate", 0, 1, true},
                 {"Button_rate", 6, 7, true},
                 {"Button_rate", 7, 7, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        player()->saveIsNumRate(c.step);
        player()->saveLuckyRate(false);
        // Far past the visits any step here needs, so a single visit opens the prompt.
        player()->rateCounter = 100;
        // Drops the calls of earlier rows, so the "comment" count below belongs to this button
        // alone.
        host.clearCalls();
        visit();
        ASSERT_TRUE(promptOpen());
        game.seconds(0.5f);
        game.tapNode(c.button);
        game.frames(2);
        EXPECT_FALSE(promptOpen());
        EXPECT_EQ(player()->readIsNumRate(), c.after);
        EXPECT_EQ(host.calls("comment").size(), c.opensStore ? 1u : 0u);
        EXPECT_EQ(player()->readLuckyRate(), c.opensStore);
    }
    // The never-ask choice toggles.
    player()->rateCounter = 100;
    // Opening the prompt puts the counter back to 0, which is why it was raised to 100 again for
    // this visit.
    visit();
    game.seconds(0.5f);
    game.tapNode("Image_option");
    EXPECT_TRUE(player()->readIsIgnoreRate());
    game.tapNode("Image_option");
    EXPECT_FALSE(player()->readIsIgnoreRate());
}

TEST_F(Rating, TheRateButtonShowsOnlyWhereTheHostRatesAndCanBeClosedForGood) {
    // A counter of -1 keeps the prompt closed, so it cannot cover the button during these visits.
    player()->rateCounter = -1;
    // The desktop host answers false: no button.
    SelectForm* hub = visit();
    ASSERT_NE(hub->getRateButton(), nullptr);
    EXPECT_FALSE(hub->getRateButton()->isVisible());

    host.answer("isShowRate", true);
    hub = visit();
    EXPECT_TRUE(hub->getRateButton()->isVisible());
    // The button itself opens the rating card.
    game.tapNode("Img_Rate");
    game.seconds(0.6f);
    Form* card = UIManager::getInstance()->findForm(WID_RATE);
    ASSERT_NE(card, nullptr);
    // The card is taken off directly, so the next tap reaches the button's own cross.
    card->removeFromParent();
    game.frames(1);
    game.tapNode("Img_Rate/Img_Close");
    game.seconds(0.8f);
    EXPECT_FALSE(hub->getRateButton()->isVisible());
    // The cross is a child of the button, so this also proves that closing does not count as a
    // press that opens the card.
    EXPECT_FALSE(isOpen(WID_RATE));
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("rateclose"));
    // The host still answers true here; the stored choice alone keeps the button hidden on a
    // rebuilt hub.
    EXPECT_FALSE(visit()->getRateButton()->isVisible());
}

TEST_F(Rating, AReportedRatingPaysFiftyOnceAndHidesTheButton) {
    player()->rateCounter = -1;
    host.answer("isShowRate", true);
    SelectForm* hub = visit();
    ASSERT_TRUE(hub->getRateButton()->isVisible());
    // The host may tell more than once.
    host.fire("rateReward");
    game.seconds(0.3f);
    host.fire("rateReward");
    game.seconds(0.3f);
    // 500 + 50 = 550; paying for the second report too would give 600.
    EXPECT_EQ(player()->getCurrGold(), 550);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("TotalGoldSum"), 550);
    // Exactly one total was posted, so the repeated report sent no notification either.
    EXPECT_EQ(posted, std::vector<int>{550});
    EXPECT_TRUE(isOpen(WID_BUY_SUCCESS));
    EXPECT_FALSE(hub->getRateButton()->isVisible());
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("ifrate"));
    EXPECT_FALSE(visit()->getRateButton()->isVisible());
}

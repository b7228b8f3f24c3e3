/*
 * Checks the choice of design size and the same-day test as plain functions, then launches the
 * whole application in a temporary directory. A launch is simulated by destroying the singletons
 * and starting an AppDelegate on a set clock, so what one launch passes to the next goes through
 * the store file. That is how the day counter is followed over several days.
 */
#include "GUI/Form/LogoForm.h"
#include "minigames/MiniGTools.h"
#include "shell/AppDelegate.h"
#include "shell/Metrics.h"
#include "shell/SceneManager.h"
#include "stage/core/Clock.h"
#include "stage/core/Director.h"
#include "stage/core/FileUtils.h"
#include "stage/core/GLView.h"
#include "stage/core/UserDefault.h"
#include "stage/render/TextureCache.h"
#include "support/TestSupport.h"
#include "toolkit/NoxLayout.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace stage;

namespace {

// One side is fixed at its minimum, 640 wide or 960 high, and the other follows the screen's
// shape. For 720x1280, 640 * 1280 / 720 is 1137.78, above 960, so the width is fixed. For
// 1536x2048 that would give only 853, so the height is 960 and the width 720.
TEST(Metrics, DesignSizeKeepsTheScreenShape) {
    struct Case {
        float w, h, designW, designH;
    } cases[] = {
        {720, 1280, 640, 1137.78f},
        {1536, 2048, 720, 960},
        {640, 960, 640, 960},
        {1080, 1920, 640, 1137.78f},
    };
    for (const auto& c : cases) {
        const DesignSize d = chooseDesignSize(c.w, c.h);
        EXPECT_NEAR(d.width, c.designW, 0.01) << c.w << "x" << c.h;
        EXPECT_NEAR(d.height, c.designH, 0.01) << c.w << "x" << c.h;
        // one of the two layout scales is always exactly 1
        EXPECT_TRUE(d.width == 640.0f || d.height == 960.0f);
    }
}

// A stamp of 0 matches no present day. The comparison goes by date and not by distance: 60 seconds
// across midnight make two days, an hour within the evening makes one, and an equal day and month
// in another year does not count.
TEST(NoxLayout, SameDayFollowsTheLocalCalendar) {
    // Tests run with TZ=Europe/Berlin: 2026-03-10 23:59 and 2026-03-11 00:01 local.
    const long lateEvening = 1773183540; // 2026-03-10 23:59:00 +01:00
    struct Case {
        long a, b;
        bool same;
    } cases[] = {
        {0, lateEvening, false},
        {lateEvening, lateEvening + 60, false},           // past midnight
        {lateEvening - 3600, lateEvening, true},          // an hour earlier
        {lateEvening, lateEvening + 365L * 86400, false}, // same day of another year
    };
    for (const auto& c : cases)
        EXPECT_EQ(NoxLayout::isSameDay(c.a, c.b), c.same) << c.a << " " << c.b;
}

class Startup : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = testsupport::makeTempDir();
        FileUtils::getInstance()->setResourceDirectory(testsupport::resDir());
        FileUtils::getInstance()->setWritablePath(dir);
        GLView::setRenderingEnabled(false);
    }
    void TearDown() override {
        Director::getInstance()->reset();
        SceneManager::destroyInstance();
        UserDefault::destroyInstance();
    }
    // Acts as one launch. The old singletons go first, then the store path and the clock are set,
    // because launching already reads both. The path is the same each time, so stored values carry
    // over. The delegate ends with this function, while the singletons stay for the test to
    // inspect.
    void start(long epoch) {
        Director::getInstance()->reset();
        SceneManager::destroyInstance();
        UserDefault::destroyInstance();
        UserDefault::setStorePath(dir + "/UserDefault.sqlite");
        Clock::useSimulated(epoch);
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        Director::getInstance()->mainLoop(1.0f / 60, false);
    }
    // The default of -1 is no valid count, so a missing key cannot pass for a day.
    int day() { return UserDefault::getInstance()->getIntegerForKey("TIME_DAY", -1); }
    std::string dir;
};

// The first launch counts 1 and a launch an hour later leaves it. Days 1 to 7 after the first
// bring it to 8; days 8 and 9 change nothing, so the stored time stays that of the seventh day.
TEST_F(Startup, CountsEachNewDayUntilEight) {
    const long first = 1773140400; // 2026-03-10 12:00 local
    start(first);
    EXPECT_EQ(day(), 1);
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("strfirstplay"));
    EXPECT_EQ(SceneManager::getInstance()->getCurrentStatus(), ESCENE_LOGO);
    // The mini-games hear the salon's sound switch through their hook table.
    EXPECT_TRUE(MiniGTools::getInstance()->isSoundEnabled());
    EXPECT_FALSE(MiniGTools::getInstance()->isPopAdLoaded()); // never wired
    start(first + 3600);                                      // same day
    EXPECT_EQ(day(), 1);
    for (int d = 1; d <= 9; ++d)
        start(first + d * 86400L);
    EXPECT_EQ(day(), 8); // stops counting once past seven
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("TIME_JILU"), first + 7 * 86400L);
}

TEST_F(Startup, RequestingTheCurrentSceneDoesNotRebuildIt) {
    start(1773140400);
    Scene* logo = SceneManager::getInstance()->getCurrentScene();
    SceneManager::getInstance()->onStatusChanged(ESCENE_LOGO);
    EXPECT_EQ(SceneManager::getInstance()->getCurrentScene(), logo);
    SceneManager::getInstance()->onStatusChanged(ESCENE_SELECT);
    // The new scene becomes the running one in the main loop, so a step is needed before the two
    // are compared.
    Director::getInstance()->mainLoop(1.0f / 60, false);
    EXPECT_EQ(SceneManager::getInstance()->getCurrentStatus(), ESCENE_SELECT);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), SceneManager::getInstance()->getCurrentScene());
}

TEST_F(Startup, TheLogoPicturesDecodedAheadAreAllDrawn) {
    // A picture on the list that the logo screen no longer loads would sit decoded for nothing.
    for (int languageFlag : {0, 1}) {
        Director::getInstance()->reset();
        SceneManager::destroyInstance();
        UserDefault::destroyInstance();
        // Textures kept from the previous language would be found in the cache, and the round
        // would no longer show which pictures the logo screen takes.
        TextureCache::getInstance()->removeAll();
        UserDefault::setStorePath(dir + "/UserDefault.sqlite");
        Clock::useSimulated(1773140400);
        // As at start-up: the game has not set its search paths yet.
        FileUtils::getInstance()->setSearchPaths({});
        const std::vector<std::string> names = logoscreen::firstPictures(languageFlag);
        TextureCache::getInstance()->prefetch(names);
        // Equal counts mean that each listed name was found and decoded. Drawing the logo then
        // takes pictures out of this set, so zero after the launch means that none was left over.
        EXPECT_EQ(TextureCache::getInstance()->prefetchedCount(), names.size());
        AppDelegate app(languageFlag);
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        Director::getInstance()->mainLoop(1.0f / 60, false);
        EXPECT_EQ(TextureCache::getInstance()->prefetchedCount(), 0u) << "language " << languageFlag;
    }
}

} // namespace

/*
 * Drives the game's bridge to its host with simulated time and checks both directions: what game
 * calls send to the host, and what the host's native callbacks change in the game. BridgeFixture
 * supplies the store, the scene and the clock; time moves only when a test calls frame(),
 * seconds() or start(). Without a host the bridge falls back to fixed answers, while with FakeHost
 * the recorded method names, signatures and arguments are compared. The customer and reward tests
 * write timestamps to the store and then let ticks or a restart work out the waits from them.
 * start() discards the bridge, player and store objects but keeps the store file, so whatever
 * survives it was really saved.
 */
#include "platform/BridgeFixture.h"
#include "platform/Utils.h"
#include "shell/Metrics.h"
#include "stage/core/Scheduler.h"
#include "support/FakeHost.h"
#include "toolkit/GTools.h"

#include <functional>
#include <vector>

using stage::HostArg;
using testsupport::ExpectLog;
using testsupport::FakeHost;

namespace {

// Builds the expected argument list for a host call made of integers only. Braces try the vector's
// initializer_list constructor first, so this copies the range only as long as HostArg cannot be
// made from a const int pointer.
std::vector<HostArg> ints(std::initializer_list<int> values) {
    return {values.begin(), values.end()};
}

using BridgeWithoutHost = BridgeFixture;

TEST_F(BridgeWithoutHost, QueriesAnswerFalseExceptTheTwoVideoQueries) {
    // Holding the queries in std::function lets one loop check them, and the name beside each
    // identifies the query that failed.
    const std::pair<const char*, std::function<bool()>> falseQueries[] = {
        {"CanShowOptAD", NoxSDK::CanShowOptAD},
        {"haveNativeAd", NoxSDK::haveNativeAd},
        {"IsNativeWithPop", NoxSDK::IsNativeWithPop},
        {"isNativeWithNgs", NoxSDK::isNativeWithNgs},
        {"HaveDevAd", NoxSDK::HaveDevAd},
        {"getisIncludeAd", NoxSDK::getisIncludeAd},
        {"getisShowJiLi", NoxSDK::getisShowJiLi},
        {"hasAwardVideoAd", NoxSDK::hasAwardVideoAd},
        {"hasAwardINTERSTITIALAd", NoxSDK::hasAwardINTERSTITIALAd},
        {"hasAwardVideoGiftAd", NoxSDK::hasAwardVideoGiftAd},
        {"hasAwardINTERSTITIALGiftAd", NoxSDK::hasAwardINTERSTITIALGiftAd},
        {"hasAwardVideoReardAd", NoxSDK::hasAwardVideoReardAd},
        {"hasAwardINTERSTITIALRewardAd", NoxSDK::hasAwardINTERSTITIALRewardAd},
        {"showEmailTip", NoxSDK::showEmailTip},
        {"getIsShowRate", NoxSDK::getIsShowRate},
        {"getfacebooktype", NoxSDK::getfacebooktype},
        {"gettype", NoxSDK::gettype},
    };
    for (const auto& [name, query] : falseQueries)
        EXPECT_FALSE(query()) << name;
    // These two default to true only while no host is attached. With a host that has given no
    // answer, canPlayVideo is false, as the Bridge tests show.
    EXPECT_TRUE(NoxSDK::canPlayVideo());
    EXPECT_TRUE(NoxSDK::CanVideoGift());
    EXPECT_EQ(NoxSDK::getCaptureImgPath(), "");

    // Every operation is a quiet no-op and play goes on.
    bool exited = false;
    NoxSDK::showBannerAD();
    NoxSDK::hideBannerAD();
    NoxSDK::showOptAD(1, 2, 3, 4);
    NoxSDK::hideOptAD();
    NoxSDK::showNativeWithRect(stage::Rect(1, 2, 3, 4), 1);
    NoxSDK::showNativeAdForLoading();
    NoxSDK::hideNativeAd();
    NoxSDK::showPopAD("step");
    NoxSDK::showPopADBegin(true);
    NoxSDK::showPopADEnd(true);
    NoxSDK::ClickDevAd();
    NoxSDK::playVideo();
    NoxSDK::PlayVideoAD([] {}, [] {});
    NoxSDK::share();
    NoxSDK::comment();
    NoxSDK::shareToEmail("/tmp/x.png");
    NoxSDK::FlushCapturePicture("/tmp/x.png");
    NoxSDK::ShowUmEvent("GIFT_UM");
    // The callback captures a local by reference, so it has to run before this test body ends.
    NoxSDK::exitAD([&] { exited = true; });
    // Two seconds of frames show that no timer runs the exit callback by itself; it waits for the
    // host's confirmation.
    seconds(2);
    EXPECT_FALSE(exited);
    // The exit callback was kept even without a host, and the host's confirmation runs it.
    stage::HostCalls::callNative("gameExitComplete");
    EXPECT_TRUE(exited);
}

// The bridge as start-up leaves it, with a recording host.
class Bridge : public BridgeFixture {
  protected:
    // The base SetUp has to run first: its start() calls stop(), which destroys the NoxSDK
    // instance, so a bridge created earlier would be lost. A test that calls start() again also
    // loses this instance until something asks for the bridge anew.
    void SetUp() override {
        BridgeFixture::SetUp();
        NoxSDK::getInstance();
    }
    // As a member it is constructed before SetUp and destroyed after TearDown, so it outlives the
    // bridge that calls it.
    FakeHost host;
};

TEST_F(Bridge, HostAnswersReachTheGame) {
    EXPECT_FALSE(NoxSDK::canPlayVideo()); // a host that says no is believed
    host.answer("canPlayVideo", true);
    // The host's method names can differ from the game's: haveNativeAd asks isNativeLoaded, and
    // ShowUmEvent below arrives as censusEventTimes.
    host.answer("isNativeLoaded", true);
    host.answer("getCaptureImgPath", "/home/me/Pictures/Tressmoor/a.png");
    EXPECT_TRUE(NoxSDK::canPlayVideo());
    EXPECT_TRUE(NoxSDK::haveNativeAd());
    EXPECT_EQ(NoxSDK::getCaptureImgPath(), "/home/me/Pictures/Tressmoor/a.png");

    NoxSDK::showPopAD("littlegame");
    NoxSDK::ShowUmEvent("MINIGAME_UM");
    ASSERT_EQ(host.calls("showPopAD").size(), 1u);
    // Signatures are in JNI notation: here one Java string goes in and nothing comes back.
    EXPECT_EQ(host.calls("showPopAD")[0].signature, "(Ljava/lang/String;)V");
    EXPECT_EQ(host.calls("showPopAD")[0].args, std::vector<HostArg>{std::string("littlegame")});
    ASSERT_EQ(host.calls("censusEventTimes").size(), 1u);
    EXPECT_EQ(host.calls("censusEventTimes")[0].args, std::vector<HostArg>{std::string("MINIGAME_UM")});
}

TEST_F(Bridge, PicturePathThatIsNotUtf8MeansNoPath) {
    // The samples break UTF-8 in different ways: bytes that can never occur, a sequence cut short,
    // an encoded surrogate and an overlong form.
    for (const char* bad : {"/pics/\xff\xfe.png", "/pics/\xc3", "/pics/\xed\xa0\x80.png", "/pics/\xc0\xaf"}) {
        host.answer("getCaptureImgPath", bad);
        // A guard per pass shows that each bad path is reported exactly once.
        ExpectLog guard("not UTF-8");
        EXPECT_EQ(NoxSDK::getCaptureImgPath(), "");
        EXPECT_EQ(guard.count(), 1);
    }
    // Valid two-byte and three-byte sequences must come through unchanged, so the check may not
    // simply refuse everything beyond ASCII.
    host.answer("getCaptureImgPath", "/pics/caf\xc3\xa9 \xe5\x9b\xbe.png");
    EXPECT_EQ(NoxSDK::getCaptureImgPath(), "/pics/caf\xc3\xa9 \xe5\x9b\xbe.png");
}

TEST_F(Bridge, DesignRectanglesReachTheHostInScreenPixels) {
    // A 1280 x 1920 frame over the 640 x 960 design window.
    GAME_DESTINY_X = 1280.0f / 640.0f;
    GAME_DESTINY_Y = 1920.0f / 960.0f;
    // With a factor of 2 on both axes, x 100, y 200, width 300 and height 50 become 200, 400, 600
    // and 100. The last argument is passed on unscaled.
    NoxSDK::showNativeWithRect(stage::Rect(100, 200, 300, 50), 2);
    NoxSDK::showOptAD(100, 200, 300, 50);
    GTools::showNativeWithRect(stage::Rect(100, 200, 300, 50), false);
    GTools::showNativeWithRect(stage::Rect(100, 200, 300, 50), true);
    NoxSDK::showNativeAdWithRect(7, 8, 9, 10, 1); // already pixels

    // All three ways of showing a native advert end in this one host method, so the indexes below
    // follow the order of the calls above.
    const auto native = host.calls("showNativeAdWithRect");
    ASSERT_EQ(native.size(), 4u);
    EXPECT_EQ(native[0].signature, "(IIIII)V");
    EXPECT_EQ(native[0].args, ints({200, 400, 600, 100, 2}));
    EXPECT_EQ(native[1].args, ints({200, 400, 600, 100, 0}));
    // Passing true to GTools replaces only x with -1; y and the size are still scaled.
    EXPECT_EQ(native[2].args, ints({-1, 400, 600, 100, 0}));
    EXPECT_EQ(native[3].args, ints({7, 8, 9, 10, 1}));
    ASSERT_EQ(host.calls("showOptAD").size(), 1u);
    EXPECT_EQ(host.calls("showOptAD")[0].signature, "(IIII)V");
    EXPECT_EQ(host.calls("showOptAD")[0].args, ints({200, 400, 600, 100}));

    // Fractions are cut off, not rounded.
    GAME_DESTINY_X = GAME_DESTINY_Y = 1.5f;
    NoxSDK::showNativeWithRect(stage::Rect(1, 3, 5, 7), 0);
    // 1, 3, 5 and 7 times 1.5 give 1.5, 4.5, 7.5 and 10.5, which are cut to 1, 4, 7 and 10.
    EXPECT_EQ(host.calls("showNativeAdWithRect").back().args, ints({1, 4, 7, 10, 0}));
    // The factors are globals that the fixture does not reset, so leaving 1.5 here would carry
    // over into later tests in the same process.
    GAME_DESTINY_X = GAME_DESTINY_Y = 0;
}

TEST_F(Bridge, VideoRequestWhileFlagIsSetCallsHostAgainAndReschedulesCoolDown) {
    NoxSDK::playVideo();
    EXPECT_TRUE(NoxSDK::isVideoFlag());
    seconds(60);
    // The flag does not hold back a second request: the host is called again. The cool-down still
    // runs from the first request, though, as the times below show.
    NoxSDK::playVideo();
    EXPECT_EQ(host.calls("playRewardVideo").size(), 2u);
    EXPECT_TRUE(
        stage::Director::getInstance()->getScheduler()->isScheduled("TickVideo", NoxSDK::getInstance()));
    seconds(59);
    EXPECT_TRUE(NoxSDK::isVideoFlag());
    // This is 121 s after the first request but only 61 s after the second, so the second one did
    // not start a new 120 s wait.
    seconds(2); // the 120 s tick
    EXPECT_FALSE(NoxSDK::isVideoFlag());

    // A gift advert stretches the cool-down to 300 s.
    NoxSDK::playVideoGiftAD([] {}, [] {});
    // At 250 s a normal cool-down would long be over; at 310 s the longer one has ended too.
    seconds(250);
    EXPECT_TRUE(NoxSDK::isVideoFlag());
    seconds(60);
    EXPECT_FALSE(NoxSDK::isVideoFlag());
    EXPECT_EQ(host.calls("playVideoGiftAD").size(), 1u);
}

TEST_F(Bridge, VideoRequestsCallTheirHostMethods) {
    watch("ENotify_Finish_BOXWatchVideo");
    int ran = 0;
    auto count = [&ran] { ++ran; };
    const std::pair<std::function<void()>, const char*> requests[] = {
        {NoxSDK::playVideo, "playRewardVideo"},
        {NoxSDK::playluckyVideo, "playLuckyVideo"},
        {NoxSDK::playVideoGift, "playVideoGift"},
        {[&] { NoxSDK::PlayVideoAD(count, count); }, "playVideoAD"},
        {[&] { NoxSDK::ShowGift(count, count); }, "showGift"},
        {[&] { NoxSDK::showGiftAD(count, count); }, "showGiftAD"},
        {[&] { NoxSDK::showRewardAD(count, count); }, "showGiftRewardAD"},
    };
    // The first request already sets the video flag, so this also shows that the later ones still
    // reach the host during the cool-down.
    for (const auto& [request, method] : requests) {
        request();
        EXPECT_EQ(host.calls(method).size(), 1u) << method;
    }
    // The gift video opens the treasure box before the host answers; kept callbacks never run here.
    EXPECT_EQ(posts["ENotify_Finish_BOXWatchVideo"], 1);
    seconds(1);
    EXPECT_EQ(ran, 0);
}

TEST_F(Bridge, SocialGiftPaysOnceAndHostGiftsPayCoins) {
    // The host's giftype answer selects the kind of gift: false means the social gift that is paid
    // once, true means coins in the amount the host passes.
    host.answer("giftype", false);
    player()->setCoins(1000);
    host.fire("finishgift", ints({50}));
    // The second call arrives in the same frame as the first, before FACEBOOK_GIFT can be relied
    // on to stop it, and must still not pay again.
    host.fire("finishgift", ints({50})); // before the record would have marked the gift
    {
        // The gift's congratulation popup has no layout among these fixtures.
        ExpectLog guard("congratulation.csb");
        seconds(1);
    }
    host.fire("finishgift", ints({50}));
    // Three calls with 50 raise 1000 by 125 in all, so the amount passed is not what the social
    // gift adds.
    EXPECT_EQ(player()->totalGoldSum, 1125);
    EXPECT_EQ(store()->getIntegerForKey("TotalGoldSum", 0), 1125);
    EXPECT_TRUE(store()->getBoolForKey("FACEBOOK_GIFT", false));

    host.answer("giftype", true);
    host.fire("finishgift", ints({40}));
    // In coin mode the passed amount is added as it is: 1125 + 40 = 1165.
    EXPECT_EQ(store()->getIntegerForKey("TotalGoldSum", 0), 1165);
    {
        // A negative amount, a text and a missing argument are each logged and leave the coins
        // alone.
        ExpectLog guard("finishgift");
        host.fire("finishgift", ints({-500}));
        host.fire("finishgift", {std::string("lots")});
        host.fire("finishgift");
        EXPECT_EQ(guard.count(), 3);
    }
    player()->totalGoldSum = 2147483000;
    // The sum would be 2147583000, which is beyond the largest 32-bit int, so the total stops at
    // 2147483647 and is stored that way.
    host.fire("finishgift", ints({100000}));
    EXPECT_EQ(player()->totalGoldSum, 2147483647); // capped, never wrapped
    EXPECT_EQ(store()->getIntegerForKey("TotalGoldSum", 0), 2147483647);
}

struct NativeCase {
    const char* native;
    const char* notification;
    // True: the notification is posted in a later frame by way of the running scene, and is
    // dropped if no scene runs. False: it is posted before host.fire returns.
    bool throughScene;
};
// Two notifications occur twice, once through the scene and once directly, so tests looping over
// this table must not assume that a name's count starts at zero.
const NativeCase NATIVE_CASES[] = {
    {"watchVideoCompleteFree", "rewardfree", true},
    {"watchVideoCompleteGift", "ENotify_Finish_BOXWatchVideo", true},
    {"watchVideoCompleteReward", "ENotify_LUCKY_WatchVideo", true},
    {"rateReward", "rate", true},
    {"finishBoxWatchView", "ENotify_Finish_BOXWatchVideo", false},
    {"finishLuckyWatchView", "ENotify_LUCKY_WatchVideo", false},
    {"finishWatchView", "ENotify_Finish_WatchVideo", false},
    {"finishVideoTime", "FINISH_TIME", false},
};

TEST_F(Bridge, NativeCallbacksPostTheirNotifications) {
    for (const NativeCase& c : NATIVE_CASES) {
        watch(c.notification);
        posts[c.notification] = 0;
        host.fire(c.native);
        // Checking before any frame runs separates the two routes; after two frames both must have
        // posted exactly once.
        EXPECT_EQ(posts[c.notification], c.throughScene ? 0 : 1) << c.native;
        frame();
        frame();
        EXPECT_EQ(posts[c.notification], 1) << c.native;
    }
    host.fire("finishStroeWatchView"); // the scene manager's reward
}

TEST_F(Bridge, WithoutRunningSceneTheSceneBoundCallbacksAreDroppedAndTheOthersAct) {
    host.answer("giftype", true);
    stage::Director::getInstance()->reset(); // no scene runs
    for (const NativeCase& c : NATIVE_CASES)
        watch(c.notification);
    int dropped = 0;
    for (const NativeCase& c : NATIVE_CASES) {
        ExpectLog guard("dropped");
        // Comparing with the count before the call is needed because an earlier row may already
        // have posted the same name.
        const int before = posts[c.notification];
        host.fire(c.native);
        EXPECT_EQ(posts[c.notification] - before, c.throughScene ? 0 : 1) << c.native;
        dropped += guard.count();
    }
    // One log entry for each of the four rows that go through the scene.
    EXPECT_EQ(dropped, 4);
    player()->totalGoldSum = 10;
    host.fire("finishgift", ints({5}));
    EXPECT_EQ(player()->totalGoldSum, 15);
}

// ------------------------------------------------------------------------- customers

class Customers : public BridgeFixture {
  protected:
    // Sets the number of customers waiting in each room and the time of the last refill. Call it
    // after start(), which discards the player, and before updateTickPerson(), which works out the
    // waits from these values.
    void rooms(int hair, int makeup, int dress, int64_t lastRefill) {
        player()->saveHairNumber(hair);
        player()->saveMakeupNumber(makeup);
        player()->saveDressNumber(dress);
        player()->savetimePerson(static_cast<int>(lastRefill));
    }
};

TEST_F(Customers, EmptiedHairRoomRefillsAfter301WholeSecondsPostingEveryTick) {
    rooms(0, 5, 5, TEN_OCLOCK);
    NoxSDK::updateTickPerson();
    watch("UPDATE_ROLE_NUM");
    // At exactly 300 s the room is still empty; the running tick refills it one second later. A
    // restart differs: there 300 s away is already enough.
    seconds(300);
    EXPECT_EQ(player()->readHairNumber(), 0);
    EXPECT_EQ(NoxSDK::getPersonWait(0), 300);
    EXPECT_EQ(posts["UPDATE_ROLE_NUM"], 300);
    seconds(1);
    EXPECT_EQ(player()->readHairNumber(), 5);
    EXPECT_EQ(NoxSDK::getPersonWait(0), 0);
    EXPECT_EQ(posts["UPDATE_ROLE_NUM"], 301);
    EXPECT_EQ(player()->readtimePerson(), TEN_OCLOCK + 301); // the refill stamps the time
    EXPECT_EQ(player()->readtiemstrhairRoom(), 0);
    seconds(10); // full rooms stay quiet
    EXPECT_EQ(posts["UPDATE_ROLE_NUM"], 301);
}

// The rooms refill after 300, 480 and 780 s away, in the order hair, makeup, dress. With 480 s
// away, hair and makeup hold 5 customers and wait 0, while the dress room stays empty with 480 s
// already counted. The waits are thus time elapsed, not time left.
TEST_F(Customers, RestartCatchesUpOnTheTimeAway) {
    struct Case {
        int64_t away;
        int hairAfter, makeupAfter, dressAfter;
        int64_t hairWait, makeupWait, dressWait;
    } cases[] = {
        {299, 0, 0, 0, 299, 299, 299},  {300, 5, 0, 0, 0, 300, 300}, {480, 5, 5, 0, 0, 0, 480},
        {780, 5, 5, 5, 0, 0, 0},        {-50, 0, 0, 0, 0, 0, 0}, // the clock went back: no time away
        {TEN_OCLOCK, 5, 5, 5, 0, 0, 0},                          // never refilled (timestamp 0)
    };
    for (const Case& c : cases) {
        start(TEN_OCLOCK);
        // A negative time away puts the last refill in the future, and TEN_OCLOCK itself gives
        // timestamp 0.
        rooms(0, 0, 0, TEN_OCLOCK - c.away);
        NoxSDK::updateTickPerson();
        EXPECT_EQ(player()->readHairNumber(), c.hairAfter) << c.away;
        EXPECT_EQ(player()->readMakeupNumber(), c.makeupAfter) << c.away;
        EXPECT_EQ(player()->readDressNumber(), c.dressAfter) << c.away;
        EXPECT_EQ(NoxSDK::getPersonWait(0), c.hairWait) << c.away;
        EXPECT_EQ(NoxSDK::getPersonWait(1), c.makeupWait) << c.away;
        EXPECT_EQ(NoxSDK::getPersonWait(2), c.dressWait) << c.away;
    }
    // A room with customers waits for nothing.
    start(TEN_OCLOCK);
    rooms(3, 0, 0, TEN_OCLOCK - 100);
    NoxSDK::updateTickPerson();
    EXPECT_EQ(NoxSDK::getPersonWait(0), 0);
    EXPECT_EQ(NoxSDK::getPersonWait(1), 100);
}

TEST_F(Customers, FirstTickAfterInstallationStampsTheTime) {
    rooms(0, 5, 5, TEN_OCLOCK - 10);
    player()->savetimestrhairRoom(1);
    NoxSDK::updateTickPerson();
    seconds(1);
    EXPECT_EQ(player()->readtimePerson(), TEN_OCLOCK + 1);
    EXPECT_EQ(player()->readtiemstrhairRoom(), 0);
    // Stamping the time does not restart the wait: the 10 s before the start and the one tick add
    // up to 11.
    EXPECT_EQ(NoxSDK::getPersonWait(0), 11);
}

// ------------------------------------------------------------------------- online rewards

using OnlineRewards = BridgeFixture;

TEST_F(OnlineRewards, ClaimedRewardComesBackAfter120SecondsAlsoAcrossRestart) {
    int paid = 0;
    EXPECT_TRUE(NoxSDK::IsOnlineRewardComing()); // never claimed
    NoxSDK::GetOnlineReward([&] { ++paid; });
    EXPECT_EQ(paid, 1);
    // The saved date is the year, the day of the year counted from 000 in three digits, then
    // hours, minutes and seconds: 10 March is day 068.
    EXPECT_EQ(store()->getStringForKey("ERecordId_OnlineRewardInfo", ""), "2026068100000");
    EXPECT_FALSE(NoxSDK::IsOnlineRewardComing());

    // Not claimable: no callback, nothing saved.
    seconds(30);
    NoxSDK::GetOnlineReward([&] { ++paid; });
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(store()->getStringForKey("ERecordId_OnlineRewardInfo", ""), "2026068100000");

    // Together with the 30 s above this makes 119 s; the refused claim did not restart the wait.
    seconds(89);
    EXPECT_FALSE(NoxSDK::IsOnlineRewardComing());
    seconds(1);
    EXPECT_TRUE(NoxSDK::IsOnlineRewardComing());

    struct Case {
        int64_t restartAfter;
        float remaining;
    } cases[] = {{60, 60}, {119, 1}, {120, 0}, {3600, 0}, {-30, 120}};
    // Each pass restarts on the same store file, so the remaining time is measured from the one
    // claim at TEN_OCLOCK. A clock set back by 30 s gives the full 120 s, not 150.
    for (const Case& c : cases) {
        start(TEN_OCLOCK + c.restartAfter);
        EXPECT_FLOAT_EQ(NoxSDK::getRewardRemaining(1), c.remaining) << c.restartAfter;
        EXPECT_EQ(NoxSDK::IsOnlineRewardComing(), c.remaining == 0) << c.restartAfter;
    }
}

TEST_F(OnlineRewards, EachRewardKeepsItsOwnKey) {
    // A claim without a callback is allowed and still saves its date.
    NoxSDK::GetOnlineReward3(nullptr);
    EXPECT_EQ(store()->getStringForKey("ERecordId_OnlineRewardInfo3", ""), "2026068100000");
    EXPECT_EQ(store()->getStringForKey("ERecordId_OnlineRewardInfo", "none"), "none");
    EXPECT_TRUE(NoxSDK::IsOnlineRewardComing());
    EXPECT_TRUE(NoxSDK::IsOnlineRewardComing2());
    EXPECT_FALSE(NoxSDK::IsOnlineRewardComing3());
    EXPECT_TRUE(NoxSDK::IsOnlineRewardComing4());
}

TEST_F(OnlineRewards, DamagedSavedDateMeansOneFullWait) {
    store()->setStringForKey("ERecordId_OnlineRewardInfo2", "20260");
    ExpectLog guard("not 13 digits");
    start(TEN_OCLOCK);
    // start() dropped the old bridge, so this builds one from the damaged date, which is reported
    // before any remaining time is asked for.
    NoxSDK::getInstance();
    EXPECT_EQ(guard.count(), 1);
    EXPECT_FLOAT_EQ(NoxSDK::getRewardRemaining(2), 120);
}

TEST(DateString, DigitsAndDistances) {
    EXPECT_EQ(Utils::timeFormatForDay(TEN_OCLOCK), "2026068100000");
    // The expected digits depend on the tests' time zone, and 1 January shows that days are
    // counted from 000.
    EXPECT_EQ(Utils::timeFormatForDay(1767222245), "2026000000405"); // 2026-01-01 00:04:05
    EXPECT_EQ(Utils::toStringForTime0000Int(7), "0007");
    EXPECT_EQ(Utils::toStringForTime000Int(0), "000");
    EXPECT_EQ(Utils::toStringForTime00Int(-3), "00");

    // With limit 0 the result is the seconds elapsed since the text's date, negative if it lies
    // ahead. With a limit it is the time left, never below 0: 30 s into 120 leaves 90, and 600 s
    // leaves 0.
    struct Case {
        const char* text;
        int64_t limit;
        int64_t expected;
    } cases[] = {
        {"2026068100000", 0, 0},
        {"2026068095930", 0, 30},
        {"2025068100000", 0, 31536000}, // a year back counts 365 days
        {"2023068100000", 0, 3 * 31536000},
        {"2026067100000", 0, 86400},
        {"2026068100100", 0, -60}, // in the future
        {"2026068095930", 120, 90},
        {"2026068095000", 120, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utils::secondDistanceDate(c.text, c.limit, TEN_OCLOCK), c.expected) << c.text;

    ExpectLog guard("not 13 digits");
    // The last sample has the right length but a letter O among the digits, so checking the length
    // alone would let it through.
    for (const char* bad : {"", "2026", "20260681000000", "2026O68100000"})
        EXPECT_EQ(Utils::secondDistanceDate(bad, 0, TEN_OCLOCK), 0) << bad;
    EXPECT_EQ(guard.count(), 4);
}

// ------------------------------------------------------------------------- pacing and dump

TEST_F(Bridge, OnlyTheFirstPopAdvertCheckOfARunPasses) {
    // The first check uses up the pass for the whole run; waiting does not renew it, but a restart
    // with a new bridge does.
    EXPECT_TRUE(NoxSDK::CheckPopAdShow());
    seconds(60);
    EXPECT_FALSE(NoxSDK::CheckPopAdShow());
    EXPECT_FALSE(NoxSDK::CheckPopAdShow());
    start(TEN_OCLOCK + 100);
    EXPECT_TRUE(NoxSDK::CheckPopAdShow());
}

TEST_F(Bridge, DumpShowsTimersAndFlag) {
    player()->saveHairNumber(0);
    player()->savetimePerson(static_cast<int>(TEN_OCLOCK - 42));
    NoxSDK::updateTickPerson();
    NoxSDK::GetOnlineReward4(nullptr);
    NoxSDK::playVideo();
    // Less than a second has passed since the start, so the dump must show exact values: 42 s
    // waited in the hair room, the full 120 s left for the reward just claimed, and 0 for the one
    // never claimed.
    const std::string dump = stage::ScriptRunner::dumpJson();
    EXPECT_NE(dump.find("\"hairWait\":42"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"reward4\":120"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"reward1\":0"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"videoFlag\":true"), std::string::npos) << dump;
}

} // namespace

/*
 * Passes the game's requests to the host activity by method name and signature, and turns the
 * host's native callbacks into notifications, coins or a stored callback. The same object runs
 * timers on the main scheduler: one refills empty salon rooms, four count down the online rewards,
 * and one ends the video cool-down. The constructor starts the room and reward timers, registers
 * the natives and then loads the saved reward dates. Room counts and the last refill time live in
 * Player, reward dates in UserDefault, while the running waits are kept only in memory and worked
 * out again from the saved times.
 */
#include "platform/NoxSDK.h"

#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "platform/Utils.h"
#include "shell/Metrics.h"
#include "stage/app/ScriptRunner.h"
#include "stage/core/Action.h"
#include "stage/core/Clock.h"
#include "stage/core/Director.h"
#include "stage/core/Log.h"
#include "stage/core/NotificationCenter.h"
#include "stage/core/Scene.h"
#include "stage/core/Scheduler.h"
#include "stage/core/UserDefault.h"
#include "stage/host/HostCalls.h"
#include "toolkit/NoxString.h"

#include <algorithm>
#include <climits>
#include <cstdio>

using stage::HostArg;
using stage::HostCalls;

namespace {

// JNI signatures: argument types in brackets, then the result, with V for void and Z for boolean.
// They have to match the Java method exactly, or the lookup does not find it.
constexpr const char* VOID_SIG = "()V";
constexpr const char* BOOL_SIG = "()Z";
constexpr const char* STRING_ARG_SIG = "(Ljava/lang/String;)V";

// Cool-downs are in seconds and become the interval of the TickVideo timer.
constexpr float VIDEO_COOL_DOWN = 120;
constexpr float GIFT_COOL_DOWN = 300;
constexpr float POP_ALLOWANCE = 30;
constexpr int REFILL_SIZE = 5;

// One row per salon room with waiting customers (0 hair, 1 makeup, 2 dress).
struct RoomClock {
    const char* name;
    // Seconds a room stays empty before new customers come.
    int64_t refillAfter;
    // Pointers to Player's methods let one loop serve the three rooms, called as
    // (p->*room.readCount)().
    int (Player::*readCount)();
    void (Player::*saveCount)(int);
    int (Player::*readRefresh)();
    void (Player::*saveRefresh)(int);
};
// The row number is the room number used by personWait_, getPersonWait() and dumpJson(), so the
// rows cannot be reordered on their own.
constexpr RoomClock ROOMS[3] = {
    {"hair", 300, &Player::readHairNumber, &Player::saveHairNumber, &Player::readtiemstrhairRoom,
     &Player::savetimestrhairRoom},
    {"makeup", 480, &Player::readMakeupNumber, &Player::saveMakeupNumber, &Player::readtiemstrMakeupRoom,
     &Player::savetimestrMakeupRoom},
    {"dress", 780, &Player::readDressNumber, &Player::saveDressNumber, &Player::readtiemstrdressRoom,
     &Player::savetimestrdressRoom},
};

// Reward k uses entry k - 1. The strings name data already stored on the device: after a change
// loadReward() would find no date and treat the reward as ready to claim.
constexpr const char* REWARD_KEYS[4] = {"ERecordId_OnlineRewardInfo", "ERecordId_OnlineRewardInfo2",
                                        "ERecordId_OnlineRewardInfo3", "ERecordId_OnlineRewardInfo4"};

// Native callbacks that only post a notification. The completions of videos and rating come
// back through a short action on the running scene, so that they are handled inside a frame.
struct NativePost {
    const char* native;
    const char* notification;
    bool throughScene;
};
// Two natives may share a notification, as watchVideoCompleteGift and finishBoxWatchView do; they
// differ only in whether it goes through the scene or is posted at once.
constexpr NativePost NATIVE_POSTS[] = {
    {"watchVideoCompleteFree", "rewardfree", true},
    {"watchVideoCompleteGift", "ENotify_Finish_BOXWatchVideo", true},
    {"watchVideoCompleteReward", "ENotify_LUCKY_WatchVideo", true},
    {"rateReward", "rate", true},
    {"finishBoxWatchView", "ENotify_Finish_BOXWatchVideo", false},
    {"finishLuckyWatchView", "ENotify_LUCKY_WatchVideo", false},
    {"finishWatchView", "ENotify_Finish_WatchVideo", false},
    {"finishVideoTime", "FINISH_TIME", false},
};

std::function<void()>& videoCoinsReward() {
    // Built on first use, so a reward can be installed before any NoxSDK object exists.
    static std::function<void()> reward;
    return reward;
}

// The bridge may answer the host before the game has made its player: it makes her then.
Player* ensurePlayer() {
    return EntityMgr::getInstance()->createPlayer();
}

void callVoid(const char* name) {
    HostCalls::callVoid(NoxSDK::ACTIVITY, name, VOID_SIG);
}
bool callBool(const char* name) {
    return HostCalls::callBool(NoxSDK::ACTIVITY, name, BOOL_SIG);
}
void callWithText(const char* name, const std::string& text) {
    HostCalls::callVoid(NoxSDK::ACTIVITY, name, STRING_ARG_SIG, {text});
}
const char* yesNo(bool b) {
    return b ? "true" : "false";
}

// A video request that logs whether the host had the method.
void callVideo(const char* name) {
    const bool haved = HostCalls::callVoid(NoxSDK::ACTIVITY, name, VOID_SIG);
    STAGE_LOG_DEBUG("---%s isHaved = %s", name, yesNo(haved));
}

int toScreen(float designUnits, float pixelsPerUnit) {
    // The cast cuts off the fraction: 100.5 units at 1.5 pixels per unit are 150.75, which becomes
    // 150.
    return static_cast<int>(designUnits * pixelsPerUnit);
}

void postNow(const char* notification) {
    STAGE_LOG_DEBUG("NoxSDK post %s", notification);
    stage::NotificationCenter::getInstance()->postNotification(notification);
}

void postThroughScene(const char* native, const std::string& notification) {
    stage::Scene* scene = stage::Director::getInstance()->getRunningScene();
    if (!scene) {
        STAGE_LOG_WARN("native callback %s: no running scene, \"%s\" dropped", native, notification.c_str());
        return;
    }
    // The action fires after this function has returned, so the lambda keeps its own copy of the
    // notification's name.
    scene->runAction(
        stage::Sequence::create(stage::DelayTime::create(0.01f), stage::CallFunc::create([notification] {
                                    stage::NotificationCenter::getInstance()->postNotification(notification);
                                })));
}

void finishgift(const std::vector<HostArg>& args) {
    // get_if gives null when the argument holds another type, so a wrong count and a wrong type
    // end in the same warning.
    const int* amount = args.size() == 1 ? std::get_if<int>(&args[0]) : nullptr;
    if (!amount) {
        STAGE_LOG_WARN("native callback finishgift: expected one int argument, got %zu arguments (ignored)",
                       args.size());
        return;
    }
    Player* p = ensurePlayer();
    // The host's answer picks the kind of gift. When true, each delivery of a positive amount is
    // paid as coins; when false, the gift is paid through getfacebookgift() and skipped once
    // FACEBOOK_GIFT is set.
    if (NoxSDK::gettype()) {
        if (*amount <= 0) {
            STAGE_LOG_WARN("native callback finishgift: gift of %d coins refused", *amount);
            return;
        }
        p->addCoins(*amount);
        return;
    }
    if (stage::UserDefault::getInstance()->getBoolForKey("FACEBOOK_GIFT", false)) return;
    // The coins and the gift's mark are saved together.
    Player::SaveBatch batch;
    p->getfacebookgift(*amount);
    // The record marks the gift a moment later; mark it now so that a second delivery within
    // that moment does not pay again.
    p->saveFacebookGift(true);
}

std::string jsonNumber(double v) {
    char text[32];
    // Six significant digits at most, so 29.984375 is written as 29.9844; even an exponent form
    // fits well inside 32 characters.
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

} // namespace

// ------------------------------------------------------------------------- life

NoxSDK::NoxSDK() {
    popAllowance_ = POP_ALLOWANCE;
    stage::Scheduler* scheduler = stage::Director::getInstance()->getScheduler();
    // The timers are registered under this as their target, which is how the destructor removes
    // them all in one call. Their lambdas hold this, so none may outlive the object.
    scheduler->schedule([this](float dt) { TickPerson(dt); }, this, 1, stage::Scheduler::REPEAT_FOREVER, 0,
                        false, "TickPerson");
    for (int k = 1; k <= 4; ++k) {
        rewards_[static_cast<size_t>(k - 1)].date.clear();
        scheduler->schedule([this, k](float dt) { tickReward(k, dt); }, this, 1,
                            stage::Scheduler::REPEAT_FOREVER, 0, false, "TickReward" + std::to_string(k));
    }
    registerNatives();
    // Asking hasInstance() first keeps a dump from touching the singleton when there is none; the
    // section is then an empty object.
    stage::ScriptRunner::setDumpSection("sdk", [] { return NoxSDK::hasInstance() ? dumpJson() : "{}"; });
    // Loads straight into the member array. readReward() would go through reward() and instance()
    // while this object is still being constructed.
    for (int k = 1; k <= 4; ++k)
        loadReward(rewards_[static_cast<size_t>(k - 1)], k);
}

NoxSDK::~NoxSDK() {
    if (stage::Scheduler* scheduler = stage::Director::getInstance()->getScheduler())
        scheduler->unscheduleAllForTarget(this);
}

void NoxSDK::registerNatives() {
    for (const NativePost& post : NATIVE_POSTS) {
        const std::string native = post.native;
        const std::string notification = post.notification;
        if (post.throughScene) {
            // The table's texts are captured as strings by value, since the callback runs long
            // after this loop.
            HostCalls::registerNative(native, [native, notification](const std::vector<HostArg>&) {
                postThroughScene(native.c_str(), notification);
            });
        } else {
            HostCalls::registerNative(
                native, [notification](const std::vector<HostArg>&) { postNow(notification.c_str()); });
        }
    }
    HostCalls::registerNative("finishStroeWatchView", [](const std::vector<HostArg>&) {
        // The reward is looked up when the host calls, not when the native is registered, so
        // setVideoCoinsReward() may be called later or replace an earlier reward.
        if (videoCoinsReward()) videoCoinsReward()();
    });
    HostCalls::registerNative("finishgift", finishgift);
    HostCalls::registerNative("gameExitComplete", [](const std::vector<HostArg>&) {
        if (!hasInstance()) return;
        Callback callback = instance()->exitCallback_; // the callback may replace itself
        if (callback) callback();
    });
}

void NoxSDK::setVideoCoinsReward(std::function<void()> reward) {
    videoCoinsReward() = std::move(reward);
}

// ------------------------------------------------------------------------- adverts

void NoxSDK::showBannerAD() {
    callVoid("showBannerAD");
}
void NoxSDK::hideBannerAD() {
    callVoid("hideBannerAD");
}
bool NoxSDK::CanShowOptAD() {
    return callBool("canShowOptAD");
}

void NoxSDK::showOptAD(float x, float y, float w, float h) {
    // Horizontal values take the X factor and vertical ones the Y factor. The four ints have to
    // agree with the four I's in the signature.
    HostCalls::callVoid(ACTIVITY, "showOptAD", "(IIII)V",
                        {toScreen(x, GAME_DESTINY_X), toScreen(y, GAME_DESTINY_Y),
                         toScreen(w, GAME_DESTINY_X), toScreen(h, GAME_DESTINY_Y)});
}

void NoxSDK::hideOptAD() {
    callVoid("hideOptAD");
}
bool NoxSDK::haveNativeAd() {
    return callBool("isNativeLoaded");
}

void NoxSDK::showNativeAdWithRect(int x, int y, int w, int h, int kind) {
    HostCalls::callVoid(ACTIVITY, "showNativeAdWithRect", "(IIIII)V", {x, y, w, h, kind});
}

void NoxSDK::showNativeWithRect(const stage::Rect& rect, int kind) {
    const int x = toScreen(rect.origin.x, GAME_DESTINY_X);
    const int y = toScreen(rect.origin.y, GAME_DESTINY_Y);
    const int w = toScreen(rect.size.width, GAME_DESTINY_X);
    const int h = toScreen(rect.size.height, GAME_DESTINY_Y);
    STAGE_LOG_DEBUG("ShowNativeAdWithRect x = %d, y = %d, w = %d, h = %d", x, y, w, h);
    showNativeAdWithRect(x, y, w, h, kind);
}

void NoxSDK::showNativeAdForLoading() {
    callVoid("showNativeAdForLoading");
}
void NoxSDK::hideNativeAd() {
    callVoid("hideNativeAd");
}
bool NoxSDK::IsNativeWithPop() {
    return callBool("isNativeWithPop");
}
bool NoxSDK::isNativeWithNgs() {
    return callBool("isNativeWithPop");
}
void NoxSDK::showPopAD(const std::string& placement) {
    callWithText("showPopAD", placement);
}
void NoxSDK::showPopADBegin(bool) {
    callVoid("showSuccessAdBegin");
}
void NoxSDK::showPopADEnd(bool) {
    callVoid("showSuccessAdEnd");
}
bool NoxSDK::HaveDevAd() {
    return callBool("isDevAdSwitch");
}
void NoxSDK::ClickDevAd() {
    callVoid("devAdClick");
}
bool NoxSDK::getisIncludeAd() {
    return callBool("isIncludeAd");
}
bool NoxSDK::getisShowJiLi() {
    return callBool("isShowJiLi");
}
bool NoxSDK::hasAwardVideoAd() {
    return callBool("hasAwardVideoAd");
}
bool NoxSDK::hasAwardINTERSTITIALAd() {
    return callBool("hasAwardINTERSTITIALAd");
}
bool NoxSDK::hasAwardVideoGiftAd() {
    return callBool("hasAwardVideoGiftAd");
}
bool NoxSDK::hasAwardINTERSTITIALGiftAd() {
    return callBool("hasAwardINTERSTITIALGiftAd");
}
bool NoxSDK::hasAwardVideoReardAd() {
    return callBool("hasAwardVideoReardAd");
}
bool NoxSDK::hasAwardINTERSTITIALRewardAd() {
    return callBool("hasAwardINTERSTITIALRewardAd");
}
bool NoxSDK::showEmailTip() {
    return callBool("isshowEmailTip");
}
bool NoxSDK::getIsShowRate() {
    return callBool("isShowRate");
}

// ------------------------------------------------------------------------- videos

// Without a host the game still offers its videos; the host decides what a request shows.
bool NoxSDK::canPlayVideo() {
    // The default stands in only when the host gave no answer; a host that answers false is
    // obeyed.
    return HostCalls::tryCallBool(ACTIVITY, "canPlayVideo", BOOL_SIG).value_or(true);
}
bool NoxSDK::CanVideoGift() {
    return HostCalls::tryCallBool(ACTIVITY, "canPlayVideoGift", BOOL_SIG).value_or(true);
}

void NoxSDK::startVideoCoolDown(float seconds) {
    videoFlag_ = true;
    // The seconds are the interval of a repeating timer, not a single delay: each TickVideo()
    // clears the flag again.
    stage::Director::getInstance()->getScheduler()->schedule([this](float dt) { TickVideo(dt); }, this,
                                                             seconds, stage::Scheduler::REPEAT_FOREVER, 0,
                                                             false, "TickVideo");
}

void NoxSDK::playVideo() {
    NoxSDK* self = instance();
    // Raised before the host is asked, so isVideoFlag() already answers true to anything that runs
    // during the call.
    self->videoFlag_ = true;
    callVideo("playRewardVideo");
    self->startVideoCoolDown(VIDEO_COOL_DOWN);
}

void NoxSDK::playluckyVideo() {
    NoxSDK* self = instance();
    self->videoFlag_ = true;
    callVideo("playLuckyVideo");
    self->startVideoCoolDown(VIDEO_COOL_DOWN);
}

void NoxSDK::playVideoGift() {
    NoxSDK* self = instance();
    self->videoFlag_ = true;
    // The treasure-box form opens at once; the host's answer only ends the video.
    stage::NotificationCenter::getInstance()->postNotification("ENotify_Finish_BOXWatchVideo");
    callVideo("playVideoGift");
    self->startVideoCoolDown(VIDEO_COOL_DOWN);
}

// Neither this request nor ShowGift() raises the video flag or starts a cool-down; the other video
// and gift requests do both.
void NoxSDK::PlayVideoAD(Callback success, Callback failure) {
    NoxSDK* self = instance();
    self->videoSuccess_ = std::move(success);
    self->videoFailure_ = std::move(failure);
    callVideo("playVideoAD");
}

void NoxSDK::ShowGift(Callback success, Callback) {
    instance()->videoSuccess_ = std::move(success);
    callVideo("showGift");
}

void NoxSDK::playVideoGiftAD(Callback success, Callback failure) {
    NoxSDK* self = instance();
    self->videoSuccess_ = std::move(success);
    self->videoFailure_ = std::move(failure);
    self->videoFlag_ = true;
    callVideo("playVideoGiftAD");
    // The two gift adverts wait 300 s, while showRewardAD() and the plain videos wait 120 s.
    self->startVideoCoolDown(GIFT_COOL_DOWN);
}

void NoxSDK::showGiftAD(Callback success, Callback) {
    NoxSDK* self = instance();
    self->videoSuccess_ = std::move(success);
    self->videoFlag_ = true;
    callVideo("showGiftAD");
    self->startVideoCoolDown(GIFT_COOL_DOWN);
}

void NoxSDK::showRewardAD(Callback success, Callback) {
    NoxSDK* self = instance();
    self->videoSuccess_ = std::move(success);
    self->videoFlag_ = true;
    callVideo("showGiftRewardAD");
    self->startVideoCoolDown(VIDEO_COOL_DOWN);
}

void NoxSDK::TickVideo(float) {
    videoFlag_ = false;
    STAGE_LOG_DEBUG("can_Video_show TickVideo%d", videoFlag_ ? 1 : 0);
}

bool NoxSDK::isVideoFlag() {
    return instance()->videoFlag_;
}

// ------------------------------------------------------------------------- sharing, pictures, exit

void NoxSDK::share() {
    callVoid("share");
}
void NoxSDK::comment() {
    callVoid("comment");
}
void NoxSDK::shareToEmail(const std::string& path) {
    callWithText("sendEmail", path);
}

std::string NoxSDK::getCaptureImgPath() {
    std::string path = HostCalls::callString(ACTIVITY, "getCaptureImgPath", "()Ljava/lang/String;");
    if (!nox::NoxString::isUtf8(path)) {
        STAGE_LOG_WARN("getCaptureImgPath: the host answered a path that is not UTF-8 (no picture saved)");
        return {};
    }
    return path;
}

void NoxSDK::FlushCapturePicture(const std::string& path) {
    const bool haved = HostCalls::callVoid(ACTIVITY, "flushCameraEnviroment", STRING_ARG_SIG, {path});
    STAGE_LOG_DEBUG("FlushCapturePicture isHaved = %s", yesNo(haved));
}

void NoxSDK::showParentsMail() {
    callVoid("showParentsMail");
}
void NoxSDK::showfacebook() {
    callVoid("showfacebook");
}
bool NoxSDK::getfacebooktype() {
    return callBool("getfacebooktype");
}
bool NoxSDK::gettype() {
    return callBool("giftype");
}
void NoxSDK::ShowUmEvent(const std::string& name) {
    callWithText("censusEventTimes", name);
}

void NoxSDK::exitAD(Callback callback) {
    // Stored before the host is called, so a host that answers at once finds the new callback. It
    // is not cleared after running: another gameExitComplete runs it again until a later exitAD()
    // replaces it.
    instance()->exitCallback_ = std::move(callback);
    callVoid("exitAD");
}

std::string NoxSDK::getGameLanguage() {
    // Uses getPlayer() rather than ensurePlayer(), so asking for the language does not make a
    // player; without one the answer is the "Minigames_en/" folder. The closing slash is part of
    // the result because callers append a file name directly.
    const Player* p = EntityMgr::getInstance()->getPlayer();
    return p && p->languageFlag == 1 ? "Minigames_ch/" : "Minigames_en/";
}

// ------------------------------------------------------------------------- customers

void NoxSDK::updateTickPerson() {
    NoxSDK* self = instance();
    Player* p = ensurePlayer();
    // A clock set back behind the last refill counts as no time away, not as a debt.
    const int64_t away = std::max<int64_t>(0, stage::Clock::now() - p->readtimePerson());
    // Worked example for three empty rooms after 400 s away: hair needs 300 and is refilled to 5,
    // while makeup (480) and dress (780) carry on with 400 s already waited. A room that still has
    // customers starts from 0.
    for (size_t i = 0; i < 3; ++i) {
        const RoomClock& room = ROOMS[i];
        if ((p->*room.readCount)() > 0) {
            self->personWait_[i] = 0;
        } else if (away >= room.refillAfter) {
            (p->*room.saveCount)(REFILL_SIZE);
            self->personWait_[i] = 0;
        } else {
            self->personWait_[i] = away;
        }
    }
    stage::Director::getInstance()->getScheduler()->schedule([self](float dt) { self->TickPerson(dt); }, self,
                                                             1, stage::Scheduler::REPEAT_FOREVER, 0, false,
                                                             "TickPerson");
}

void NoxSDK::TickPerson(float dt) {
    Player* p = ensurePlayer();
    for (size_t i = 0; i < 3; ++i) {
        const RoomClock& room = ROOMS[i];
        // A room with customers skips the rest of the loop too, so it neither saves a time nor
        // posts a notification.
        if ((p->*room.readCount)() >= 1) continue;
        // The counter adds up in single precision and keeps whole seconds only.
        personWait_[i] = static_cast<int64_t>(static_cast<float>(personWait_[i]) + dt);
        // The limit must be passed, not just reached: with ticks of exactly one second hair
        // refills when its wait becomes 301, whereas the start-up catch-up already accepts 300.
        if (personWait_[i] > room.refillAfter) {
            (p->*room.saveCount)(REFILL_SIZE);
            personWait_[i] = 0;
            (p->*room.saveRefresh)(1);
        }
        // The refill above sets this mark, so the time is normally saved in the same tick. That
        // one saved time serves all three rooms, and updateTickPerson() measures the time away
        // from it.
        if ((p->*room.readRefresh)() != 0) {
            (p->*room.saveRefresh)(0);
            p->savetimePerson(static_cast<int>(stage::Clock::now()));
        }
        // Posted on every tick for each room that was empty when the tick began, including the
        // tick that refills it, so listeners may hear it up to three times a second.
        stage::NotificationCenter::getInstance()->postNotification("UPDATE_ROLE_NUM");
    }
}

int64_t NoxSDK::getPersonWait(int room) {
    // An unknown room answers 0, the same as a room that has not waited; setPersonWait() ignores
    // one.
    if (room < 0 || room > 2) return 0;
    return instance()->personWait_[static_cast<size_t>(room)];
}

void NoxSDK::setPersonWait(int room, int64_t seconds) {
    if (room < 0 || room > 2) return;
    instance()->personWait_[static_cast<size_t>(room)] = seconds;
}

// ------------------------------------------------------------------------- online rewards

NoxSDK::OnlineReward* NoxSDK::reward(int k) {
    // Callers have to allow for null. They read it as a reward that is not coming, has 0 seconds
    // left and saves nothing.
    if (k < 1 || k > 4) {
        STAGE_ASSERT(k >= 1 && k <= 4);
        return nullptr;
    }
    return &instance()->rewards_[static_cast<size_t>(k - 1)];
}

bool NoxSDK::isRewardComing(int k) {
    const OnlineReward* r = reward(k);
    return r && r->remaining <= 0;
}

void NoxSDK::resetRewardPeriod(int k) {
    // Only the period changes. A countdown under way keeps its remaining time until the next claim
    // or load reads the period.
    if (OnlineReward* r = reward(k)) r->period = 120;
}

void NoxSDK::loadReward(OnlineReward& r, int k) {
    r.period = 120;
    r.date = stage::UserDefault::getInstance()->getStringForKey(REWARD_KEYS[k - 1], "");
    // No saved date means the reward was never claimed, so it is ready at once.
    if (r.date.empty()) {
        r.remaining = 0;
        return;
    }
    const int64_t e = Utils::getSecondDistanceDate(r.date, 0);
    // With a period of 120, a claim 45 s ago leaves 75 s and one 200 s ago leaves none. A negative
    // distance, a saved date ahead of the clock, costs the full 120 s.
    if (e < 0) {
        r.remaining = static_cast<float>(r.period);
    } else if (e > r.period) {
        r.remaining = 0;
    } else {
        r.remaining = static_cast<float>(r.period - e);
    }
}

void NoxSDK::readReward(int k) {
    if (OnlineReward* r = reward(k)) loadReward(*r, k);
}

void NoxSDK::saveReward(int k) {
    const OnlineReward* r = reward(k);
    // This return also guards the key lookup below, which would otherwise index REWARD_KEYS out of
    // range.
    if (!r) return;
    stage::UserDefault* store = stage::UserDefault::getInstance();
    store->setStringForKey(REWARD_KEYS[k - 1], r->date);
    store->flush();
}

void NoxSDK::getReward(int k, Callback callback) {
    OnlineReward* r = reward(k);
    // A claim made too early ends here silently, without running the callback.
    if (!r || r->remaining > 0) return;
    // The claim is dated, saved and its countdown restarted before the callback runs. Inside the
    // callback the reward therefore already counts as taken, and a nested claim returns without
    // paying twice.
    r->date = Utils::getSystemTimeFormatForDay();
    saveReward(k);
    r->remaining = static_cast<float>(r->period);
    if (callback) callback();
}

void NoxSDK::tickReward(int k, float dt) {
    // Indexes without a range check, so k has to be 1 to 4, as in the constructor's loop and the
    // TickReward methods.
    OnlineReward& r = rewards_[static_cast<size_t>(k - 1)];
    // The countdown may dip below zero for one tick: 0.4 s left minus a 1 s step gives -0.6, and
    // the next tick sets 0. Readers that report the time clamp it for this reason.
    if (r.remaining <= 0)
        r.remaining = 0;
    else
        r.remaining -= dt;
}

float NoxSDK::getRewardRemaining(int k) {
    const OnlineReward* r = reward(k);
    return r ? std::max(0.0f, r->remaining) : 0.0f;
}

// ------------------------------------------------------------------------- pacing, dump

bool NoxSDK::CheckPopAdShow() {
    NoxSDK* self = instance();
    // The check itself spends the allowance, so ask only when an advert can really be shown; a
    // passed check that shows nothing still uses it up.
    if (self->popAllowance_ >= POP_ALLOWANCE) {
        self->popAllowance_ = 0;
        return true;
    }
    return false;
}

std::string NoxSDK::dumpJson() {
    const NoxSDK* self = instance();
    // The JSON is put together by hand, each later field bringing its own leading comma. The
    // values are only numbers and booleans, so nothing needs escaping.
    std::string out = "{\"hairWait\":" + std::to_string(self->personWait_[0]) +
                      ",\"makeupWait\":" + std::to_string(self->personWait_[1]) +
                      ",\"dressWait\":" + std::to_string(self->personWait_[2]);
    // Here k counts from 0, so the key adds 1 to match the 1-based reward numbers used elsewhere.
    for (size_t k = 0; k < 4; ++k)
        out += ",\"reward" + std::to_string(k + 1) +
               "\":" + jsonNumber(std::max(0.0f, self->rewards_[k].remaining));
    out += std::string(",\"videoFlag\":") + (self->videoFlag_ ? "true" : "false");
    out += ",\"popAllowance\":" + jsonNumber(self->popAllowance_) + "}";
    return out;
}

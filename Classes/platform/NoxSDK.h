#pragma once

#include "stage/base/Geometry.h"
#include "stage/base/Ref.h"
#include "toolkit/NoxSingleton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

// The one place where the game talks to the host activity. Every operation calls a static host
// method by name and signature; a method the host lacks does nothing and a query answers false
// (the two video queries answer true). The host answers through native callbacks, registered
// here by name, which post notifications. The object also keeps the game's clocks: customer
// refills, online rewards, the video cool-down and the pop-advert allowance, all ticking on the
// main scheduler. Operations are static so that callers need not fetch the instance.
class NoxSDK : public stage::Ref, public nox::Singleton<NoxSDK> {
  public:
    using Callback = std::function<void()>;
    // The host activity's Java class.
    static constexpr const char* ACTIVITY = "org/tressmoor/app/AppActivity";

    // Adverts.
    static void showBannerAD();
    static void hideBannerAD();
    static bool CanShowOptAD();
    // Design units, converted to screen pixels.
    static void showOptAD(float x, float y, float w, float h);
    static void hideOptAD();
    static bool haveNativeAd();
    // Screen pixels, passed unchanged.
    static void showNativeAdWithRect(int x, int y, int w, int h, int kind);
    // Design units (origin and size), converted to screen pixels.
    static void showNativeWithRect(const stage::Rect& rect, int kind);
    static void showNativeAdForLoading();
    static void hideNativeAd();
    static bool IsNativeWithPop();
    static bool isNativeWithNgs();
    static void showPopAD(const std::string& placement);
    static void showPopADBegin(bool flag);
    static void showPopADEnd(bool flag);
    static bool HaveDevAd();
    static void ClickDevAd();
    static bool getisIncludeAd();
    static bool getisShowJiLi();
    static bool hasAwardVideoAd();
    static bool hasAwardINTERSTITIALAd();
    static bool hasAwardVideoGiftAd();
    static bool hasAwardINTERSTITIALGiftAd();
    static bool hasAwardVideoReardAd();
    static bool hasAwardINTERSTITIALRewardAd();
    static bool showEmailTip();
    static bool getIsShowRate();

    // Rewarded videos. The kept callbacks are never run here: completion arrives as a native
    // callback and the asking form acts on its notification.
    static bool canPlayVideo();
    static bool CanVideoGift();
    static void playVideo();
    static void playluckyVideo();
    static void playVideoGift();
    static void PlayVideoAD(Callback success, Callback failure);
    static void ShowGift(Callback success, Callback failure);
    static void playVideoGiftAD(Callback success, Callback failure);
    static void showGiftAD(Callback success, Callback failure);
    static void showRewardAD(Callback success, Callback failure);

    // What the host's "finishStroeWatchView" (a video watched for coins) pays: the scene manager
    // installs its reward here at start-up; until then the callback does nothing.
    static void setVideoCoinsReward(std::function<void()> reward);

    // Sharing, rating, pictures, analytics, exit.
    static void share();
    static void comment();
    static void shareToEmail(const std::string& path);
    // Folder or file path for a captured picture; "" when the host has none or answers text
    // that is not UTF-8.
    static std::string getCaptureImgPath();
    static void FlushCapturePicture(const std::string& path);
    static void showParentsMail();
    static void showfacebook();
    static bool getfacebooktype();
    static bool gettype();
    static void ShowUmEvent(const std::string& name);
    // Keeps the callback (also without a host); gameExitComplete runs it.
    static void exitAD(Callback callback);
    static std::string getGameLanguage();

    // Customer refills: start-up catch-up, then the 1 s tick.
    static void updateTickPerson();
    // Seconds the room has been without customers (0 hair, 1 makeup, 2 dress).
    static int64_t getPersonWait(int room);
    static void setPersonWait(int room, int64_t seconds);

    // Online rewards 1 to 4 (k is 1-based).
    static bool IsOnlineRewardComing() { return isRewardComing(1); }
    static bool IsOnlineRewardComing2() { return isRewardComing(2); }
    static bool IsOnlineRewardComing3() { return isRewardComing(3); }
    static bool IsOnlineRewardComing4() { return isRewardComing(4); }
    static void GetOnlineReward(Callback cb) { getReward(1, std::move(cb)); }
    static void GetOnlineReward2(Callback cb) { getReward(2, std::move(cb)); }
    static void GetOnlineReward3(Callback cb) { getReward(3, std::move(cb)); }
    static void GetOnlineReward4(Callback cb) { getReward(4, std::move(cb)); }
    static void ReadOnlineRewardInfo() { readReward(1); }
    static void ReadOnlineRewardInfo2() { readReward(2); }
    static void ReadOnlineRewardInfo3() { readReward(3); }
    static void ReadOnlineRewardInfo4() { readReward(4); }
    static void SaveOnlineRewardInfo() { saveReward(1); }
    static void SaveOnlineRewardInfo2() { saveReward(2); }
    static void SaveOnlineRewardInfo3() { saveReward(3); }
    static void SaveOnlineRewardInfo4() { saveReward(4); }
    static void ResetOnlineRewardComingSecond() { resetRewardPeriod(1); }
    static void ResetOnlineRewardComingSecond2() { resetRewardPeriod(2); }
    static void ResetOnlineRewardComingSecond3() { resetRewardPeriod(3); }
    static void ResetOnlineRewardComingSecond4() { resetRewardPeriod(4); }
    static bool isRewardComing(int k);
    static void getReward(int k, Callback callback);
    static void readReward(int k);
    static void saveReward(int k);
    static void resetRewardPeriod(int k);
    // Seconds until reward k can be claimed (0 when it can).
    static float getRewardRemaining(int k);

    // True from a video request until the next cool-down tick.
    static bool isVideoFlag();
    // The first check of a run passes; later ones fail.
    static bool CheckPopAdShow();

    // The ticks, called by the scheduler every second (public for the tests' sake).
    void TickPerson(float dt);
    void TickReward(float dt) { tickReward(1, dt); }
    void TickReward2(float dt) { tickReward(2, dt); }
    void TickReward3(float dt) { tickReward(3, dt); }
    void TickReward4(float dt) { tickReward(4, dt); }
    void TickVideo(float dt);

    // The "sdk" part of the automation dump.
    static std::string dumpJson();

    ~NoxSDK() override;

  private:
    friend class nox::Singleton<NoxSDK>;
    NoxSDK();

    struct OnlineReward {
        float remaining = 0;
        int period = 120;
        std::string date;
    };

    void registerNatives();
    void tickReward(int k, float dt);
    void startVideoCoolDown(float seconds);
    static OnlineReward* reward(int k);
    static void loadReward(OnlineReward& r, int k);

    std::array<int64_t, 3> personWait_{};
    float popAllowance_ = 30;
    std::array<OnlineReward, 4> rewards_{};
    bool videoFlag_ = false;
    Callback exitCallback_;
    Callback videoSuccess_;
    Callback videoFailure_;
};

#pragma once

#include "stage/base/Geometry.h"

#include <functional>
#include <string>

namespace stage {
class Node;
namespace ui {
class Widget;
}
} // namespace stage

// The module's sounds (one row each in the sound table of MiniGTools.cpp).
enum EFFECT_MUSIC {
    EFFECT_CAT_MIAO = 0,
    EFFECT_COIN1 = 1,
    EFFECT_COIN2 = 2,
    EFFECT_DECREASE_TIME = 3,
    EFFECT_INCREASE_TIME = 4,
    EFFECT_ESCAPE = 5,
    EFFECT_HIT1 = 6,
    EFFECT_HIT2 = 7,
    EFFECT_HIT3 = 8,
    EFFECT_HIT4 = 9,
    EFFECT_HIT_MOUSE = 10,
    EFFECT_ROPE = 11,
    EFFECT_BUTTON = 12, // the click of every button of the module
    EFFECT_COUNT_321 = 13,
    EFFECT_GO = 14,
    EFFECT_DAMAGE = 15,
    EFFECT_JUNK = 16,
    MUSIC_CAT_BG = 17,
    MUSIC_FISH_BG = 18,
    MUSIC_MOUSE_BG = 19,
    MUSIC_GAME_WIN = 20,
    MUSIC_GAME_OVER = 21,
    EFFECT_MUSIC_COUNT = 22,
};

// The mini-games' services: the hook table towards the salon (filled by the scene manager), the
// result hand-over, the module's sound table and a few animation and time helpers. An empty hook
// does nothing; an empty bool hook answers false (so without a sound hook the module is silent).
class MiniGTools {
  public:
    static MiniGTools* getInstance();

    std::function<bool()> soundEnabledHook;
    std::function<bool()> nativeAdLoadedHook;
    std::function<void(const stage::Rect&, int)> showNativeAdHook;
    std::function<void()> hideNativeAdHook;
    std::function<void()> showLoadingNativeAdHook;
    std::function<bool()> popAdLoadedHook;
    std::function<void()> pop1Hook;
    std::function<void()> pop2Hook;
    std::function<void()> pop2ConfirmHook;
    std::function<void()> normalPopHook;
    std::function<void()> hidePopHook;
    std::function<void()> showBannerHook;
    std::function<void()> hideBannerHook;
    std::function<bool()> rejectPopAndNativeHook;
    std::function<bool()> randomPopAvailableHook;
    std::function<void(int)> resultHook;

    bool isSoundEnabled();
    bool isNativeAdLoaded();
    void showNativeAd(stage::Node* node, int type);
    void hideNativeAd();
    void showLoadingNativeAd();
    bool isPopAdLoaded();
    void showPop1();
    void showPopAd(float delay);
    void showPop2();
    void showPop2AndConfirm();
    void showNormalPopAd();
    void hidePopAd();
    void showBannerAd();
    void hideBannerAd();
    bool isRejectPopAndNative();
    bool isShowRandomPopAvailable();

    void SetResultCallback(std::function<void(int)> callback);
    // Hands the result to the salon once: the hook is cleared before it runs, so a second report
    // without a new SetResultCallback says nothing.
    void reportResult(int result);
    // Leaves the module (0 left after playing, 1 passed, 2 left without playing): stops its
    // sounds, drops its sheets, reports the result and pops the module's scene.
    // Only the first call after enterModule() leaves; a second one finds no module to pop.
    void returnGameMainScene(int result);
    // The module's scene has been pushed over the salon.
    void enterModule() { inModule_ = true; }
    bool isInModule() const { return inModule_; }

    // Sounds of the table above; nothing plays while sound is off. playEffect answers the effect's
    // handle (0 when nothing plays).
    unsigned playEffect(EFFECT_MUSIC id, bool loop = false);
    void playBgMusic(EFFECT_MUSIC id, bool loop = true);
    void stopEffect(unsigned handle);
    void stopBgMusic(bool releaseData = false);
    void stopAllSound();
    void preloadAllEffect();
    void unloadAllEffect();
    static const char* soundFile(EFFECT_MUSIC id);
    static bool isMusic(EFFECT_MUSIC id);

    // Registers "<prefix>01.png", "<prefix>02.png", ... (below count, up to the first missing
    // frame) as a once-played animation of 0.1 s a frame under name; nothing without a frame.
    static void addAnimation(const std::string& prefix, const std::string& name, int count);
    static void removeAnimation(const std::string& name);
    // 65 gives "1:05".
    static std::string intToTime(int seconds);
    // Disables the widget for half a second (against double taps).
    static void delayEnableWidget(stage::ui::Widget* widget);

    static stage::Vec2 toWorldPoint(stage::Node* node);
    static stage::Rect toWorldRect(stage::Node* node);

  private:
    bool inModule_ = false;
};

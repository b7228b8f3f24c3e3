#pragma once

#include "stage/base/Geometry.h"

#include <functional>

namespace stage {
class Node;
}

// The mini-games' services: the hook table towards the salon (filled by the scene manager) and
// the result hand-over. An empty hook does nothing; an empty bool hook answers false.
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
    // Hands the result to the salon (0 left after playing, 1 passed, 2 left without playing).
    void reportResult(int result);

    static stage::Vec2 toWorldPoint(stage::Node* node);
    static stage::Rect toWorldRect(stage::Node* node);
};

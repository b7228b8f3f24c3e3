#include "minigames/MiniGTools.h"

#include "stage/core/Node.h"

namespace {
template <typename F, typename... A> void call(const F& hook, A... args) {
    if (hook) hook(args...);
}
bool ask(const std::function<bool()>& hook) { return hook ? hook() : false; }
} // namespace

MiniGTools* MiniGTools::getInstance() {
    static MiniGTools* instance = new MiniGTools();
    return instance;
}

bool MiniGTools::isSoundEnabled() { return ask(soundEnabledHook); }
bool MiniGTools::isNativeAdLoaded() { return ask(nativeAdLoadedHook); }
void MiniGTools::showNativeAd(stage::Node* node, int type) {
    if (node) call(showNativeAdHook, toWorldRect(node), type);
}
void MiniGTools::hideNativeAd() { call(hideNativeAdHook); }
void MiniGTools::showLoadingNativeAd() { call(showLoadingNativeAdHook); }
bool MiniGTools::isPopAdLoaded() { return ask(popAdLoadedHook); }
void MiniGTools::showPop1() { call(pop1Hook); }
void MiniGTools::showPopAd(float) { call(pop1Hook); }
void MiniGTools::showPop2() { call(pop2Hook); }
void MiniGTools::showPop2AndConfirm() {
    call(pop2Hook);
    call(pop2ConfirmHook);
}
void MiniGTools::showNormalPopAd() { call(normalPopHook); }
void MiniGTools::hidePopAd() { call(hidePopHook); }
void MiniGTools::showBannerAd() { call(showBannerHook); }
void MiniGTools::hideBannerAd() { call(hideBannerHook); }
bool MiniGTools::isRejectPopAndNative() { return ask(rejectPopAndNativeHook); }
bool MiniGTools::isShowRandomPopAvailable() { return ask(randomPopAvailableHook); }

void MiniGTools::SetResultCallback(std::function<void(int)> callback) { resultHook = std::move(callback); }
void MiniGTools::reportResult(int result) { call(resultHook, result); }

stage::Vec2 MiniGTools::toWorldPoint(stage::Node* node) {
    if (!node) return stage::Vec2::ZERO;
    stage::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

stage::Rect MiniGTools::toWorldRect(stage::Node* node) {
    if (!node) return stage::Rect::ZERO;
    stage::Rect box = node->getBoundingBox();
    if (stage::Node* parent = node->getParent()) box.origin = parent->convertToWorldSpace(box.origin);
    return box;
}

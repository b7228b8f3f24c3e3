/*
 * Carries an advert card from loading to closing. A derived card first calls loadCard, then hands
 * the returned centre to openCard, which makes room for a native advert and shows it after a short
 * delay. The nativeAdShown flag decides whether the host must be told to hide the advert, and
 * closing lets the close animation start once.
 */
#include "GUI/Form/AdvertCard.h"

#include "GUI/Form/FormLayout.h"
#include "platform/NoxSDK.h"
#include "toolkit/GTools.h"

using namespace stage;

namespace {

constexpr int NATIVE_KIND = 1;

} // namespace

AdvertCard::~AdvertCard() {
    // The host draws the advert from a rectangle, not as a child node, so removing the card would
    // not take it away.
    if (nativeAdShown) NoxSDK::hideNativeAd();
}

Node* AdvertCard::loadCard(const char* layout) {
    root = formlayout::load(layout);
    if (!root) return nullptr;
    addChild(root);
    formlayout::scaleSize(formlayout::child(root, "Panel_Game"));
    return formlayout::child(root, "Img_Center");
}

void AdvertCard::openCard(Node* centre) {
    GTools::getInstance()->layoutCenter(centre);
    showFormAction(root, "Panel_Game", "Img_Center", 1);
    if (!centre || !NoxSDK::isNativeWithNgs() || !NoxSDK::haveNativeAd()) return;
    if (Node* up = formlayout::child(centre, "Panel_Up")) {
        up->setPositionY(175);
        up->setScale(0.8f);
    }
    if (Node* down = formlayout::child(centre, "Panel_Down")) down->setPositionY(-280);
    nativeAdShown = true;
    // The rectangle is measured when the 0.1 seconds are over, so it follows where the panel
    // stands at that time.
    delayExecute(this, 0.1f, [this] {
        if (Node* content = root->findChildByName("Panel_Content"))
            NoxSDK::showNativeWithRect(GTools::getInstance()->toWorldRect(content), NATIVE_KIND);
    });
}

void AdvertCard::hideNativeAd() {
    if (!nativeAdShown) return;
    nativeAdShown = false;
    NoxSDK::hideNativeAd();
}

void AdvertCard::closeForm(Node*) {
    // The flag is not reset here, so a second tap during the close animation does nothing.
    if (closing) return;
    closing = true;
    closeFormAction(root, true, "Panel_Game", "Img_Center");
}

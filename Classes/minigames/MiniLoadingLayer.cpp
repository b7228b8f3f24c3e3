/*
 * Shows a loading layout, with a native advert when one is ready, then replaces the scene with the
 * one MiniGame makes. Building happens on the first onEnter(), which starts two timers: a
 * repeating one for the dots and a single one that ends the screen.
 */
#include "minigames/MiniLoadingLayer.h"

#include "minigames/MiniGTools.h"
#include "minigames/MiniGame.h"
#include "stage/core/Director.h"
#include "stage/ui/LayoutReader.h"

#include <string>

using namespace stage;

namespace {
constexpr float DOT_SECONDS = 0.2f;
constexpr float LOADING_SECONDS = 3.0f;
} // namespace

MiniLoadingLayer* MiniLoadingLayer::create() {
    auto* layer = new MiniLoadingLayer();
    layer->autorelease();
    return layer;
}

void MiniLoadingLayer::onEnter() {
    MiniLayer::onEnter();
    if (built_) return;
    // Set before the layout is read, so a failed load is not tried again on a later entry; that
    // path also returns before either timer starts.
    built_ = true;
    Node* root = ui::LayoutReader::createNode(folder_ + "Mini_UI_Loading.json");
    if (!root) {
        MiniGame::leaveForMissingLayout(this);
        return;
    }
    addChild(root);
    const Size win = Director::getInstance()->getWinSize();
    minilayout::stretchToWindow(root->findChildByName("Image_Bg"));
    MiniGTools* tools = MiniGTools::getInstance();
    Node* loading = root->findChildByName("Image_Loading");
    if (tools->isNativeAdLoaded()) {
        if (loading) loading->setPosition(win.width / 2, win.height / 4);
        tools->showLoadingNativeAd();
    } else if (loading) {
        loading->setPosition(win.width / 2, win.height / 2);
    }
    for (int i = 0; i < 3; ++i) {
        dots_[i] = root->findChildByName("Image_Loading_Dot" + std::to_string(i + 1));
        if (dots_[i]) dots_[i]->setVisible(false);
    }
    schedule([this](float) { tickDots(); }, DOT_SECONDS, "MINI_LOADING_DOTS");
    scheduleOnce(
        [this](float) {
            unschedule("MINI_LOADING_DOTS");
            MiniGTools::getInstance()->hideNativeAd();
            Director::getInstance()->replaceScene(MiniGame::createScene());
        },
        LOADING_SECONDS, "MINI_LOADING_DONE");
}

void MiniLoadingLayer::tickDots() {
    ++counter_;
    // The fourth step shows none: counter_ 3 lights all the dots, 4 gives 0 and hides them, 5
    // lights the first.
    const int shown = counter_ % 4;
    for (int i = 0; i < 3; ++i)
        if (dots_[i]) dots_[i]->setVisible(i < shown);
}

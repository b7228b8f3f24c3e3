#include "GUI/Form/Rate.h"
#include "GUI/Form/MessageBox.h"
#include "stage/ui/Text.h"

#include "GUI/Form/FormLayout.h"
#include "platform/NoxSDK.h"
#include "sound/SoundManage.h"
#include "sound/SoundMapping.h"
#include "stage/core/Node.h"
#include "stage/ui/Widget.h"
#include "toolkit/GTools.h"
#include "toolkit/NoxActions.h"

#include <functional>

using namespace stage;

namespace {

constexpr int NATIVE_KIND = 1;

void onButton(ui::Widget* widget, std::function<void()> action) {
    if (!widget) return;
    widget->setTouchEnabled(true);
    widget->addTouchEventListener([widget, action](Ref*, ui::TouchEventType type) {
        if (type == ui::TouchEventType::BEGAN) {
            SoundManage::getInstance()->playSound(SOUND_EFFECT_DIANJI);
            nox::NoxActions::ButtonAction(widget);
        } else if (type == ui::TouchEventType::ENDED) {
            widget->setScale(1);
            action();
        }
    });
}

} // namespace

Rate::Rate() : Form(WID_RATE) {}

Rate::~Rate() {
    if (nativeAdShown) NoxSDK::hideNativeAd();
}

bool Rate::init() {
    if (!Form::init()) return false;
    createUI();
    return root != nullptr;
}

void Rate::createUI() {
    root = formlayout::load("imgs/xinzeng/Rate.csb");
    if (!root) return;
    addChild(root);
    formlayout::scaleSize(formlayout::child(root, "Panel_Game"));
    Node* centre = formlayout::child(root, "Img_Center");
    // One layout for both languages: the question comes from the message table.
    if (auto* title = dynamic_cast<ui::Text*>(centre ? centre->findChildByName("Text_title") : nullptr))
        title->setString(getMessageStringID("Item20"));
    GTools::getInstance()->layoutCenter(centre);
    showFormAction(root, "Panel_Game", "Img_Center", 1);

    if (centre && NoxSDK::isNativeWithNgs() && NoxSDK::haveNativeAd()) {
        if (Node* up = formlayout::child(centre, "Panel_Up")) {
            up->setPositionY(175);
            up->setScale(0.8f);
        }
        if (Node* down = formlayout::child(centre, "Panel_Down")) down->setPositionY(-280);
        nativeAdShown = true;
        delayExecute(this, 0.1f, [this] {
            if (Node* content = root->findChildByName("Panel_Content"))
                NoxSDK::showNativeWithRect(GTools::getInstance()->toWorldRect(content), NATIVE_KIND);
        });
    }

    ui::Widget* close = formlayout::widget(root, "Btn_Close");
    onButton(close, [this] { delayExecute(this, 0.2f, [this] { onClose(); }); });
    ui::Widget* get = formlayout::widget(root, "Img_Get");
    onButton(get, [this, get] {
        delayEnableWidget(get, 0.5f);
        onGet();
    });
}

void Rate::hideNativeAd() {
    if (!nativeAdShown) return;
    nativeAdShown = false;
    NoxSDK::hideNativeAd();
}

void Rate::onClose() {
    hideNativeAd();
    closeForm(nullptr);
}

void Rate::onGet() {
    hideNativeAd();
    delayExecute(this, 0.1f, [] { NoxSDK::comment(); });
    delayExecute(this, 2.0f, [this] { closeForm(nullptr); });
}

void Rate::closeForm(Node*) {
    if (closing) return;
    closing = true;
    closeFormAction(root, true, "Panel_Game", "Img_Center");
}

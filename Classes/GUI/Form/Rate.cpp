/*
 * Shows a card that leads to the platform's rating prompt and then closes itself. init relies on
 * createUI leaving root null when the layout cannot be loaded, and reports that as failure. Both
 * buttons end in closeForm, and both hide the native advert before it.
 */
#include "GUI/Form/Rate.h"
#include "GUI/Form/MessageBox.h"
#include "stage/ui/Text.h"

#include "GUI/Form/FormLayout.h"
#include "platform/NoxSDK.h"
#include "stage/core/Node.h"
#include "stage/ui/Widget.h"

using namespace stage;

Rate::Rate() : AdvertCard(WID_RATE) {}

bool Rate::init() {
    if (!Form::init()) return false;
    createUI();
    return root != nullptr;
}

void Rate::createUI() {
    Node* centre = loadCard("imgs/xinzeng/Rate.csb");
    if (!root) return;
    // One layout for both languages: the question comes from the message table.
    if (auto* title = dynamic_cast<ui::Text*>(centre ? centre->findChildByName("Text_title") : nullptr))
        title->setString(getMessageStringID("Item20"));
    openCard(centre);

    ui::Widget* close = formlayout::widget(root, "Btn_Close");
    addBounceButton(close, [this] { delayExecute(this, 0.2f, [this] { onClose(); }); });
    ui::Widget* get = formlayout::widget(root, "Img_Get");
    addBounceButton(get, [this, get] {
        delayEnableWidget(get, 0.5f);
        onGet();
    });
}

void Rate::onClose() {
    hideNativeAd();
    closeForm(nullptr);
}

void Rate::onGet() {
    hideNativeAd();
    delayExecute(this, 0.1f, [] { NoxSDK::comment(); });
    // Both delays start at the same tap, so the form closes 1.9 seconds after the rating request
    // was made.
    delayExecute(this, 2.0f, [this] { closeForm(nullptr); });
}

/*
 * Shows a text box in the player's language and reports the chosen button through the handler.
 * DialogBase::init() loads the layout, decides from the text and the player's dialog flags whether
 * the extra picture, caption and number row is visible, and finds the card and buttons. Each
 * subclass calls it first, then hides what it does not use, places the rest and attaches the touch
 * listeners. Every button ends in closeBox(), which shrinks the box away and removes it.
 */
#include "GUI/Form/DialogBase.h"
#include "GUI/Form/MessageBox.h"

#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/FormLayout.h"
#include "platform/NoxSDK.h"
#include "shell/Metrics.h"
#include "shell/SceneManager.h"
#include "sound/SoundManage.h"
#include "sound/SoundMapping.h"
#include "stage/ui/Button.h"
#include "stage/ui/Text.h"
#include "stage/ui/TextAtlas.h"
#include "toolkit/GTools.h"
#include "toolkit/NoxActions.h"

using namespace stage;

namespace {
void show(Node* node, bool visible) {
    if (node) node->setVisible(visible);
}
} // namespace

DialogBase::DialogBase(const MessageBoxArg& arg)
    : Form(WID_MESSAGE_BOX), text(arg.text), handler(arg.handler) {}

bool DialogBase::init() {
    if (!Form::init()) return false;
    Player* player = EntityMgr::getInstance()->getPlayer();
    bool chinese = player && player->languageFlag == 1;
    root = formlayout::load(chinese ? "messagebox_CH.csb" : "messagebox.csb");
    if (!root) return false;
    addChild(root);
    formlayout::scaleSize(formlayout::child(root, "Panel_geceng"));
    auto* label = dynamic_cast<ui::Text*>(formlayout::child(root, "Text_text"));
    if (label) label->setString(text);

    Node* rowPicture = formlayout::child(root, "Image_10");
    Node* rowText = formlayout::child(root, "Text_1");
    auto* rowNumber = dynamic_cast<ui::TextAtlas*>(formlayout::child(root, "AtlasLabel_1"));
    // The picture, caption and number form one row and are shown or hidden together.
    auto showRow = [&](bool visible) {
        show(rowPicture, visible);
        show(rowText, visible);
        show(rowNumber, visible);
    };
    if (text == "Rewards") {
        show(label, false);
        showRow(true);
    } else {
        showRow(false);
    }
    // With a player, the flags decide the row whatever the text was: it stays visible only if
    // flags[0] and flags[1] are both set and none of the later checks hides it. The order matters,
    // because the last showRow call wins.
    if (player) {
        auto& flags = player->dialogFlags;
        if (!flags[0]) {
            showRow(false);
        } else if (flags[1]) {
            // The redo's price: captioned as a cost, not as a reward.
            showRow(true);
            if (rowNumber) rowNumber->setString("100");
            if (auto* caption = dynamic_cast<ui::Text*>(rowText))
                caption->setString(getMessageStringID("Item19"));
        } else {
            showRow(false);
        }
        if (SceneManager::getInstance()->getRequestedStatus() == ESCENE_SELECT) showRow(false);
        // Flags 2, 3 and 5 work once: they hide the row for this box and are cleared here, so the
        // next box is unaffected. Flags 0 and 1 are only read.
        if (flags[2] || flags[3]) {
            showRow(false);
            flags[2] = flags[3] = false;
        }
        if (flags[5]) {
            showRow(false);
            flags[5] = false;
        }
    }
    background = formlayout::child(root, "Image_bg");
    okButton = dynamic_cast<ui::Button*>(formlayout::child(root, "Button_ok"));
    yesButton = dynamic_cast<ui::Button*>(formlayout::child(root, "Button_yes"));
    noButton = dynamic_cast<ui::Button*>(formlayout::child(root, "Button_no"));
    return true;
}

// The buttons are disabled before any animation starts, so a second tap during the shrink cannot
// call the handler again.
void DialogBase::closeBox(std::function<void()> after) {
    for (ui::Button* button : {okButton, yesButton, noButton})
        if (button) button->setEnabled(false);
    for (ui::Button* button : {okButton, yesButton, noButton})
        if (button && button->isVisible()) nox::NoxActions::BulgeNodeReverse(button, 0, 1);
    // `after` may itself take the box off its parent, so the extra reference keeps it alive until
    // the removal below is done. The release may destroy the box and must stay the last step.
    auto finish = [this, after] {
        retain();
        if (after) after();
        removeFromParentAndCleanup(true);
        release();
    };
    // Without a background there is no animation to wait for, and the box is removed before
    // closeBox() returns.
    if (background)
        nox::NoxActions::BulgeNodeReverse(background, 0, 1, finish);
    else
        finish();
}

// With the card at 516 and an offset of -130 the button lands at 386. The card must already be in
// its final place when this is called.
void DialogBase::keepWithCard(Node* button, float layoutOffsetY) const {
    if (button && background) button->setPositionY(background->getPositionY() + layoutOffsetY);
}

namespace {
// The OK card and the Yes button sit this much lower than in the shared layout.
constexpr float ONE_BUTTON_DROP = 170;

float layoutY(Node* node) {
    return node ? node->getPositionY() : 0;
}
} // namespace

bool Dialog_OK::init() {
    if (!DialogBase::init()) return false;
    setKeyboardEnabled(false);
    // The offset is measured before scalePosition changes either node. With the button at 300 and
    // the card at 600 it is 300 - (600 - 170) = -130, the distance from the lowered card. If
    // scaling then puts the card at 720 and NOX_SCALE_Y is 1.2, the card drops by 204 to 516 and
    // the button follows to 386.
    const float okBelowCard = layoutY(okButton) - (layoutY(background) - ONE_BUTTON_DROP);
    formlayout::scalePosition(okButton);
    formlayout::scalePosition(background);
    show(yesButton, false);
    show(noButton, false);
    show(formlayout::child(root, "Panel_1"), false);
    SoundManage::getInstance()->playSound(SOUND_EFFECT_KUANGTANCHU);
    // The card's position is already scaled: only the step is (scaling it again would throw the
    // card off a tall screen), and the button stays with it.
    if (background) background->setPositionY(background->getPositionY() - ONE_BUTTON_DROP * NOX_SCALE_Y);
    keepWithCard(okButton, okBelowCard);
    nox::NoxActions::BulgeNode(background, 0, 1);
    nox::NoxActions::BulgeNode(okButton, 0, 1);
    if (okButton)
        okButton->addTouchEventListener([this](Ref*, ui::TouchEventType type) {
            if (type != ui::TouchEventType::ENDED) return;
            SoundManage::getInstance()->playSound(SOUND_EFFECT_DIANJI);
            // The handler runs first, with the box still on screen; the null function then leaves
            // closeBox() only the shrinking and removal.
            handler.call(MBCLICK_OK);
            closeBox(nullptr);
        });
    return true;
}

bool Dialog_YesNo::init() {
    if (!DialogBase::init()) return false;
    // Only Yes is lowered by the drop; No keeps its layout offset. With the card at 600, Yes at
    // 470 and No at 300, both offsets come to -300 and the buttons share a row.
    const float yesBelowCard = layoutY(yesButton) - ONE_BUTTON_DROP - layoutY(background);
    const float noBelowCard = layoutY(noButton) - layoutY(background);
    formlayout::scalePosition(yesButton);
    formlayout::scalePosition(noButton);
    formlayout::scalePosition(background);
    show(okButton, false);
    Node* panel = formlayout::child(root, "Panel_1");
    show(panel, false);
    nox::NoxActions::BulgeNode(yesButton, 0, 1);
    nox::NoxActions::BulgeNode(noButton, 0, 1);
    // Every node used below must exist, otherwise the plain placement in the else branch applies.
    // The panel itself stays hidden and serves only to mark the advert's rectangle.
    if (NoxSDK::haveNativeAd() && NoxSDK::IsNativeWithPop() && background && panel && yesButton && noButton) {
        // Laid out above a native advert slot.
        Size bg = background->getContentSize();
        // Worked from top to bottom: with a visible height of 1280, a card 400 high and a Yes
        // button 80 high, the card goes to 640 + 160 + 80 = 880. A panel 300 high then goes to 880
        // - 200 - 300 + 10 = 390, and with No also 80 high both buttons go to 350.
        background->setPositionY(visibleSize.height / 2 + 0.4f * bg.height +
                                 yesButton->getContentSize().height);
        float panelY = background->getPositionY() - bg.height / 2 - panel->getContentSize().height + 10;
        panel->setPositionY(panelY);
        float buttonY = panelY - noButton->getContentSize().height / 2;
        yesButton->setPositionY(buttonY);
        noButton->setPositionY(buttonY);
        // The advert call gets world coordinates, so the panel's corner is converted, and only
        // after the panel has been moved.
        Vec2 origin = panel->convertToWorldSpace(Vec2());
        GTools::getInstance()->showNativeWithRect(Rect(origin, panel->getContentSize()), false);
    } else {
        keepWithCard(yesButton, yesBelowCard);
        keepWithCard(noButton, noBelowCard);
    }
    if (yesButton)
        yesButton->addTouchEventListener([this](Ref*, ui::TouchEventType type) {
            if (type != ui::TouchEventType::ENDED) return;
            SoundManage::getInstance()->playSound(SOUND_EFFECT_DIANJI);
            // Unlike No and OK, Yes calls the handler after the shrink and just before removal, so
            // whatever it opens does not appear over a closing box.
            closeBox([this] { handler.call(MBCLICK_YES); });
        });
    if (noButton)
        noButton->addTouchEventListener([this](Ref*, ui::TouchEventType type) {
            if (type != ui::TouchEventType::ENDED) return;
            SoundManage::getInstance()->playSound(SOUND_EFFECT_DIANJI);
            handler.call(MBCLICK_NO);
            closeBox(nullptr);
        });
    return true;
}

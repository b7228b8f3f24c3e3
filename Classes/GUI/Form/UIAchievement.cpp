/*
 * Shows the player's coin total above a scrolling list. init() prepares the layout and passes the
 * current coins to setTotalSum(); closing announces the total to observers, calls showPopAD() and
 * removes the form.
 */
#include "GUI/Form/UIAchievement.h"

#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/FormLayout.h"
#include "sound/SoundManage.h"
#include "sound/SoundMapping.h"
#include "stage/base/StringRef.h"
#include "stage/core/NotificationCenter.h"
#include "stage/ui/ScrollView.h"
#include "stage/ui/TextAtlas.h"
#include "toolkit/Notifications.h"
#include "toolkit/NoxActions.h"

using namespace stage;

namespace {
// First argument of the showPopAD() call made on closing.
constexpr float POP_AD_DELAY = 0.5f;

// Reads as 0 when there is no player.
int coinTotal() {
    Player* p = EntityMgr::getInstance()->getPlayer();
    return p ? p->getCurrGold() : 0;
}
} // namespace

bool UIAchievement::init() {
    if (!Form::init()) return false;
    setKeyboardEnabled(false);
    root = formlayout::load("Achievement.csb");
    if (!root) return false;
    addChild(root, 1);
    formlayout::scalePositionAndSize(formlayout::child(root, "Panel_geceng"));
    if (Node* bg = formlayout::child(root, "Image_bg")) {
        bg->setVisible(false);
        formlayout::scalePosition(bg);
    }
    Node* title = formlayout::child(root, "biaoti");
    formlayout::scalePosition(title);
    if (Node* back = formlayout::child(title, "Image_2")) back->setLocalZOrder(-1);

    if (ui::Widget* close = formlayout::widget(root, "Image_close")) {
        formlayout::scalePosition(close);
        close->setTouchEnabled(true);
        close->addTouchEventListener([this](Ref*, ui::TouchEventType type) {
            if (type == ui::TouchEventType::ENDED) onCloseButtonCallback();
        });
    }
    // Must be set before setTotalSum(), which looks up its label and plus sign in this panel.
    goldPanel = formlayout::child(root, "Image_gold_bg");
    formlayout::scalePosition(goldPanel);
    setTotalSum(coinTotal());

    if (auto* list = dynamic_cast<ui::ScrollView*>(formlayout::child(title, "ScrollView_cheng"))) {
        list->setScrollBarEnabled(false);
        list->setBounceEnabled(false);
    }
    nox::NoxActions::BulgeNode(title, 0, 1);
    return true;
}

// 99999 shows as it is with no plus; 100000 and above show 99999 with the plus.
void UIAchievement::setTotalSum(int coins) {
    const bool capped = coins >= SHOWN_CAP;
    if (auto* value = dynamic_cast<ui::TextAtlas*>(formlayout::child(goldPanel, "AtlasLabel_value")))
        value->setString(capped ? "99999" : std::to_string(coins));
    if (Node* plus = formlayout::child(goldPanel, "Image_plus")) plus->setVisible(capped);
}

// The flag keeps a second tap from posting and removing again.
void UIAchievement::onCloseButtonCallback() {
    if (closing) return;
    closing = true;
    SoundManage::getInstance()->playSound(SOUND_EFFECT_DIANJI);
    NotificationCenter::getInstance()->postNotification(notify::TOTAL_GLOB, IntRef::create(coinTotal()));
    showPopAD(POP_AD_DELAY, false);
    // Keeps the form alive through its own removal, until release().
    retain();
    removeFromParentAndCleanup(true);
    release();
}

/*
 * Offers one sub-menu entry for coins or for a watched video, showing its icon, its price and the
 * name of the tool it belongs to. The coin button checks the player's gold, posts the purchase
 * with the entry's id and removes the form. The video button shrinks the panel and opens the video
 * popup on top; from then on notifications drive the form, IMAGE removing it and OPEN_IMAGE
 * bringing the panel back.
 */
#include "GUI/Form/DialogImageFrom.h"

#include "Entity/EntityMgr.h"
#include "Entity/Item.h"
#include "Entity/ItemSubMenu.h"
#include "Entity/Player.h"
#include "GUI/Form/DialogSupport.h"
#include "GUI/Form/FormLayout.h"
#include "GUI/Form/MessageBox.h"
#include "GUI/Form/UIFactory.h"
#include "sound/SoundManage.h"
#include "sound/SoundMapping.h"
#include "stage/base/StringRef.h"
#include "stage/core/Action.h"
#include "stage/core/NotificationCenter.h"
#include "stage/ui/ImageView.h"
#include "stage/ui/Text.h"
#include "stage/ui/TextAtlas.h"
#include "toolkit/Notifications.h"
#include "toolkit/NoxActions.h"

using namespace stage;

// Both observers capture `this`, so the destructor has to unregister them, or a later notification
// would reach a destroyed form.
DialogImageFrom::DialogImageFrom(int id) : Form(WID_DIALOG_IMAGE), subMenuId(id) {
    auto* center = NotificationCenter::getInstance();
    // Removal may drop the last outside reference while this callback is still running; the extra
    // one delays destruction until the final release.
    center->addObserver(this, notify::IMAGE, [this](Ref*) {
        retain();
        removeFromParentAndCleanup(true);
        release();
    });
    center->addObserver(this, notify::OPEN_IMAGE, [this](Ref*) {
        SoundManage::getInstance()->playSound(SOUND_EFFECT_KUANGTANCHU);
        nox::NoxActions::BulgeNode(panel, 0, 1);
    });
}

DialogImageFrom::~DialogImageFrom() {
    NotificationCenter::getInstance()->removeAllObservers(this);
}

bool DialogImageFrom::init() {
    if (!Form::init()) return false;
    root = dialogsupport::addDialogLayout(
        this, dialogsupport::chinese() ? "Dialog_image_CH.csb" : "Dialog_image.csb", "common_diban_1",
        &panel);
    if (!root) return false;
    if (Node* other = formlayout::child(root, "common_diban_Item")) other->setVisible(false);

    // Two lookups: the sub-menu entry gives the price and icon, and its Item_id leads to the tool
    // that gives the name. If either is missing, the name is left empty.
    const ItemSubMenu* entry = dialogsupport::subMenu(subMenuId);
    const Item* tool = entry ? dialogsupport::tool(entry->Item_id) : nullptr;
    if (auto* name = dynamic_cast<ui::Text*>(formlayout::child(root, "Text_1")))
        name->setString(tool ? dialogsupport::toolName(*tool) : "");
    // Kept in a member because onCoin() compares the player's gold with it later.
    price = entry ? entry->Price : 0;
    if (auto* label = dynamic_cast<ui::TextAtlas*>(formlayout::child(root, "AtlasLabel_1")))
        label->setString(std::to_string(price));
    if (auto* icon = dynamic_cast<ui::ImageView*>(formlayout::child(root, "Image_icon")); icon && entry)
        icon->loadTexture(entry->Icon);

    dialogsupport::onRelease(formlayout::widget(root, "Button_coin"), [this] { onCoin(); });
    ui::Widget* video = formlayout::widget(root, "Button_video");
    dialogsupport::onRelease(video, [this] { onVideo(); });
    // One pulse takes two seconds, up to 1.2 and back to 1.0, and repeats for as long as the
    // button exists.
    if (video)
        video->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(1.0f, 1.2f), ScaleTo::create(1.0f, 1.0f))));
    return true;
}

// Gold equal to the price is enough: 50 coins buy an entry priced 50. With less, the message is
// shown and the offer stays open. This method takes no gold itself; it only announces the
// purchase.
void DialogImageFrom::onCoin() {
    Player* player = EntityMgr::getInstance()->getPlayer();
    if (!player || player->getCurrGold() < price) {
        showMessageBoxID("Item3");
        return;
    }
    // An observer of the purchase may remove this form, so it is held until its own removal is
    // finished.
    retain();
    NotificationCenter::getInstance()->postNotification(notify::AFTER_BUY_ITEM_SUCCESS,
                                                        IntRef::create(subMenuId));
    removeFromParentAndCleanup(true);
    release();
}

void DialogImageFrom::onVideo() {
    // Until the video popup opens, the offer stays as it is.
    Form* video = UIFactory::getInstance()->showVideoForm(3, subMenuId);
    if (!video) return;
    // Only the panel is shrunk, not the form: the video popup becomes a child of the form and
    // would disappear with it.
    nox::NoxActions::BulgeNodeReverse(panel, 0, 1);
    addChild(video, 20);
}

/*
 * Shows the customer's current order on a card that differs by room: a hair picture, a makeup
 * picture or a dressed figure. init() fixes the room and loads the layout, then ChangebgFrom()
 * picks the drawing method. A reset asks the person layer for a new order, draws it through the
 * same ChangebgFrom() and then takes one reset item. The person layer's own wish bubble is hidden
 * while the card is open and comes back just before the form removes itself. The closing flag lets
 * the closing sequence start once, whichever touch asks for it.
 */
#include "GUI/Form/TaskForm.h"

#include "Entity/EntityMgr.h"
#include "Entity/Hair.h"
#include "Entity/HairData.h"
#include "Entity/Item.h"
#include "Entity/ItemSubMenu.h"
#include "Entity/Player.h"
#include "Entity/Role.h"
#include "Entity/RoleSpine.h"
#include "GUI/Form/FormLayout.h"
#include "GUI/Form/MessageBox.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/GameRoom.h"
#include "GUI/Game/PersonLayer.h"
#include "sound/SoundManage.h"
#include "sound/SoundMapping.h"
#include "stage/core/Action.h"
#include "stage/core/Log.h"
#include "stage/core/Sprite.h"
#include "stage/core/Touch.h"
#include "stage/skeleton/Skeleton.h"
#include "stage/skeleton/SkeletonAnimation.h"
#include "stage/ui/ImageView.h"
#include "stage/ui/TextAtlas.h"
#include "toolkit/NoxActions.h"

using namespace stage;

namespace {

// Scales for the order picture in the hair and makeup panels and for the figure in the dress
// panel; each room has its own value because the panels are filled separately.
constexpr float HAIR_ORDER_SCALE = 0.75f;
constexpr float MAKEUP_ORDER_SCALE = 0.85f;
constexpr float DRESS_FIGURE_SCALE = 0.5f;
// The lenses go on both eyes rather than on a picture of their own.
constexpr int LENS_TOOL = 26;
// Below this level a new hair order keeps to the first, simple wishes.
constexpr int SIMPLE_ORDER_LEVEL = 4;
// Tint for a disabled peek button: 127 of 255 in each channel, so about half brightness.
const Color3B PEEK_OFF(127, 127, 127);
// The dress room's peek works once this tool (the accessories) is open.
constexpr int PEEK_TOOL = 39;

// Looked up anew for each use instead of being stored, and null when that form is not found, so
// callers test the result.
PersonLayer* personLayer() {
    return UIManager::getInstance()->findForm<PersonLayer>(WID_PERSON);
}

// Puts a picture on a sprite or an image widget of a loaded layout.
void setPicture(Node* node, const std::string& file) {
    // A null node or one of another type matches neither cast and is left alone, so callers can
    // pass a lookup result directly.
    if (auto* sprite = dynamic_cast<Sprite*>(node))
        sprite->setTexture(file);
    else if (auto* image = dynamic_cast<ui::ImageView*>(node))
        image->loadTexture(file);
}

} // namespace

// Returns false before anything is added to the form if the player data or the layout cannot be
// had. The order of the later steps matters: the panels must be found before ChangebgFrom() fills
// them.
bool TaskForm::init() {
    if (!Form::init()) return false;
    setKeyboardEnabled(false);
    Player* p = player();
    // addhair() and addMakeup() use hairData and hairList without testing them, so the card is
    // refused here when either is missing.
    if (!p || !p->hairData || !p->hairList) return false;
    // Copied once, so drawing, reset and peek all work on the same room for as long as the card is
    // open.
    room = p->startRoom;
    root = formlayout::load("task.csb");
    if (!root) return false;
    addChild(root);
    formlayout::scaleSize(formlayout::child(root, "Panel_3"));
    card = formlayout::child(root, "Image_bg");
    hairPanel = formlayout::child(root, "Panel_1_0");
    makeupPanel = formlayout::child(root, "Panel_makeup");
    dressPanel = formlayout::child(root, "Panel_dress");
    for (Node* node : {card, hairPanel, makeupPanel})
        formlayout::scalePosition(node);

    // Found before showResetCount() runs, since the number label is looked up inside this button.
    resetButton = formlayout::widget(root, "Image_rest");
    if (resetButton) {
        resetButton->setTouchEnabled(true);
        resetButton->addTouchEventListener([this](Ref* s, ui::TouchEventType t) { onRestBtnClicked(s, t); });
    }
    if (Node* title = formlayout::child(root, "common_bg")) {
        const bool chinese = p->languageFlag == 1;
        if (Node* text = formlayout::child(title, "Text_CH")) text->setVisible(chinese);
        if (Node* text = formlayout::child(title, "Text")) text->setVisible(!chinese);
    }
    showResetCount();
    peekButton = formlayout::widget(root, "Image");
    if (peekButton) {
        peekButton->setTouchEnabled(true);
        peekButton->addTouchEventListener([this](Ref* s, ui::TouchEventType t) { onCloseBtnClicked(s, t); });
    }
    // This button stays hidden and disabled. The card is closed by a touch outside it, handled in
    // onTouchBeginListener().
    if (auto* close = formlayout::widget(root, "Button_close")) {
        close->setVisible(false);
        close->setEnabled(false);
        close->addTouchEventListener([this](Ref* s, ui::TouchEventType t) { onCloseButtonClicked(s, t); });
    }

    nox::NoxActions::BulgeNode(card, 0, 1);
    showPersonTaskButton(false);
    ChangebgFrom();

    // Peeking depends on the room. Makeup always disables it, hair disables it when no accessory
    // is wished, and dress ties it to the player's level: with an unlock level of 8, level 7 gets
    // a grey button and level 8 a working one. A missing tool record also counts as not usable.
    if (peekButton) {
        bool usable = true; // the hair room keeps the layout's state
        if (room == ERoom_Dress) {
            const Item* hat = p->itemList ? p->itemList->getItemByID(PEEK_TOOL) : nullptr;
            usable = hat && p->readRoleLevel() >= hat->UnlockLevel;
            peekButton->setColor(usable ? Color3B::WHITE : PEEK_OFF);
            peekButton->setEnabled(usable);
        } else if (!accessoryWished() || room == ERoom_Makeup) {
            peekButton->setColor(PEEK_OFF);
            peekButton->setEnabled(false);
        }
    }

    if (Node* touchPanel = formlayout::child(root, "Panel_touch"))
        listenToTouches(touchPanel,
                        [this](Touch* touch, Event* event) { return onTouchBeginListener(touch, event); });
    return true;
}

// A targetAccessory of -1 means the order has no accessory; missing player or hair data gives the
// same answer.
bool TaskForm::accessoryWished() const {
    Player* p = player();
    return p && p->hairData && p->hairData->targetAccessory != -1;
}

// Reads the stored number afresh, so it has to be called after a reset has saved the new count.
void TaskForm::showResetCount() {
    Player* p = player();
    if (auto* count = dynamic_cast<ui::TextAtlas*>(formlayout::child(resetButton, "AtlasLabel_1")))
        count->setString(std::to_string(p ? p->readResetItemSunm() : 0));
}

// Does nothing when the person layer, its root or the bubble is absent, so opening and closing the
// card do not depend on them.
void TaskForm::showPersonTaskButton(bool shown) {
    PersonLayer* person = personLayer();
    if (!person || !person->getRoot()) return;
    if (Node* bubble = person->getRoot()->findChildByName("Panel_task")) bubble->setVisible(shown);
}

// Replaces any earlier order picture, then refills hairSprites and accessory, which point into it.
// An unknown customer is logged and the picture keeps the layout's own face.
void TaskForm::loadOrderPicture(Node* panel, float scale) {
    if (!panel) return;
    if (order) order->removeFromParent();
    order = formlayout::load("person_task.csb");
    if (!order) return;
    order->setScale(scale);
    panel->addChild(order, 0, TAG_ORDER);
    Player* p = player();
    // Before the street has chosen a customer in this run, she is the stored one, as on the
    // street and in the chair.
    const int roleId = p->roleId != -1 ? p->roleId : p->readroleid();
    if (Role* role = p->roleList ? p->roleList->getRoleByID(roleId) : nullptr)
        setPicture(formlayout::child(order, "girl_1"), role->Body_up);
    else
        STAGE_LOG_WARN("Role.json: no customer %d", roleId);
    formlayout::scalePosition(formlayout::child(order, "Panel_1"));
    // The old pointers belong to the picture just removed. Filling in name order puts hair1 at
    // index 0, and addhair() and addMakeup() use that index as the section number.
    hairSprites.clear();
    for (int k = 1; k <= HairData::SECTIONS; ++k)
        if (auto* sprite = dynamic_cast<Sprite*>(formlayout::child(order, "hair" + std::to_string(k))))
            hairSprites.push_back(sprite);
    accessory = formlayout::child(order, "Image_tou");
}

// Draws the order for the current room, both on opening and after a reset, so each branch must
// cope with an order already being on show.
void TaskForm::ChangebgFrom() {
    switch (room) {
    case ERoom_Hair:
        // One loaded picture serves later hair orders too, because addhair() sets the textures,
        // colours and accessory visibility again.
        if (!order) loadOrderPicture(hairPanel, HAIR_ORDER_SCALE);
        addhair();
        break;
    case ERoom_Makeup:
        // A new order may wish for fewer pieces: the picture starts clean each time.
        loadOrderPicture(makeupPanel, MAKEUP_ORDER_SCALE);
        addMakeup();
        break;
    case ERoom_Dress:
        addDress();
        break;
    default:
        break;
    }
}

// Draws the customer's present hair, from gethairid() and readhair(), and lays the wished makeup
// over it. addhair() differs in that it draws the wished hair.
void TaskForm::addMakeup() {
    if (!order) return;
    Player* p = player();
    HairData* hair = p->hairData;
    if (Node* cape = formlayout::child(order, "shang_0")) cape->setVisible(false);
    for (size_t k = 0; k < hairSprites.size(); ++k) {
        const int section = static_cast<int>(k);
        if (Hair* record = p->hairList->gethairID(hair->gethairid(section)))
            hairSprites[k]->setTexture(record->Image);
        // A record too short to hold a colour entry falls back to colour 0 instead of reading past
        // its end.
        std::vector<int> current = hair->readhair(section);
        hairSprites[k]->setColor(HairData::hairColor(current.size() > HAIR_COLOR ? current[HAIR_COLOR] : 0));
    }
    // The two pools are read as pairs, a tool and its wished sub-item at the same index. With 4
    // tools and 3 sub-items just 3 pairs are drawn, which keeps both reads in range.
    const size_t n = std::min(p->vecitemPool.size(), p->vecitemsubPool.size());
    for (size_t e = 0; e < n; ++e) {
        STAGE_LOG_DEBUG("vecitemPool[%d]vecitemsubPool[%d]", p->vecitemPool[e], p->vecitemsubPool[e]);
        const ItemSubMenu* wished =
            p->itemSubMenuList ? p->itemSubMenuList->getItemSubMenuByID(p->vecitemsubPool[e]) : nullptr;
        if (!wished) {
            STAGE_LOG_WARN("ItemSubMenu.json: no entry %d", p->vecitemsubPool[e]);
            continue;
        }
        // Lenses have no picture node of their own number, so both eyes get the image and the
        // lookup below is skipped.
        if (p->vecitemPool[e] == LENS_TOOL) {
            for (const char* eye : {"makeup_eye_right", "makeup_eye_left"})
                setPicture(formlayout::child(order, eye), wished->Image);
            continue;
        }
        // The node name is built from the tool number: tool 30 would fill and show Image_30. A
        // tool with no such node is passed over.
        if (Node* picture = formlayout::child(order, "Image_" + std::to_string(p->vecitemPool[e]))) {
            setPicture(picture, wished->Image);
            picture->setVisible(true);
        }
    }
}

// The person layer builds the figure. Without that layer the method returns before removing the
// old figure, so the panel is not emptied.
void TaskForm::addDress() {
    if (!dressPanel) return;
    PersonLayer* person = personLayer();
    if (!person) return;
    // Redrawn whole after a reset: the new outfit may leave slots the old one covered.
    if (dressFigure) dressFigure->removeFromParent();
    // May be null; showDressAccessory() tests for that before it looks for slots.
    dressFigure = person->createWishFigure(dressPanel, DRESS_FIGURE_SCALE);
    if (dressFigure) dressFigure->setTag(TAG_ORDER);
}

// Goes from the wished sub-item of tool 39 through its SpineID list to RoleSpine records, whose
// BslotName names the slots on the figure. Alpha 0 hides a slot without removing it, so alpha 1
// brings it back.
void TaskForm::showDressAccessory(bool shown) {
    Player* p = player();
    if (!dressFigure || !p->roleSpineList || !p->itemSubMenuList) return;
    const size_t n = std::min(p->vecitemPool.size(), p->vecitemsubPool.size());
    for (size_t e = 0; e < n; ++e) {
        if (p->vecitemPool[e] != PEEK_TOOL) continue;
        const ItemSubMenu* wished = p->itemSubMenuList->getItemSubMenuByID(p->vecitemsubPool[e]);
        if (!wished) continue;
        for (int id : wished->SpineID)
            if (const RoleSpine* record = p->roleSpineList->getRoleSpineByID(id))
                if (Slot* slot = dressFigure->findSlot(record->BslotName)) slot->setAlpha(shown ? 1.f : 0.f);
    }
}

// Draws the wished hair from getbiaoid() and readBiaohair(), section by section. A section whose
// record is missing is logged and keeps the texture it had.
void TaskForm::addhair() {
    if (!order) return;
    Player* p = player();
    HairData* hair = p->hairData;
    if (Node* cape = formlayout::child(order, "shang")) cape->setVisible(false);
    for (size_t k = 0; k < hairSprites.size(); ++k) {
        const int section = static_cast<int>(k);
        STAGE_LOG_DEBUG("pPlayer->getHirData()->getRandHairID().at(%d)", hair->getbiaoid(section));
        Hair* record = p->hairList->gethairID(hair->getbiaoid(section));
        if (!record) {
            STAGE_LOG_WARN("Hair.json: no hair %d", hair->getbiaoid(section));
            continue;
        }
        hairSprites[k]->setTexture(record->Image);
        std::vector<int> wished = hair->readBiaohair(section);
        hairSprites[k]->setColor(HairData::hairColor(wished.size() > HAIR_COLOR ? wished[HAIR_COLOR] : 0));
    }
    if (!accessory) return;
    // Hidden first, so an order without an accessory, or with an unknown one, does not show the
    // piece of the previous order.
    accessory->setVisible(false);
    if (!accessoryWished()) return;
    ItemSubMenu* wished =
        p->itemSubMenuList ? p->itemSubMenuList->getItemSubMenuByID(hair->targetAccessory) : nullptr;
    if (!wished) {
        STAGE_LOG_WARN("ItemSubMenu.json: no entry %d", hair->targetAccessory);
        return;
    }
    setPicture(accessory, wished->Image);
    accessory->setVisible(true);
}

// Spends one reset item for a new order. The item is taken after the order has been made and
// drawn, so the early returns for no items, no person layer or another room cost nothing.
void TaskForm::onRestBtnClicked(Ref* sender, ui::TouchEventType type) {
    bounceButton(sender, type, [this] {
        Player* p = player();
        const int items = p->readResetItemSunm();
        if (items <= 0) {
            showMessageBoxID("Item12");
            return;
        }
        // The new order is the customer's: without her in the chair there is nothing to change.
        PersonLayer* person = personLayer();
        if (!person) return;
        switch (room) {
        case ERoom_Hair:
            // Level 3 still gets the simple order; from level 4 on the general one is drawn.
            if (p->readRoleLevel() < SIMPLE_ORDER_LEVEL)
                person->randomBiaoHairFirst();
            else
                person->randomBiaoHairData();
            person->addHairMonsterstask();
            break;
        case ERoom_Makeup:
            person->AssignmentSystem();
            person->addMakeupMonsterstask();
            break;
        case ERoom_Dress:
            person->AssignmentSystem();
            person->addDressMonsterstask();
            break;
        default:
            return;
        }
        // Redraws from the player data the person layer has just changed, so it must follow the
        // switch. With 3 items left, 2 are then saved and shown.
        ChangebgFrom();
        p->saveResetItemSunm(items - 1);
        showResetCount();
        // The bubble was redrawn with the new order; it stays hidden while the card is open.
        showPersonTaskButton(false);
    });
}

// Handles the peek button and does not close the card. Pressing hides the wished accessory and
// letting go shows it again.
void TaskForm::onCloseBtnClicked(Ref* sender, ui::TouchEventType type) {
    switch (type) {
    case ui::TouchEventType::BEGAN:
        SoundManage::getInstance()->playSound(SOUND_EFFECT_DIANJI);
        nox::NoxActions::ButtonAction(dynamic_cast<Node*>(sender));
        // The press itself must hide the accessory, without waiting for the finger to move.
        [[fallthrough]];
    case ui::TouchEventType::MOVED:
        if (room == ERoom_Dress)
            showDressAccessory(false);
        else if (accessory)
            accessory->setVisible(false);
        break;
    case ui::TouchEventType::ENDED:
    // CANCELED is treated like ENDED, since otherwise a touch that is broken off would leave the
    // accessory hidden and the button scaled.
    case ui::TouchEventType::CANCELED:
        if (auto* node = dynamic_cast<Node*>(sender)) node->setScale(1);
        if (room == ERoom_Dress)
            showDressAccessory(true);
        else if (accessory)
            accessory->setVisible(accessoryWished());
        break;
    }
}

// Closes the card on a touch outside it and returns false on every path.
bool TaskForm::onTouchBeginListener(Touch* touch, Event*) {
    if (closing || !card) return false;
    const Size& size = card->getContentSize();
    // The touch is brought into the card's own space to compare it with the content size. The
    // edges count as inside: on a card 600 wide, x = 600 keeps it open and x = 601 closes it.
    const Vec2 local = card->convertToNodeSpace(touch->getLocation());
    const bool inside = local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
    if (!inside) onCloseButtonCallback();
    return false;
}

void TaskForm::onCloseButtonClicked(Ref*, ui::TouchEventType type) {
    if (type == ui::TouchEventType::ENDED) onCloseButtonCallback();
}

// Shrinks the card for half a second and then removes the form. Further calls return at the flag,
// so the sound, the animation and the removal happen once.
void TaskForm::onCloseButtonCallback() {
    if (closing) return;
    closing = true;
    SoundManage::getInstance()->playSound(SOUND_EFFECT_DIANJI);
    auto finish = [this] {
        showPersonTaskButton(true);
        // Removal may drop the last reference while this function is still running; the extra one
        // keeps the form alive until release().
        retain();
        removeFromParentAndCleanup(true);
        release();
    };
    if (!card) {
        finish();
        return;
    }
    // Any action still running on the card is stopped, so it cannot work against the closing
    // scale.
    card->stopAllActions();
    card->runAction(
        Sequence::create(EaseBackIn::create(ScaleTo::create(0.5f, 0.2f)), CallFunc::create(finish)));
}

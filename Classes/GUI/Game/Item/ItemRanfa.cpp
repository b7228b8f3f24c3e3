/*
 * The dye acts on release: hits during the drag only mark the state, while the base class tracks
 * the section under the tool. Lifting over hair locks the panel and runs the stroke, whose end
 * applies the picked colour and unlocks the panel. Lifting elsewhere just sends the tool home.
 */
#include "GUI/Game/Item/ItemRanfa.h"

#include "Entity/EntityMgr.h"
#include "Entity/ItemSubMenu.h"
#include "Entity/Player.h"
#include "GUI/Game/Monster/MonsterBase.h"
#include "GUI/Game/PersonLayer.h"
#include "stage/core/Log.h"
#include "stage/core/Sprite.h"
#include "stage/ui/ImageView.h"

using namespace stage;

bool ItemRanfa::init() {
    if (!ItemBase::init()) return false;
    listenForHitEnd();
    return true;
}

bool ItemRanfa::onTriggerMonster() {
    toolState_ = EItemTool_Hitting;
    return true;
}

void ItemRanfa::TouchEnd() {
    if (!onHair_) {
        onItemRelease();
        flyHome();
        toolState_ = EItemTool_Idle;
        return;
    }
    onItemHit();
    setPanelEnabled(false);
    runHairStroke(hairTarget_, [this] { OnRlease(); });
}

void ItemRanfa::OnRlease() {
    if (getUse() == EItemUse_Using) setUse(EItemUse_Done);
    // The pulse must end before the new colour is applied, or its next tint would overwrite it.
    if (hitHairSprite_) hitHairSprite_->stopAllActions();
    if (PersonLayer* customer = person()) customer->applyHairTool(id_, dyeVariant_);
    onItemRelease();
    onHair_ = false;
    flyHome();
    toolState_ = EItemTool_Idle;
    onMReturnSatatus();
    setPanelEnabled(true);
    // Forgetting the section lets checkAction start a fresh pulse when the same one is touched
    // again.
    hitHairSprite_.reset();
}

void ItemRanfa::RefreshItemAndMonsterImage(int variant) {
    // Stored before the lookup, so the pick is kept even when the menu has no such entry; OnRlease
    // applies it later.
    dyeVariant_ = variant;
    currentVariant_ = variant;
    Player* p = player();
    const ItemSubMenu* entry = p->itemSubMenuList ? p->itemSubMenuList->getItemSubMenuByID(variant) : nullptr;
    if (!entry) {
        STAGE_LOG_WARN("ItemSubMenu.json: no dye %d", variant);
        return;
    }
    const bool picture = entry->ItemImage != "NA";
    if (picture)
        if (auto* bowl = dynamic_cast<ui::ImageView*>(icon_.get())) bowl->loadTexture(entry->ItemImage);
    for (auto& problem : monsters_)
        if (!problem->hasGraphicsBoard()) problem->ChangeMonsterImage(variant);
    if (picture && hitAniNode_)
        if (auto* shown = dynamic_cast<ui::ImageView*>(hitAniNode_->findChildByName("Image_1")))
            shown->loadTexture(entry->ItemImage);
}

/*
 * Applies a picked variant at once: it is recorded as the tool's choice, then shown on the
 * customer. Lenses and the choice of customer are settled directly, while accessories, jewellery
 * and clothes go through the tool's problems. The touch handlers only log, so dragging has no
 * effect.
 */
#include "GUI/Game/Item/ItemReplace.h"

#include "Entity/EntityMgr.h"
#include "Entity/HairData.h"
#include "Entity/ItemSubMenu.h"
#include "Entity/Player.h"
#include "GUI/Game/Monster/MonsterBase.h"
#include "GUI/Game/PersonLayer.h"
#include "stage/core/Log.h"
#include "stage/ui/ImageView.h"

namespace {
// The "nothing" entry of the accessory and jewellery menus.
constexpr int NO_VARIANT = 169;
bool isJewellery(int id) {
    return id >= 36 && id <= 40;
}
} // namespace

void ItemReplace::TouchBegin() {
    STAGE_LOG_DEBUG("ItemReplace::TouchBegin\n");
}
void ItemReplace::TouchMove() {
    STAGE_LOG_DEBUG("ItemReplace::TouchMove\n");
}
void ItemReplace::TouchEnd() {
    STAGE_LOG_DEBUG("ItemReplace::TouchEnd\n");
}

void ItemReplace::RefreshItemAndMonsterImage(int variant) {
    Player* p = player();
    playItemSound(EItemSound_Trigger);
    // The use and the choice are recorded before the menu lookup, so they stand even if the entry
    // is missing.
    setUse(EItemUse_Done);
    p->SetsubItemByID(id_, variant);
    p->SetsubItemStatusByID(id_, variant, true);

    PersonLayer* customer = person();
    const ItemSubMenu* entry = p->itemSubMenuList ? p->itemSubMenuList->getItemSubMenuByID(variant) : nullptr;
    if (id_ == EItem_Yanzhu) {
        if (customer && entry) customer->RefreshEyeBall(entry->Image);
        return;
    }
    if (id_ == EItem_Role) {
        // Written first because RefreshRole is given no argument.
        if (entry) p->roleId = entry->TextureResType;
        if (customer) customer->RefreshRole();
        return;
    }

    const std::vector<stage::RefPtr<MonsterBase>> problems = monsters_;
    for (const auto& problem : problems) {
        if (stage::ui::ImageView* picture = problem->getPicture()) picture->setVisible(false);
        if (id_ == EItem_Toushi && variant == NO_VARIANT) {
            // -1 stands for no accessory. The return ends the whole pick at the first problem.
            if (p->hairData) p->hairData->currentAccessory = -1;
            return;
        }
        if (isJewellery(id_) && variant == NO_VARIANT) {
            // Takes back the true status set at the top, since "nothing" is not a worn item.
            p->SetsubItemStatusByID(id_, variant, false);
            if (customer) customer->onHidAnimation(id_);
            return;
        }
        if (problem->hasGraphicsBoard()) continue;
        if (id_ == EItem_Toushi) {
            if (p->hairData) p->hairData->currentAccessory = variant;
            problem->ChangeMonsterImage(variant);
            return;
        }
        p->SetsubItemStatusByID(id_, variant, true);
        // A dress covers the top and the bottom; the next top or bottom puts the other one back.
        if (id_ == EItem_Taozhuang) p->outfitFlag = true;
        // Say top 5 and bottom 8 are saved and a dress is on. Picking top 6 puts bottom 8 back,
        // clears outfitFlag, saves 6 and then shows it below. Clearing the flag also keeps further
        // problems in the loop from repeating the swap.
        if (id_ == EItem_Shangyi) {
            if (p->outfitFlag) {
                if (customer) customer->onAnimationReplace(customer->getSkeleton(), p->savedBottomVariant);
                p->outfitFlag = false;
            }
            p->savedTopVariant = variant;
        }
        if (id_ == EItem_Kuzi) {
            if (p->outfitFlag) {
                if (customer) customer->onAnimationReplace(customer->getSkeleton(), p->savedTopVariant);
                p->outfitFlag = false;
            }
            p->savedBottomVariant = variant;
        }
        if (customer) customer->onAnimationReplace(customer->getSkeleton(), variant);
        onMReturnSatatus();
    }
}

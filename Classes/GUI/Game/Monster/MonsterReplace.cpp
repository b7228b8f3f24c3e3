/*
 * Swaps the picture of a worn item for that of a chosen sub-menu entry. The entry comes from the
 * current Player's list, looked up by id, so it works only while a Player with such a list exists;
 * hits are left to the base class.
 */
#include "GUI/Game/Monster/MonsterReplace.h"

#include "Entity/EntityMgr.h"
#include "Entity/ItemSubMenu.h"
#include "Entity/Monster.h"
#include "Entity/Player.h"
#include "stage/core/Log.h"
#include "stage/ui/ImageView.h"

namespace {
// The worn item type whose picture is drawn for the other side of the figure.
constexpr int MIRRORED_TYPE = 20;
} // namespace

bool MonsterReplace::init() {
    if (!MonsterBase::init()) return false;
    // Both conditions count: other types keep their picture unflipped even with Flag 1.
    if (picture_ && record_->Type == MIRRORED_TYPE && record_->Flag == 1) picture_->setFlippedX(true);
    return true;
}

void MonsterReplace::ChangeMonsterImage(int variant) {
    Player* player = EntityMgr::getInstance()->getPlayer();
    const ItemSubMenu* entry =
        player && player->itemSubMenuList ? player->itemSubMenuList->getItemSubMenuByID(variant) : nullptr;
    if (!entry) {
        stage::assertionFailed("Classes/GUI/Game/Monster/MonsterReplace", __func__, __LINE__, "entry");
        return;
    }
    if (!picture_) return;
    picture_->loadTexture(entry->Image);
    // Also brings up an item whose record started it hidden.
    picture_->setVisible(true);
}

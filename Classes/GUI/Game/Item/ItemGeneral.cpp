#include "GUI/Game/Item/ItemGeneral.h"

#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Game/Item/ToolTable.h"
#include "stage/core/Log.h"

bool ItemGeneral::init() {
    if (!ItemBase::init()) return false;
    listenForHitEnd();
    return true;
}

bool ItemGeneral::onTriggerMonster() {
    toolState_ = EItemTool_Hitting;
    onItemHit();
    return true;
}

void ItemGeneral::TouchEnd() {
    if (getUse() == EItemUse_Done) {
        setState(id_, EGameItemState_CompleteUse);
        STAGE_LOG_DEBUG("EItem_Haimian   %d m_pItem->getID()%d", player()->getItemUse(EItem_Haimian),
                        static_cast<int>(id_));
        // The next step (the sponge hands over to the pimple squeezer, every other tool to the one
        // after it) becomes usable.
        const ToolTraits& rules = traits();
        if (rules.next >= 0) setState(rules.next, EGameItemState_Usable);
        if (rules.redrawsWhenDone) reflist();
    }
    onItemRelease();
    flyHome();
    TouchDrawEnd();
    toolState_ = EItemTool_Idle;
}

#include "GUI/Game/Item/ItemGeneral.h"

#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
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
        // The sponge hands over to the pimple squeezer; every other tool to the one after it.
        setState(id_ == EItem_Haimian ? EItem_Jidou : id_ + 1, EGameItemState_Usable);
        if ((id_ >= EItem_Xifaye2 && id_ <= EItem_MianmoOff) || id_ == EItem_Linyu) reflist();
    }
    onItemRelease();
    flyHome();
    TouchDrawEnd();
    toolState_ = EItemTool_Idle;
}

/*
 * A hit marks the tool as in use and plays its reaction; completion is decided elsewhere. Lifting
 * the finger hands over to the next tool only if the use is Done by then.
 */
#include "GUI/Game/Item/ItemXifaye.h"

#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Game/Item/ToolTable.h"

bool ItemXifaye::init() {
    if (!ItemBase::init()) return false;
    listenForHitEnd();
    return true;
}

bool ItemXifaye::onTriggerMonster() {
    if (getUse() == EItemUse_None) setUse(EItemUse_Using);
    toolState_ = EItemTool_Hitting;
    onItemHit();
    return true;
}

void ItemXifaye::TouchEnd() {
    if (getUse() == EItemUse_Done) {
        setState(id_, EGameItemState_CompleteUse);
        setState(traits().next, EGameItemState_Usable);
        reflist();
    }
    onItemRelease();
    flyHome();
    toolState_ = EItemTool_Idle;
}

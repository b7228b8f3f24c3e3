/*
 * Each hit on a drop plays the tool's reaction and then recounts the drops that are no longer
 * shown. When their share is large enough, the hair's look is updated, the tool is marked done and
 * the next one unlocked, all while the finger is still down. Lifting the finger only redraws,
 * sends the tool home and ends the pen stroke.
 */
#include "GUI/Game/Item/ItemChuifengji.h"

#include "Entity/EntityMgr.h"
#include "Entity/Monster.h"
#include "Entity/Player.h"
#include "GUI/Game/Item/ToolTable.h"
#include "GUI/Game/Monster/MonsterBase.h"
#include "GUI/Game/PersonLayer.h"
#include "stage/core/Log.h"

namespace {
// The share of dried drops that makes the hair dry. The share is a float and the limit a double,
// so nine of ten (0.89999998) is not enough; nineteen of twenty is.
constexpr double DRY = 0.9;
} // namespace

bool ItemChuifengji::init() {
    if (!ItemBase::init()) return false;
    listenForHitEnd();
    return true;
}

bool ItemChuifengji::onTriggerMonster() {
    // Keeps the finishing steps below from running twice; initMonsterImage reopens the tool by
    // setting the use back to None.
    if (getUse() == EItemUse_Done) return true;
    if (getUse() == EItemUse_None) setUse(EItemUse_Using);
    toolState_ = EItemTool_Hitting;
    onItemHit();
    // Guards the division below against an empty list.
    if (monsters_.empty()) return true;
    int dried = 0;
    for (const auto& drop : monsters_)
        if (!drop->getMonsterVisual()) ++dried;
    const float share = static_cast<float>(dried) / static_cast<float>(monsters_.size());
    if (static_cast<double>(share) >= DRY) {
        if (PersonLayer* customer = person()) {
            customer->setMohairOpacity(share);
            customer->RefreshDryHairOp(share);
        }
        setUse(EItemUse_Done);
        setState(id_, EGameItemState_CompleteUse);
        setState(traits().next, EGameItemState_Usable);
        creatParticle();
    }
    return true;
}

void ItemChuifengji::TouchEnd() {
    reflist();
    onItemRelease();
    flyHome();
    TouchDrawEnd();
    toolState_ = EItemTool_Idle;
    STAGE_LOG_DEBUG("ItemChuifengji::TouchEnd\n");
}

void ItemChuifengji::initMonsterImage(bool) {
    setUse(EItemUse_None);
    for (const auto& drop : monsters_)
        if (drop->getMonster() && drop->getMonster()->Type == EMonster_Shuidi) drop->RefreshMonster(true);
}

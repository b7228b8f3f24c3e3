/*
 * A hit starts a repeating check that counts the pimples by wash stage. The check, not the hit,
 * marks the tool done and unlocks the next one, while the tool's own completed state is set when
 * the finger lifts. If the check finishes the tool after a lift, that state waits for the next
 * one.
 */
#include "GUI/Game/Item/ItemQudou.h"

#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Game/Item/ToolTable.h"
#include "GUI/Game/Monster/MonsterBase.h"
#include "stage/core/Log.h"

namespace {
constexpr float CHECK_SECONDS = 0.2f;
// The dabber is done once more than this many pimples are dabbed, whatever is left.
constexpr int DABBED_ENOUGH = 4;
} // namespace

bool ItemQudou::init() {
    if (!ItemBase::init()) return false;
    listenForHitEnd();
    return true;
}

bool ItemQudou::onTriggerMonster() {
    if (getUse() == EItemUse_None) setUse(EItemUse_Using);
    toolState_ = EItemTool_Hitting;
    onItemHit();
    STAGE_LOG_DEBUG("ItemQudou::onTriggerMonster");
    schedule([this](float dt) { updatedr(dt); }, CHECK_SECONDS, "updatedr");
    return true;
}

void ItemQudou::updatedr(float) {
    int shown = 0, squeezed = 0, dabbed = 0;
    for (const auto& pimple : monsters_) {
        if (id_ == EItem_Jidou && pimple->getMonsterVisual()) ++shown;
        if (pimple->getWashStage() == 1) ++squeezed;
        if (id_ == EItem_Qudou && pimple->getWashStage() == 2) ++dabbed;
    }
    STAGE_LOG_DEBUG("numdou%d,finsh%d", shown, dabbed);
    // Every pimple still shown must be matched by a squeezed one: 3 squeezed of 5 shown goes on, 5
    // of 5 finishes. With none shown, 0 >= 0 finishes as well.
    if (id_ == EItem_Jidou && squeezed >= shown && getUse() != EItemUse_Done) {
        setUse(EItemUse_Done);
        creatParticle();
        setState(traits().next, EGameItemState_Usable);
    }
    // The fifth dabbed pimple finishes the tool, and its check is then no longer needed.
    if (id_ == EItem_Qudou && dabbed > DABBED_ENOUGH && getUse() != EItemUse_Done) {
        setUse(EItemUse_Done);
        creatParticle();
        setState(traits().next, EGameItemState_Usable);
        unschedule("updatedr");
    }
}

void ItemQudou::TouchEnd() {
    if (getUse() == EItemUse_Done) {
        setState(id_, EGameItemState_CompleteUse);
        reflist();
    }
    onItemRelease();
    flyHome();
    toolState_ = EItemTool_Idle;
}

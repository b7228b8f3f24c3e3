// ItemBase: following the finger, and the washing tools' progress while dragged.
#include "Entity/Item.h"
#include "Entity/Monster.h"
#include "Entity/Player.h"
#include "GUI/Game/Item/ItemBase.h"
#include "GUI/Game/Item/ToolTable.h"
#include "GUI/Game/Monster/MonsterBase.h"
#include "GUI/Game/PersonLayer.h"
#include "stage/ui/Widget.h"

#include <algorithm>

using namespace stage;

// Steps back from the touch to the icon's corner, then out to the middle of the trigger rectangle.
// With touch x 300, width 100, anchor 0.5 and a trigger middle of 80, the pen is at 300 - 50 + 80
// = 330. The icon's scale is not applied.
Vec2 ItemBase::penPoint(const Vec2& touch) const {
    const Size& size = icon_->getContentSize();
    const Vec2& anchor = icon_->getAnchorPoint();
    const Rect& t = record_->Trigger;
    return Vec2(touch.x - size.width * anchor.x + t.getMidX(),
                touch.y - size.height * anchor.y + t.getMidY());
}

void ItemBase::TouchBegin() {
    Node* parent = panel();
    const Vec2 start = icon_->getTouchBeganPosition();
    grab_ = parent->convertToNodeSpace(start);
    // A tool picked up again on its way home stays with the finger.
    icon_->stopActionByTag(FLY_HOME_TAG);
    icon_->setPosition(grab_);
    if (hitAniNode_) {
        hitAniNode_->stopActionByTag(FLY_HOME_TAG);
        hitAniNode_->setPosition(grab_);
    }
    iconShown_ = false;
    onItemTouch();

    if (record_->GraphicsType == 0 || record_->GraphicsType == 1) {
        const Vec2 pen = penPoint(start);
        for (auto& problem : monsters_) {
            if (!problem->hasGraphicsBoard()) continue;
            problem->SetBrushOrEraser(record_->BrushOrEraser != 0);
            // Set before the pen goes down, so that a new stroke starts at this touch and not
            // where the last one ended.
            problem->setLastPenPoint(pen);
            problem->setPenDown(true);
        }
    }
    toolState_ = EItemTool_Held;
}

void ItemBase::TouchMove() {
    Node* parent = panel();
    const Vec2 now = icon_->getTouchMovePosition();
    if (toolState_ != EItemTool_Idle && toolState_ != EItemTool_Locked) {
        // The pickup point plus the finger's travel, both ends converted now, so a panel that has
        // shifted since the pickup adds no jump.
        Vec2 to = parent->convertToNodeSpace(now) -
                  (parent->convertToNodeSpace(icon_->getTouchBeganPosition()) - grab_);
        CheckItemMoveRange(to);
        // Asked while the icon is still at its old place; a refusal holds icon and animation back,
        // but painting goes on.
        if (CheckTrigger()) {
            icon_->setPosition(to);
            if (hitAniNode_) hitAniNode_->setPosition(to);
        }
        TouchDrawMove(now);
    }

    Player* p = player();
    const ToolProgress progress = traits().progress;
    if (progress == ToolProgress::Rinse && getUse() != EItemUse_Done) {
        // The foaming tool leaves its problem count here for the rinsing tool: with 4 foams and 1
        // rinsed the share is 0.25, and at 4 the job is done.
        const int foams = p->toolMoveScratch;
        int rinsed = 0;
        for (auto& problem : monsters_) {
            const int kind = problem->getMonster() ? problem->getMonster()->Type : -1;
            if (kind == EMonster_Paomo && problem->getWashStage() == 2) ++rinsed;
            if (kind == EMonster_Shuidi && !problem->getMonsterVisual()) problem->RefreshMonster(true);
        }
        // No foam yet: nothing to rinse, the overlays stay.
        if (foams > 0) {
            const float share = static_cast<float>(rinsed) / static_cast<float>(foams);
            if (PersonLayer* customer = person()) {
                customer->setLeafOpacity(share);
                customer->setWuziOpacity(share);
            }
            if (share >= 1) {
                setUse(EItemUse_Done);
                creatParticle();
            }
        }
    }
    if (progress == ToolProgress::Foam && getUse() != EItemUse_Done) {
        p->toolMoveScratch = static_cast<int>(monsters_.size());
        int foamed = 0;
        for (auto& problem : monsters_)
            if (problem->getWashStage() == 1) ++foamed;
        // The empty check avoids dividing by zero and keeps a tool without problems from counting
        // as done.
        if (!monsters_.empty() && static_cast<float>(foamed) / static_cast<float>(monsters_.size()) >= 1) {
            setUse(EItemUse_Done);
            creatParticle();
        }
    }
}

void ItemBase::CheckItemMoveRange(Vec2& point) {
    const Rect& range = record_->MoveRange;
    // A range without width means no limit.
    if (range.size.width <= 0) return;
    Node* parent = panel();
    Vec2 world = parent->convertToWorldSpace(point);
    // Clamped in world space, with the range's size scaled by the icon but not its origin: origin
    // 50, width 400 and scale 0.5 allow x from 50 to 250, so 300 becomes 250.
    const float w = range.size.width * icon_->getScaleX(), h = range.size.height * icon_->getScaleY();
    world.x = std::clamp(world.x, range.origin.x, range.origin.x + w);
    world.y = std::clamp(world.y, range.origin.y, range.origin.y + h);
    point = parent->convertToNodeSpace(world);
}

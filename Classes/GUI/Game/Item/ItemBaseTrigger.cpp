// ItemBase: what the trigger area meets, problems or a hair section.
#include "Entity/Item.h"
#include "Entity/Player.h"
#include "GUI/Game/Item/ItemBase.h"
#include "GUI/Game/Item/ToolTable.h"
#include "GUI/Game/Monster/MonsterBase.h"
#include "stage/core/Sprite.h"
#include "stage/ui/ImageView.h"
#include "stage/ui/Widget.h"

#include <algorithm>

using namespace stage;

namespace {

constexpr float HAIR_CHECK_DELAY = 0.1f;

} // namespace

// The trigger rectangle is measured from the icon's corner, as the pen point is.
Rect ItemBase::triggerRect() const {
    const Vec2 corner = icon_->convertToWorldSpace(Vec2(0, 0));
    const Rect& t = record_->Trigger;
    const float sx = icon_->getScaleX(), sy = icon_->getScaleY();
    return Rect(corner.x + t.origin.x * sx, corner.y + t.origin.y * sy, t.size.width * sx,
                t.size.height * sy);
}

bool ItemBase::CheckTrigger() {
    const Rect trigger = triggerRect();
    const ToolTraits& rules = traits();
    if (rules.kind == ToolKind::XiuHair || rules.kind == ToolKind::Ranfa) {
        if (hitSprite_) hitSprite_->setPosition(convertToNodeSpace(trigger.origin));
        hairTarget_ = trigger.origin;
        // The record shows where the trigger last was (the dump reads it); the stroke is handed
        // the point itself.
        player()->triggerX = static_cast<int>(trigger.origin.x);
        player()->triggerY = static_cast<int>(trigger.origin.y);
        scheduleOnce([this](float dt) { uodateCheck(dt); }, HAIR_CHECK_DELAY, "uodateCheck");
    }
    // The list may change under a reaction; walk a copy. The dryer looks at the wet drops first:
    // a drop it has already dried still answers (that is where it checks that all are dry), but
    // must not shield a wet drop that lies under the same trigger.
    std::vector<RefPtr<MonsterBase>> problems = monsters_;
    if (rules.first == ToolFirst::Shown)
        std::stable_partition(problems.begin(), problems.end(),
                              [](const RefPtr<MonsterBase>& p) { return p->getMonsterVisual(); });
    // Likewise the spot tools look first at the spots still waiting for them: a spot already
    // squeezed (or dabbed) next to one that is not must not take its hits.
    if (rules.first == ToolFirst::Stage0 || rules.first == ToolFirst::Stage1) {
        const int waiting = rules.first == ToolFirst::Stage0 ? 0 : 1;
        std::stable_partition(problems.begin(), problems.end(), [waiting](const RefPtr<MonsterBase>& p) {
            return p->getWashStage() == waiting;
        });
    }
    for (const auto& problem : problems) {
        if (problem->hasGraphicsBoard()) continue;
        if (rules.picks == ToolPicks::Hidden && problem->getMonsterVisual()) continue;
        if (rules.picks == ToolPicks::Shown && !problem->getMonsterVisual()) continue;
        // The picture centred where it is drawn: the problem's world position less the picture's
        // anchor share of its size.
        ui::ImageView* picture = problem->getPicture();
        const Size size = picture ? picture->getContentSize() : Size();
        const Vec2 anchor = picture ? picture->getAnchorPoint() : Vec2();
        const Vec2 at = problem->convertToWorldSpace(Vec2(0, 0));
        const Rect box(at.x - size.width * anchor.x, at.y - size.height * anchor.y, size.width, size.height);
        if (!box.intersectsRect(trigger)) continue;
        hitMonster_ = problem;
        if (problem->getLife() > 0 || problem->getLife() == -1) return onTriggerMonster();
    }
    return true;
}

// ItemBase: the pen of the painting tools, their coverage checks and the removers.
#include "Entity/Item.h"
#include "Entity/Player.h"
#include "GUI/Game/Item/ItemBase.h"
#include "GUI/Game/Item/ToolTable.h"
#include "GUI/Game/Monster/MonsterBase.h"

using namespace stage;

namespace {

constexpr float MASK_CHECK_DELAY = 0.5f;
constexpr float EFFECT_SECONDS = 1.0f;

} // namespace

// Draws on every problem that has a board; GraphicsType values other than 0 and 1 do not paint.
// Coverage is not measured here but by the delayed updateclea and by TouchDrawEnd.
void ItemBase::TouchDrawMove(const Vec2& touch) {
    const int kind = record_->GraphicsType;
    if (kind != 0 && kind != 1) return;
    if (getUse() == EItemUse_None) setUse(EItemUse_Using);
    const Vec2 pen = penPoint(touch);
    bool painted = false;
    for (auto& problem : monsters_) {
        if (!problem->hasGraphicsBoard()) continue;
        // Ends up as the last board in the list, painted or not; updateclea measures that one.
        if (kind == 0) hitMonster_ = problem;
        // DrawBoard stands first so that it runs for each board; with painted in front, the ||
        // would skip the boards after the first success.
        painted = problem->DrawBoard(pen) || painted;
    }
    if (painted && !effectPlaying_) {
        // While a new coat is unfinished, the stored variant does not count as worn; TouchDrawEnd
        // sets the status again at full coverage.
        if (kind == 1 && getUse() == EItemUse_Using)
            player()->SetsubItemStatusByID(id_, player()->GetsubItemByID(id_), false);
        // One trigger sound a second, however fast the strokes come.
        effectPlaying_ = true;
        playItemSound(EItemSound_Trigger);
        scheduleOnce([this](float dt) { stopEffectPlaying(dt); }, EFFECT_SECONDS, "stopEffectPlaying");
    }
    const ToolProgress progress = traits().progress;
    if (kind == 0 && (progress == ToolProgress::Cover || progress == ToolProgress::Uncover))
        scheduleOnce([this](float dt) { updateclea(dt); }, MASK_CHECK_DELAY, "updateclea");
}

void ItemBase::stopEffectPlaying(float) {
    effectPlaying_ = false;
}

// Finishes the tool while the finger is still down, with particles. It only sets the use;
// unlocking the next tool is left to the lift.
void ItemBase::updateclea(float) {
    Player* p = player();
    MonsterBase* hit = hitMonster_.get();
    if (!hit) return;
    if (getUse() != EItemUse_Done && traits().progress != ToolProgress::Uncover &&
        hit->getCurrMonsterGraphicsNotZeroPixel()) {
        setUse(EItemUse_Done);
        creatParticle();
    }
    // Applies only between the mask being done and its removal being done, when the board is
    // measured for cleared pixels instead of painted ones.
    if (p->getItemUse(EItem_Mianmo) == EItemUse_Done && p->getItemUse(EItem_MianmoOff) != EItemUse_Done &&
        hit->getCurrMonsterClearNotZeroPixel()) {
        setUse(EItemUse_Done);
        creatParticle();
    }
}

void ItemBase::TouchDrawEnd() {
    Player* p = player();
    const ToolTraits& rules = traits();
    // The copy holds a reference to each problem, so the loop stays valid even if a call inside it
    // changes monsters_.
    const std::vector<RefPtr<MonsterBase>> problems = monsters_;
    if (record_->GraphicsType == 0) {
        for (const auto& problem : problems) {
            if (!problem->hasGraphicsBoard()) continue;
            problem->setPenDown(false);
            // A board painted over hands the step on (the mask remover finishes below).
            if (rules.progress == ToolProgress::Cover && getUse() == EItemUse_Done) {
                setState(id_, EGameItemState_CompleteUse);
                setState(rules.next, EGameItemState_Usable);
                reflist();
            }
            if (rules.progress != ToolProgress::Uncover && getUse() != EItemUse_Done &&
                problem->getCurrMonsterGraphicsNotZeroPixel())
                setUse(EItemUse_Done);
            if (p->getItemUse(EItem_Mianmo) == EItemUse_Done &&
                p->getItemUse(EItem_MianmoOff) != EItemUse_Done &&
                problem->getCurrMonsterClearNotZeroPixel()) {
                setUse(EItemUse_Done);
                setState(id_, EGameItemState_CompleteUse);
                // Read again on purpose: the condition above needed the remover unfinished, so
                // this holds only if setUse has just finished it.
                if (p->getItemUse(EItem_MianmoOff) == EItemUse_Done) reflist();
            }
        }
    } else if (record_->GraphicsType == 1) {
        for (const auto& problem : problems) {
            if (!problem->hasGraphicsBoard()) continue;
            problem->setPenDown(false);
            // Some paint gives Part; full coverage then raises it to Done and stores the chosen
            // variant.
            if (problem->getCurrMonsterPixel()) setUse(EItemUse_Part);
            if (getUse() != EItemUse_Done && problem->getCurrMonsterGraphicsNotZeroPixel()) {
                setUse(EItemUse_Done);
                p->SetsubItemByID(id_, currentVariant_);
                p->SetsubItemStatusByID(id_, currentVariant_, true);
            }
            ClearPixel(problem.get());
        }
    }
    onMReturnSatatus();
}

// Once the board is wiped, the tool numbered one below this one counts as unused again: for id_ 20
// that is tool 19. A remover's id must therefore directly follow the id of the tool it wipes.
void ItemBase::ClearPixel(MonsterBase* problem) {
    if (!traits().wipesPrevious) return;
    if (!problem || !problem->getCurrMonsterClearPixel()) return;
    Player* p = player();
    const int before = id_ - 1;
    p->SetsubItemStatusByID(before, p->GetsubItemByID(before), false);
    p->setItemUse(before, EItemUse_None);
}

/*
 * Switches foam between shown and hidden: a foam hit pops it up, a rinse hit floats it away and
 * resets it for the next round. shown_ decides which of the two is accepted, while washStage_
 * records the last one done. Other hits go to the base class.
 */
#include "GUI/Game/Monster/MonsterPaomo.h"

#include "stage/core/Action.h"
#include "stage/ui/ImageView.h"

using stage::Vec2;

void MonsterPaomo::onHitStart(MonsterTool* tool, EGameItemHitProcessId process, bool notify) {
    if (process != EHitProcess_Foam && process != EHitProcess_Rinse) {
        MonsterBase::onHitStart(tool, process, notify);
        return;
    }
    if (!picture_) return;
    tool_ = tool;
    notify_ = notify;
    if (process == EHitProcess_Foam) {
        if (shown_) return;
        shown_ = true;
        picture_->setVisible(true);
        picture_->setScale(0);
        picture_->runAction(
            stage::Sequence::create(stage::ScaleTo::create(0.5f, 2.0f), stage::ScaleTo::create(0.5f, 1.2f)));
        washStage_ = 1;
        return;
    }
    if (!shown_) return;
    // Cleared at once, not after the half-second fade, so a second rinse hit is ignored.
    shown_ = false;
    rinse();
    washStage_ = 2;
}

void MonsterPaomo::rinse() {
    if (isReacting()) return;
    auto* away =
        stage::Spawn::create(stage::FadeOut::create(0.5f), stage::MoveBy::create(0.5f, Vec2(0, -50)));
    auto* reset = stage::CallFunc::create([this] { RefreshMonster(); });
    stage::Action* sequence = stage::Sequence::create(away, reset);
    sequence->setTag(REACTION_TAG);
    picture_->runAction(sequence);
}

void MonsterPaomo::RefreshMonster() {
    if (!picture_) return;
    // Takes back the 50 units of rise and the fade. Scale needs no reset, since foaming starts
    // from 0.
    picture_->setPosition(Vec2(0, 0));
    picture_->setVisible(false);
    picture_->setOpacity(255);
}

void MonsterPaomo::initMonsterStatus() {
    if (!shown_ || !picture_) return;
    shown_ = false;
    rinse();
}

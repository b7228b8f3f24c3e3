/*
 * Runs an endless cycle of a drop growing, sliding down and fading, until a dry hit breaks it.
 * RefreshMonster(true) starts the cycle and ShowAutoDisappear() leads back to it, about 3 seconds
 * a round. Other hits go to the base class.
 */
#include "GUI/Game/Monster/MonsterChuifengji.h"

#include "stage/core/Action.h"
#include "stage/skeleton/SkeletonAnimation.h"
#include "stage/ui/ImageView.h"

using stage::Vec2;

void MonsterChuifengji::onHitStart(MonsterTool* tool, EGameItemHitProcessId process, bool notify) {
    if (process != EHitProcess_Dry) {
        MonsterBase::onHitStart(tool, process, notify);
        return;
    }
    if (!picture_) return;
    tool_ = tool;
    notify_ = notify;
    // A hidden drop cannot be dried, so a second dry hit adds no second splash.
    if (!shown_) return;
    RefreshMonster(false);
    ShowAction();
    washStage_ = 1;
}

void MonsterChuifengji::RefreshMonster(bool show) {
    shown_ = show;
    if (!picture_) return;
    // A refresh starts the drop over: whatever it was doing stops.
    picture_->stopAllActions();
    // Undoes what the last round left behind: 20 units down and opacity 0.
    picture_->setPosition(Vec2(0, 0));
    picture_->setVisible(show);
    picture_->setScale(1);
    picture_->setOpacity(255);
    if (!show) return;
    picture_->setScale(0);
    picture_->runAction(stage::Sequence::create(stage::ScaleTo::create(0.5f, 1.2f),
                                                stage::ScaleTo::create(0.5f, 1.0f),
                                                stage::CallFunc::create([this] { ShowAutoDisappear(); })));
}

void MonsterChuifengji::ShowAutoDisappear() {
    if (!picture_ || isReacting()) return;
    auto* away =
        stage::Spawn::create(stage::FadeOut::create(2.0f), stage::MoveBy::create(2.0f, Vec2(0, -20)));
    stage::Action* sequence =
        stage::Sequence::create(away, stage::CallFunc::create([this] { RefreshMonster(true); }));
    // Under this tag the base class ignores its timed hits while the drop runs down.
    sequence->setTag(REACTION_TAG);
    picture_->runAction(sequence);
}

void MonsterChuifengji::ShowAction() {
    auto* splash = stage::SkeletonAnimation::create("res/hair/shuidi.json", "res/hair/shuidi.atlas", 1);
    if (!splash) return;
    // Added to the problem, not to the picture, which has just been hidden.
    addChild(splash);
    splash->setAnimation(0, "animation", false);
}

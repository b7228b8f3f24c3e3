/*
 * Handles the squeeze and the dabs itself and passes other hits to the base class. Dabs never call
 * onHitComplete(), so using up the life leaves the node and its record in place.
 */
#include "GUI/Game/Monster/MonsterDouDou.h"

#include "Entity/Monster.h"
#include "stage/core/Action.h"
#include "stage/ui/ImageView.h"

namespace {
constexpr const char* SQUEEZED_PICTURE = "res/makeup/monster_doudou02.png";
}

bool MonsterDouDou::init() {
    if (!MonsterBase::init()) return false;
    shown_ = true;
    return true;
}

void MonsterDouDou::onHitStart(MonsterTool* tool, EGameItemHitProcessId process, bool notify) {
    if (process != EHitProcess_Pop && process != EHitProcess_Fade) {
        MonsterBase::onHitStart(tool, process, notify);
        return;
    }
    if (!picture_) return;
    tool_ = tool;
    notify_ = notify;
    if (process == EHitProcess_Pop) {
        // Only the first squeeze counts; a later one would set a dabbed pimple back to stage 1.
        if (washStage_ != 0) return;
        washStage_ = 1;
        picture_->setVisible(true);
        picture_->loadTexture(SQUEEZED_PICTURE);
        return;
    }
    // Only a squeezed pimple can be dabbed, one dab at a time.
    if (washStage_ == 0 || isReacting()) return;
    --life_;
    // With DoneNum 2 the dabs fade to opacity 127 and then 0; further ones stop here.
    if (life_ < 0) return;
    const float left = static_cast<float>(life_) / static_cast<float>(record_->DoneNum);
    stage::Action* fade = stage::FadeTo::create(0.1f, static_cast<uint8_t>(left * 255));
    fade->setTag(REACTION_TAG);
    picture_->runAction(fade);
    washStage_ = 2;
}

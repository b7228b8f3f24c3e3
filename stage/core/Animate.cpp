/*
 * Turns the progress of an interval action into sprite frames. create fixes the total length,
 * startWithTarget remembers the sprite and its current frame, update picks a frame from the
 * progress, and stop may put the old frame back before letting go of the sprite.
 */
#include "stage/core/Animate.h"

#include "stage/core/Log.h"
#include "stage/core/Sprite.h"

#include <cmath>

namespace stage {

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        STAGE_LOG_WARN("animate: no animation");
        return nullptr;
    }
    auto* a = new Animate();
    a->animation_ = animation;
    // Computed once: 4 units of 0.1 s with 3 loops last 1.2 s, and frames added to the animation
    // later do not stretch it.
    a->initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
    a->autorelease();
    return a;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    STAGE_ASSERT(sprite_ != nullptr);
    original_ = sprite_ ? sprite_->getSpriteFrame() : nullptr;
    shown_ = -1;
}

void Animate::stop() {
    if (sprite_ && animation_->getRestoreOriginalFrame() && original_)
        sprite_->setSpriteFrame(original_.get());
    sprite_ = nullptr;
    original_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    if (!sprite_ || animation_->getFrames().empty()) return;
    int index = static_cast<int>(animation_->getFrames().size()) - 1;
    // At t = 1 the fraction of the pass would be 0 and show the first frame again, so the end
    // takes the last index directly. With 3 loops of 4 units, t = 0.5 is pass 1.5, hence 2 units
    // into the second pass.
    if (t < 1) {
        // Position inside the current pass, in delay units.
        const float passes = t * static_cast<float>(animation_->getLoops());
        const float units = (passes - std::floor(passes)) * animation_->getTotalDelayUnits();
        index = animation_->frameIndexAt(units);
    }
    if (index == shown_) return;
    shown_ = index;
    sprite_->setSpriteFrame(animation_->getFrames()[static_cast<size_t>(index)].spriteFrame.get());
}

Animate* Animate::clone() const {
    return create(animation_->clone());
}

} // namespace stage

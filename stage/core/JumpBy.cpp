/*
 * Adds a parabolic lift to straight-line motion, always measured from the position saved in
 * startWithTarget, so rounding does not build up between frames.
 */
#include "stage/core/JumpBy.h"

#include "stage/core/Node.h"

#include <algorithm>
#include <cmath>

namespace stage {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* a = new JumpBy();
    a->initWithDuration(duration);
    a->delta_ = delta;
    a->height_ = height;
    a->jumps_ = std::max(1, jumps);
    a->autorelease();
    return a;
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) return;
    const float hop = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // With height 10 and 2 jumps, t = 0.25 gives hop 0.5 and the peak lift of 10; t = 0.5 gives
    // hop 0 and no lift.
    const float lift = t >= 1.0f ? 0.0f : height_ * 4 * hop * (1 - hop);
    target_->setPosition(from_ + delta_ * t + Vec2(0, lift));
}

} // namespace stage

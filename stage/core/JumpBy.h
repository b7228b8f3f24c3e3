#pragma once

#include "stage/core/Action.h"

namespace stage {

// Moves the target by `delta` in `jumps` hops of `height` (design units, up) over the duration;
// each hop is a parabola, so the target lands on the straight line at the end of every hop.
class JumpBy : public ActionInterval {
  public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override { return create(duration_, delta_, height_, jumps_); }

  private:
    Vec2 from_, delta_;
    float height_ = 0;
    int jumps_ = 1;
};

} // namespace stage

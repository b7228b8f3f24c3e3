#pragma once

#include "stage/base/RefPtr.h"
#include "stage/core/Action.h"
#include "stage/core/Animation.h"

namespace stage {

class Sprite;

// Shows the frames of an Animation on a Sprite over the animation's duration times its loops.
// Run on anything but a sprite it calls the assertion hook and shows nothing.
class Animate : public ActionInterval {
  public:
    // Null (one log line) without an animation.
    static Animate* create(Animation* animation);

    Animation* getAnimation() const { return animation_.get(); }
    // Index of the frame last shown, -1 before the first.
    int getCurrentFrameIndex() const { return shown_; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animate* clone() const override;

  private:
    Animate() = default;

    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> original_;
    Sprite* sprite_ = nullptr;
    int shown_ = -1;
};

} // namespace stage

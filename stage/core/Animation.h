#pragma once

#include "stage/base/Ref.h"
#include "stage/base/RefPtr.h"
#include "stage/render/SpriteFrame.h"

#include <string>
#include <vector>

namespace stage {

// One picture of a frame animation, shown for `delayUnits` units of the animation's delay.
struct AnimationFrame {
    RefPtr<SpriteFrame> spriteFrame;
    float delayUnits = 1;
};

// A list of sprite frames played in order: each frame lasts delayUnits × delayPerUnit seconds,
// the whole list plays `loops` times (at least once), and with restoreOriginalFrame the sprite
// gets back the frame it had before the animation once it stops.
class Animation : public Ref {
  public:
    static Animation* create();
    // Every frame one unit long; null frames are skipped with one log line.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1);
    // A whole picture file as one frame; false (with one log line) when it is missing.
    bool addSpriteFrameWithFile(const std::string& file);

    const std::vector<AnimationFrame>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float seconds);
    float getTotalDelayUnits() const { return totalUnits_; }
    // One pass through the frames, in seconds.
    float getDuration() const { return totalUnits_ * delayPerUnit_; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops < 1 ? 1 : loops; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }

    // The frame shown `units` delay units into one pass (clamped to the pass); -1 when empty.
    int frameIndexAt(float units) const;
    Animation* clone() const;

  private:
    Animation() = default;

    std::vector<AnimationFrame> frames_;
    float delayPerUnit_ = 0;
    float totalUnits_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

} // namespace stage

/*
 * Builds the frame list that Animate plays and finds the frame for a position in it. Frames are
 * appended through addSpriteFrame, which keeps totalUnits_ equal to the sum of their delays. The
 * length of a pass and the lookup position both depend on that sum.
 */
#include "stage/core/Animation.h"

#include "stage/core/Log.h"
#include "stage/render/TextureCache.h"

#include <cmath>

namespace stage {

Animation* Animation::create() {
    auto* a = new Animation();
    a->autorelease();
    return a;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* a = create();
    for (SpriteFrame* f : frames) {
        if (!f) {
            STAGE_LOG_WARN("animation: a frame is missing, skipped");
            continue;
        }
        a->addSpriteFrame(f);
    }
    a->setDelayPerUnit(delayPerUnit);
    a->setLoops(loops);
    return a;
}

void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits) {
    if (!frame) return;
    // A frame of no length (or a damaged one) would never be seen and could stall the lookup.
    if (!std::isfinite(delayUnits) || delayUnits <= 0) delayUnits = 1;
    frames_.push_back({RefPtr<SpriteFrame>(frame), delayUnits});
    totalUnits_ += delayUnits;
}

bool Animation::addSpriteFrameWithFile(const std::string& file) {
    Texture* texture = TextureCache::getInstance()->addImage(file); // logs when missing
    if (!texture) return false;
    addSpriteFrame(SpriteFrame::createWithTexture(texture));
    return true;
}

void Animation::setDelayPerUnit(float seconds) {
    // NaN, infinite and negative delays become 0, which makes getDuration 0 as well.
    delayPerUnit_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

int Animation::frameIndexAt(float units) const {
    if (frames_.empty()) return -1;
    float end = 0;
    for (size_t i = 0; i < frames_.size(); ++i) {
        end += frames_[i].delayUnits;
        if (units < end) return static_cast<int>(i);
    }
    return static_cast<int>(frames_.size()) - 1;
}

Animation* Animation::clone() const {
    Animation* a = create();
    // Copies the list but not the pictures: both animations point to the same SpriteFrame objects.
    a->frames_ = frames_;
    a->delayPerUnit_ = delayPerUnit_;
    a->totalUnits_ = totalUnits_;
    a->loops_ = loops_;
    a->restoreOriginalFrame_ = restoreOriginalFrame_;
    return a;
}

} // namespace stage

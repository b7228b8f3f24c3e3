#pragma once

#include "stage/core/Node.h"
#include "stage/skeleton/AnimationState.h"
#include "stage/skeleton/Skeleton.h"

#include <memory>
#include <string>
#include <vector>

namespace stage {

struct Vertex;

// A skeleton in the scene graph. Skeleton space is the node's own space (the root bone's origin at
// the node's origin); the node updates its animations every frame and draws its slots in order,
// batching slots that share a texture.
class SkeletonAnimation : public Node {
  public:
    // `atlasFile` "" takes the json's name with ".atlas"; null (one log line) when either is missing.
    static SkeletonAnimation* create(const std::string& jsonFile, const std::string& atlasFile = "",
                                     float scale = 1);
    static SkeletonAnimation* createWithData(SkeletonData* data);
    ~SkeletonAnimation() override;

    const char* typeName() const override { return "SkeletonAnimation"; }

    Skeleton& skeleton() { return *skeleton_; }
    AnimationState& state() { return *state_; }

    bool setAnimation(int track, const std::string& name, bool loop) {
        return state_->setAnimation(track, name, loop);
    }
    bool addAnimation(int track, const std::string& name, bool loop, float delay = 0) {
        return state_->addAnimation(track, name, loop, delay);
    }
    void clearTrack(int track) { state_->clearTrack(track); }
    void clearTracks() { state_->clearTracks(); }
    void setTimeScale(float scale) { state_->setTimeScale(scale); }
    float getTimeScale() const { return state_->getTimeScale(); }

    void setStartListener(AnimationState::Listener l) { state_->setStartListener(std::move(l)); }
    void setEndListener(AnimationState::Listener l) { state_->setEndListener(std::move(l)); }
    void setCompleteListener(AnimationState::Listener l) { state_->setCompleteListener(std::move(l)); }
    void setEventListener(AnimationState::EventListener l) { state_->setEventListener(std::move(l)); }
    void setTrackStartListener(int t, AnimationState::Listener l) {
        state_->setTrackStartListener(t, std::move(l));
    }
    void setTrackEndListener(int t, AnimationState::Listener l) {
        state_->setTrackEndListener(t, std::move(l));
    }
    void setTrackCompleteListener(int t, AnimationState::Listener l) {
        state_->setTrackCompleteListener(t, std::move(l));
    }
    void setTrackEventListener(int t, AnimationState::EventListener l) {
        state_->setTrackEventListener(t, std::move(l));
    }

    Slot* findSlot(const std::string& name) { return skeleton_->findSlot(name); }
    Bone* findBone(const std::string& name) { return skeleton_->findBone(name); }
    bool setAttachment(const std::string& slot, const std::string& attachment) {
        return skeleton_->setAttachment(slot, attachment);
    }
    bool setAttachmentTexture(const std::string& slot, const std::string& attachment, Texture* texture,
                              TextureFit fit = TextureFit::TextureSize) {
        return skeleton_->setAttachmentTexture(slot, attachment, texture, fit);
    }
    bool setSlotTexture(const std::string& slot, Texture* texture, TextureFit fit = TextureFit::TextureSize) {
        return skeleton_->setSlotTexture(slot, texture, fit);
    }

    // Bounds of the visible region attachments in node space, and in world space (the rectangle
    // the automation reports for a skeleton).
    Rect getAttachmentBounds() const { return skeleton_->getAttachmentBounds(); }
    Rect getWorldAttachmentBounds() const;

    // Advances the animations by dt (dt 0 only poses the skeleton).
    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;

    // Draw calls the last draw issued (one per run of slots sharing a texture).
    int lastBatchCount() const { return lastBatches_; }

  private:
    SkeletonAnimation() = default;
    bool initWithData(SkeletonData* data);

    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    int lastBatches_ = 0;
};

} // namespace stage

/*
 * Plays frame animations on a tree of bones and draws the sprites attached to them. Starting an
 * animation, advancing time and hiding a bone each change a little state and then call pose(),
 * which recomputes the bone poses, their transforms and the bounds. Drawing and the bone queries
 * just read those results, so new code that changes the frame or the animation must call pose()
 * too. The per-bone arrays share one index, the bone's place in the data.
 */
#include "stage/armature/Armature.h"

#include "stage/armature/ArmatureDataManager.h"
#include "stage/core/Log.h"
#include "stage/core/Sprite.h"
#include "stage/render/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>

namespace stage {

namespace {
// One update never reports more loop ends than this (a huge dt after a stall).
constexpr int kMaxLoopsPerUpdate = 100;
} // namespace

Armature* Armature::create(const std::string& name) {
    ArmatureData* data = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!data) {
        STAGE_LOG_WARN("armature not loaded: %s", name.c_str());
        return nullptr;
    }
    return createWithData(data);
}

// The node is returned autoreleased, so a caller who keeps it must retain it or add it to a
// parent. On failure release() drops the reference that new gave.
Armature* Armature::createWithData(ArmatureData* data) {
    auto* node = new Armature();
    if (!node->initWithData(data)) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

Armature::~Armature() = default;

bool Armature::initWithData(ArmatureData* data) {
    if (!data || !Node::init()) return false;
    data_ = data;
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    displays_.resize(data->bones().size());
    hidden_.assign(data->bones().size(), 0);
    for (size_t i = 0; i < data->bones().size(); ++i) {
        // Every display frame of every bone must already be in the frame cache, as one unknown
        // name fails the whole armature. The sprites are not added as children; draw() renders
        // them itself.
        for (const std::string& name : data->bones()[i].displays) {
            SpriteFrame* frame = frames->getSpriteFrameByName(name);
            if (!frame) {
                STAGE_LOG_WARN("armature %s: unknown frame %s", data->name().c_str(), name.c_str());
                return false;
            }
            displays_[i].emplace_back(Sprite::createWithSpriteFrame(frame));
        }
    }
    // Needs the sprites and hidden flags set up above. It makes the bone queries and draw() usable
    // before anything is played.
    pose();
    scheduleUpdate();
    return true;
}

bool Armature::play(const std::string& name, int duration, int loop) {
    const int index = data_->findAnimation(name);
    if (index < 0) {
        STAGE_LOG_WARN("armature %s has no animation %s", data_->name().c_str(), name.c_str());
        return false;
    }
    return playWithIndex(index, duration, loop);
}

// The duration is in frames, and zero or less keeps the natural speed. An animation of 30 frames
// asked to last 60 gets a speed of 30 / 60 = 0.5.
bool Armature::playWithIndex(int index, int duration, int loop) {
    if (index < 0 || index >= static_cast<int>(data_->animations().size())) {
        STAGE_LOG_WARN("armature %s has no animation %d", data_->name().c_str(), index);
        return false;
    }
    const ArmatureAnimationData& anim = data_->animations()[index];
    playing_ = index;
    frame_ = 0;
    duration_ = static_cast<float>(anim.duration);
    // A stretched animation keeps its own frame numbers: time runs slower or faster instead.
    speedOfPlay_ = duration > 0 ? duration_ / static_cast<float>(duration) : 1.0f;
    // A negative loop uses the animation's own setting, 0 plays once and a positive value repeats.
    loop_ = loop < 0 ? anim.loop : loop != 0;
    complete_ = false;
    pose();
    // The Start callback may drop the last other reference to this node. It runs after pose(), so
    // it already sees the first frame.
    RefPtr<Armature> keep(this);
    notify(MovementEventType::Start);
    return true;
}

const std::string& Armature::currentName() const {
    // A static empty string gives the returned reference something lasting to point to when
    // nothing plays.
    static const std::string none;
    return playing_ < 0 ? none : data_->animations()[playing_].name;
}

void Armature::notify(MovementEventType type) {
    if (movement_) {
        // The callback may replace itself; call a copy.
        MovementCallback callback = movement_;
        callback(this, type, currentName());
    }
}

void Armature::update(float dt) {
    // A finished animation holds its last frame and sends no more events until playWithIndex()
    // clears the flag.
    if (playing_ < 0 || complete_) return;
    // A callback may remove this node from the scene; keep it alive until the update is done.
    RefPtr<Armature> keep(this);
    const int playing = playing_;
    frame_ += dt * data_->frameRate() * speed_ * speedOfPlay_;
    if (loop_) {
        int loops = 0;
        // Subtracting the length keeps the overshoot: frame 65 of a 30-frame loop becomes 5 after
        // two loop ends. Beyond the report limit the frames are still subtracted, just silently.
        // The index test stops the loop once a callback switches animation, whose frame must not
        // be reduced by the old length.
        while (frame_ >= duration_ && playing_ == playing) {
            frame_ -= duration_;
            if (++loops <= kMaxLoopsPerUpdate) notify(MovementEventType::LoopComplete);
        }
        if (playing_ != playing) return; // the callback started another
    } else if (frame_ >= duration_) {
        frame_ = duration_;
        // Set before the callback, so that a play() made inside it can clear the flag and keep its
        // new state.
        complete_ = true;
        pose();
        notify(MovementEventType::Complete);
        return;
    }
    pose();
}

void Armature::pose() {
    const ArmatureAnimationData* anim = playing_ >= 0 ? &data_->animations()[playing_] : nullptr;
    data_->samplePose(anim, frame_, pose_);
    data_->boneTransforms(pose_, world_);
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (size_t i = 0; i < pose_.size(); ++i) {
        // Sampling rewrites the pose each time, so hiding is applied again here. The transforms
        // are already computed, so bones attached to a hidden one stay in place.
        if (hidden_[i]) pose_[i].display = -1;
        const int d = pose_[i].display;
        if (d < 0 || pose_[i].alpha <= 0) continue;
        Sprite* sprite = displays_[i][d].get();
        const Rect r = world_[i]
                           .concat(sprite->getNodeToParentTransform())
                           .applyToRect(Rect(Vec2(), sprite->getContentSize()));
        // The first visible sprite sets the bounds outright; starting from zero would stretch them
        // to the origin. With nothing visible they stay an empty rectangle.
        if (!any) {
            minX = r.getMinX(), minY = r.getMinY(), maxX = r.getMaxX(), maxY = r.getMaxY();
            any = true;
        } else {
            minX = std::min(minX, r.getMinX()), minY = std::min(minY, r.getMinY());
            maxX = std::max(maxX, r.getMaxX()), maxY = std::max(maxY, r.getMaxY());
        }
    }
    bounds_ = Rect(minX, minY, maxX - minX, maxY - minY);
    setContentSize(bounds_.size);
}

// Affects each bone of that name; an unknown name hides nothing.
void Armature::setBoneHidden(const std::string& bone, bool hidden) {
    for (size_t i = 0; i < data_->bones().size(); ++i)
        if (data_->bones()[i].name == bone) hidden_[i] = hidden;
    pose();
}

// Returns -1 for an unknown bone, a hidden one and one showing nothing, so callers cannot tell
// these apart.
int Armature::boneDisplay(const std::string& bone) const {
    for (size_t i = 0; i < data_->bones().size(); ++i)
        if (data_->bones()[i].name == bone) return pose_[i].display;
    return -1;
}

// The result is in the armature's own space and remains valid for hidden bones.
AffineTransform Armature::boneTransform(const std::string& bone) const {
    for (size_t i = 0; i < data_->bones().size(); ++i)
        if (data_->bones()[i].name == bone) return world_[i];
    return AffineTransform::IDENTITY;
}

void Armature::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer) return;
    const uint8_t opacity = getDisplayedOpacity();
    const Color3B tint = getDisplayedColor();
    for (int i : data_->drawOrder()) {
        const ArmatureBonePose& p = pose_[i];
        if (p.display < 0) continue;
        Sprite* sprite = displays_[i][p.display].get();
        // The sprites have no parent to inherit from, so the node's opacity and colour are passed
        // on at every draw. Opacity 200 with a bone alpha of 0.5 gives 100.
        sprite->setOpacity(static_cast<uint8_t>(std::lround(opacity * p.alpha)));
        sprite->setColor(tint);
        sprite->draw(renderer, transform.concat(world_[i]).concat(sprite->getNodeToParentTransform()));
    }
}

// Uses the stored bounds because their corner may lie away from the node's origin, which the
// content size alone does not tell.
Rect Armature::getWorldBounds() const {
    return getNodeToWorldTransform().applyToRect(bounds_);
}

} // namespace stage

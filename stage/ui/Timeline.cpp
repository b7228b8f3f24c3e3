/*
 * Plays keyframe animations from shared TimelineData on a tree of nodes. play or gotoFrameAndPause
 * picks the animation and frame, resolveTargets finds a node for each track, and apply writes the
 * blended key values to those nodes. Once the action runs on a target, step advances the frame,
 * calls apply, and calls reachedEnd when the last frame is reached. An animation may be chosen
 * before there is a target; startWithTarget then shows its current frame. targetNodes_ and
 * shownImage_ run parallel to the tracks of the current animation, so resolveTargets has to come
 * before apply whenever the animation or root changes.
 */
#include "stage/ui/Timeline.h"

#include "stage/core/Log.h"
#include "stage/core/Sprite.h"
#include "stage/ui/Button.h"
#include "stage/ui/ImageView.h"
#include "stage/ui/ScrollView.h"
#include "stage/ui/TimelineData.h"
#include "stage/ui/WidgetDraw.h"

#include <algorithm>
#include <cmath>

namespace stage::ui {

namespace {

float ease(KeyEase e, float t) {
    switch (e) {
    case KeyEase::Linear:
        return t;
    case KeyEase::In:
        return t * t;
    case KeyEase::Out:
        return 1 - (1 - t) * (1 - t);
    case KeyEase::InOut:
        return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case KeyEase::Step:
        return 0;
    }
    return t;
}

Node* childNamed(const Node* parent, const std::string& name) {
    if (Node* n = parent->getChildByName(name)) return n;
    // A scroll view keeps its children in its inner container.
    if (const auto* view = dynamic_cast<const ScrollView*>(parent))
        return view->getInnerContainer()->getChildByName(name);
    return nullptr;
}

// A plain name may match the root itself or a node found below it. A path is walked level by level
// from the root's children: "panel/icon" looks up "panel", then "icon" inside it, and a missing
// level gives null. Empty parts are skipped, so "/icon" means a direct child of the root.
Node* findTarget(Node* root, const std::string& path) {
    if (path.find('/') == std::string::npos) {
        if (root->getName() == path) return root;
        return root->findChildByName(path);
    }
    Node* node = root;
    size_t start = 0;
    while (node && start <= path.size()) {
        const size_t slash = std::min(path.find('/', start), path.size());
        const std::string part = path.substr(start, slash - start);
        if (!part.empty()) node = childNamed(node, part);
        start = slash + 1;
    }
    return node;
}

uint8_t toByte(float v) {
    // Clamped before the cast, so an out-of-range value cannot wrap: 260 becomes 255 and -3
    // becomes 0.
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

void setImage(Node* node, const std::string& file) {
    if (auto* view = dynamic_cast<ImageView*>(node)) {
        view->loadTexture(file);
    } else if (auto* button = dynamic_cast<Button*>(node)) {
        button->loadTextureNormal(file);
    } else if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        loadPicture(sprite, file);
    } else {
        STAGE_LOG_WARN("timeline: node '%s' shows no picture", node->getName().c_str());
    }
}

} // namespace

Timeline* Timeline::create(std::shared_ptr<const TimelineData> data) {
    if (!data) return nullptr;
    auto* t = new Timeline(std::move(data));
    t->autorelease();
    return t;
}

bool Timeline::hasAnimation(const std::string& name) const {
    return data_->find(name) != nullptr;
}

void Timeline::play(const std::string& name) {
    const TimelineAnimation* anim = data_->find(name);
    // An unknown name is passed on as well, so the warning comes from one place.
    play(name, anim ? anim->loop : false);
}

void Timeline::play(const std::string& name, bool loop) {
    const TimelineAnimation* anim = data_->find(name);
    if (!anim) {
        STAGE_LOG_WARN("timeline %s: no animation '%s'", data_->source.c_str(), name.c_str());
        return;
    }
    // anim_ points into data_, which this timeline shares ownership of, so the pointer stays valid
    // as long as the timeline does.
    anim_ = anim;
    current_ = name;
    loop_ = loop;
    frame_ = 0;
    playing_ = true;
    paused_ = false;
    // Frame 0 shows at once instead of at the next step. Without a target, startWithTarget does
    // this later.
    if (target_) {
        resolveTargets();
        apply(0);
    }
}

void Timeline::gotoFrameAndPause(int frame) {
    if (!anim_) {
        if (data_->animations.empty()) {
            STAGE_LOG_WARN("timeline %s: no animations", data_->source.c_str());
            return;
        }
        anim_ = &data_->animations.front();
        current_ = anim_->name;
    }
    // Frame 50 of a 30-frame animation shows frame 30, and a negative one shows frame 0.
    frame_ = static_cast<float>(std::clamp(frame, 0, std::max(anim_->frames, 0)));
    // step does nothing from here on. resume clears only paused_, so it takes play to run again.
    playing_ = false;
    if (target_) {
        resolveTargets();
        apply(frame_);
    }
}

void Timeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (anim_) {
        resolveTargets();
        apply(frame_);
    }
}

void Timeline::resolveTargets() {
    // Nodes are looked up once per pairing of animation and root; replaying the same animation
    // reuses them.
    if (resolvedAnim_ == anim_ && resolvedRoot_ == target_) return;
    resolvedAnim_ = anim_;
    resolvedRoot_ = target_;
    targets_.clear();
    targetNodes_.clear();
    // -1 matches no key index, so the first image key that applies is loaded.
    shownImage_.assign(anim_->tracks.size(), -1);
    for (const TimelineTrack& track : anim_->tracks) {
        Node* node = findTarget(target_, track.node);
        if (!node)
            STAGE_LOG_WARN("timeline %s: animation '%s' has no node '%s'", data_->source.c_str(),
                           anim_->name.c_str(), track.node.c_str());
        // Descendants are kept alive while animated; the root owns this action already.
        targets_.emplace_back(node == target_ ? nullptr : node);
        // A missing node is stored as null to keep the indices in line with the tracks; apply
        // skips it.
        targetNodes_.push_back(node);
    }
}

void Timeline::apply(float frame) {
    if (!anim_ || !target_) return;
    for (size_t i = 0; i < anim_->tracks.size() && i < targetNodes_.size(); ++i) {
        Node* node = targetNodes_[i];
        const TimelineTrack& track = anim_->tracks[i];
        // Before its first key a track leaves the node as it is.
        if (!node || track.keys.empty() || frame < track.keys.front().frame) continue;
        // The key at or before `frame`, and how far towards the next one it is.
        size_t k = 0;
        // Relies on keys sorted by frame. When several keys share a frame, the last of them wins.
        while (k + 1 < track.keys.size() && track.keys[k + 1].frame <= frame)
            ++k;
        const TimelineKey& a = track.keys[k];
        // Past the last key b is a itself and t stays 0, so the last value holds. Between keys at
        // frames 10 and 20, frame 15 gives t = 0.5 with linear easing, and 100 to 200 blends to
        // 150.
        const TimelineKey& b = k + 1 < track.keys.size() ? track.keys[k + 1] : a;
        float t = 0;
        if (&a != &b && b.frame > a.frame) t = ease(a.ease, (frame - a.frame) / (b.frame - a.frame));
        const auto mix = [&](int j) { return a.v[j] + (b.v[j] - a.v[j]) * t; };
        switch (track.property) {
        case TrackProperty::Position:
            node->setPosition(Vec2(mix(0), mix(1)));
            break;
        case TrackProperty::Scale:
            node->setScaleX(mix(0));
            node->setScaleY(mix(1));
            break;
        case TrackProperty::Rotation:
            node->setRotation(mix(0));
            break;
        case TrackProperty::Opacity:
            node->setOpacity(toByte(mix(0)));
            break;
        case TrackProperty::Color:
            node->setColor(Color3B(toByte(mix(0)), toByte(mix(1)), toByte(mix(2))));
            break;
        case TrackProperty::Visible:
            // Visibility and images cannot be blended, so they come from the earlier key alone.
            node->setVisible(a.v[0] != 0);
            break;
        case TrackProperty::Image:
            // The picture is loaded when the key changes, not on each step.
            if (shownImage_[i] != static_cast<int>(k)) {
                shownImage_[i] = static_cast<int>(k);
                setImage(node, a.image);
            }
            break;
        }
    }
}

void Timeline::reachedEnd() {
    // The callbacks may play another animation or stop this one.
    RefPtr<Timeline> keep(this);
    // A copy, because a callback that calls play overwrites current_.
    const std::string name = current_;
    // The callback is copied before the call, so it may clear or replace lastFrame_ while it runs.
    // end_ is read afterwards and so reflects changes made here.
    if (auto callback = lastFrame_) callback();
    if (auto callback = end_) callback(name);
}

void Timeline::step(float dt) {
    if (!playing_ || paused_ || !anim_ || !target_) return;
    frame_ += dt * data_->fps;
    const auto end = static_cast<float>(anim_->frames);
    // Frame sums of 1/60 s steps drift by a hair; a frame that close to the end is the end.
    if (std::fabs(frame_ - std::round(frame_)) < 1e-3f) frame_ = std::round(frame_);
    // A looping animation with no frames is handled like a one-time one below, which also keeps
    // the division by end away from zero.
    if (loop_ && end > 0) {
        if (frame_ < end) {
            apply(frame_);
            return;
        }
        // The wrap frame shows the last frame's values.
        const auto wraps = static_cast<long>(std::floor(frame_ / end));
        // The new position is stored before the callbacks run, so a play or gotoFrameAndPause made
        // there is not overwritten. With 30 frames and frame_ at 65, wraps is 2 and frame_ becomes
        // 5.
        frame_ = std::fmod(frame_, end);
        apply(end);
        const TimelineAnimation* playing = anim_;
        // Reports once per completed loop, even when a long dt covers several, and stops as soon
        // as a callback halts playback or switches animation.
        for (long i = 0; i < wraps && playing_ && anim_ == playing && frame_ < end; ++i)
            reachedEnd();
        return;
    }
    if (frame_ < end) {
        apply(frame_);
        return;
    }
    frame_ = end;
    apply(end);
    // Cleared before the callbacks, so an animation started from one of them keeps playing.
    playing_ = false;
    reachedEnd();
}

// Empty because step does all the work from dt.
void Timeline::update(float) {}

// The copy shares the data and keeps the playback position, but not the callbacks or resolved
// nodes; it finds its own nodes when it is started on a target.
Timeline* Timeline::clone() const {
    Timeline* copy = create(data_);
    copy->anim_ = anim_;
    copy->current_ = current_;
    copy->frame_ = frame_;
    copy->loop_ = loop_;
    copy->playing_ = playing_;
    copy->paused_ = paused_;
    return copy;
}

} // namespace stage::ui

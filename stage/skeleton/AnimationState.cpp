/*
 * Plays skeleton animations on numbered tracks, each with a current entry and a queue of entries
 * to follow, and tells listeners what happened. Changes to a track never call a listener directly:
 * they add to pending_, and drain delivers that list once the tracks are consistent again. update
 * moves all tracks, drains, then poses the skeleton, so what listeners change shows in the same
 * frame. A listener may call back in or even destroy the state, so code that goes on after a
 * callback first checks a copy of the shared alive_ flag.
 */
#include "stage/skeleton/AnimationState.h"

#include "stage/core/Log.h"
#include "stage/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace stage {

namespace {
// Tracks are indexed directly; the game uses one or two.
constexpr int kMaxTracks = 32;
// One update that crosses more loop ends than this (a huge dt on a tiny animation) reports only
// the last ones, so a stalled frame cannot flood the listeners.
constexpr double kMaxLoopsPerUpdate = 100;
} // namespace

AnimationState::AnimationState(Skeleton& skeleton)
    : skeleton_(skeleton), alive_(std::make_shared<bool>(true)) {}

AnimationState::~AnimationState() {
    *alive_ = false;
}

// With create, the vector grows up to the index: asking for track 3 first makes tracks 0 to 3.
// Growing can move the tracks, so a Track pointer must not be used after anything that may add
// one, a drain included.
AnimationState::Track* AnimationState::track(int index, bool create) {
    if (index < 0 || index >= kMaxTracks) {
        if (create) STAGE_LOG_WARN("skeleton track %d out of range", index);
        return nullptr;
    }
    if (static_cast<size_t>(index) >= tracks_.size()) {
        if (!create) return nullptr;
        tracks_.resize(static_cast<size_t>(index) + 1);
    }
    return &tracks_[static_cast<size_t>(index)];
}

std::optional<AnimationState::Entry> AnimationState::makeEntry(const std::string& name, bool loop) {
    const AnimationData* animation = skeleton_.data() ? skeleton_.data()->findAnimation(name) : nullptr;
    if (!animation) {
        STAGE_LOG_WARN("skeleton animation missing: %s", name.c_str());
        return std::nullopt;
    }
    Entry e;
    e.animation = animation;
    e.loop = loop;
    // Tells two plays of the same animation apart when drain discards stale notifications.
    e.id = nextId_++;
    return e;
}

// Records the entry by id and not by address, because the track may hold another entry by the time
// this is delivered.
void AnimationState::queue(Kind kind, int trackIndex, const Entry& entry, const SkeletonEvent* event) {
    Pending p{kind, trackIndex, entry.id, entry.animation->name, event ? *event : SkeletonEvent{}};
    pending_.push_back(std::move(p));
}

void AnimationState::endEntry(int trackIndex, Entry& entry) {
    // A one-shot that finished in play stays current and is ended again when replaced; the flag
    // keeps that to one End.
    if (entry.ended) return;
    entry.ended = true;
    // Ended by a listener: what the entry still had queued is stale.
    if (draining_) endedInDrain_.push_back(entry.id);
    queue(Kind::End, trackIndex, entry);
}

bool AnimationState::setAnimation(int trackIndex, const std::string& name, bool loop) {
    std::optional<Entry> entry = makeEntry(name, loop);
    // The name is checked before the track is touched, so an unknown animation leaves the current
    // one playing.
    Track* t = entry ? track(trackIndex, true) : nullptr;
    if (!t) return false;
    if (t->current) endEntry(trackIndex, *t->current);
    t->queue.clear();
    t->current = *entry;
    queue(Kind::Start, trackIndex, *t->current);
    // Last, because a listener may destroy the state or move the tracks; neither t nor a member is
    // used afterwards.
    drain();
    return true;
}

bool AnimationState::addAnimation(int trackIndex, const std::string& name, bool loop, float delay) {
    std::optional<Entry> entry = makeEntry(name, loop);
    Track* t = entry ? track(trackIndex, true) : nullptr;
    if (!t) return false;
    if (!t->current) {
        // The delay is a negative start time: 0.5 gives -0.5, and play fires no events until the
        // time reaches 0. Start is still reported at once.
        entry->time = -std::max(0.0, static_cast<double>(delay));
        t->current = *entry;
        queue(Kind::Start, trackIndex, *t->current);
        drain();
        return true;
    }
    const Entry& last = t->queue.empty() ? *t->current : t->queue.back();
    // Measured on the clock of the entry before it. A positive delay counts from that entry's
    // start; zero or less counts from its duration, so after a 2 second animation 0 gives 2 and
    // -0.5 gives 1.5. After a looping entry that means the end of its first pass.
    entry->startAt = delay > 0 ? delay : std::max(0.0, static_cast<double>(last.animation->duration) + delay);
    t->queue.push_back(*entry);
    return true;
}

void AnimationState::clearTrack(int trackIndex) {
    Track* t = track(trackIndex, false);
    if (!t || !t->current) return;
    // Ended before the reset, since End is built from the entry. Queued entries vanish silently,
    // as they never had a Start.
    endEntry(trackIndex, *t->current);
    t->current.reset();
    t->queue.clear();
    drain();
}

void AnimationState::clearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i) {
        Track& t = tracks_[i];
        if (t.current) endEntry(static_cast<int>(i), *t.current);
        t.current.reset();
        t.queue.clear();
    }
    // Only after all tracks are cleared, because a listener may start animations or grow tracks_,
    // which would upset the loop.
    drain();
}

void AnimationState::update(float dt) {
    const double step = std::max(0.0, static_cast<double>(dt) * timeScale_);
    for (size_t i = 0; i < tracks_.size(); ++i)
        advance(static_cast<int>(i), tracks_[i], step);
    // Copied before the drain: if a listener destroys the state, the member is gone but this copy
    // still reads false.
    const std::shared_ptr<bool> alive = alive_;
    drain();
    if (*alive) apply();
}

void AnimationState::advance(int trackIndex, Track& t, double dt) {
    if (!t.current) return;
    // Target is on the current entry's clock, and what is left after a switch carries over. At
    // time 1.9 with dt 0.3 and the next entry due at 2.0, the current one plays to 2.0 and the
    // next gets 0.2. One long step can pass through several entries this way.
    double target = t.current->time + dt;
    for (;;) {
        Entry& entry = *t.current;
        if (t.queue.empty() || t.queue.front().startAt > target) {
            play(trackIndex, entry, target);
            return;
        }
        // An entry queued late may have a start time already passed; the switch then happens at
        // the present time, so the clock never runs back.
        const double switchAt = std::max(t.queue.front().startAt, entry.time);
        play(trackIndex, entry, switchAt);
        endEntry(trackIndex, entry);
        t.current = t.queue.front();
        t.queue.pop_front();
        queue(Kind::Start, trackIndex, *t.current);
        target -= switchAt;
    }
}

// Moves an entry's time to `to`, queueing its events and completions in time order. An event at
// time e fires once for every pass of the animation over e.
void AnimationState::play(int trackIndex, Entry& entry, double to) {
    double from = entry.time;
    entry.time = to;
    // Still waiting out its delay; the time was stored above so the countdown goes on.
    if (to < 0) return;
    bool first = entry.fresh || from < 0;
    if (first) from = 0;
    entry.fresh = false;
    const AnimationData& a = *entry.animation;
    const double d = a.duration;
    // The range excludes its start, so an event exactly where the last update stopped does not
    // fire twice. The first pass includes it, or events at time 0 would be lost.
    auto due = [&](double at) { return (first ? at >= from : at > from) && at <= to; };

    if (entry.loop && d > 0) {
        double k = first ? 0 : std::floor(from / d);
        const double last = std::floor(to / d);
        if (last - k > kMaxLoopsPerUpdate) {
            k = last - kMaxLoopsPerUpdate;
            first = false;
        }
        // Each k is one pass starting at k * d. With d 1, going from 0.9 to 2.1 visits passes 0 to
        // 2: an event at 0.2 fires once, at 1.2, and Complete fires at 1 and 2.
        for (; k <= last; k += 1) {
            for (const SkeletonEvent& e : a.events)
                if (due(k * d + e.time)) queue(Kind::Event, trackIndex, entry, &e);
            if (due((k + 1) * d)) queue(Kind::Complete, trackIndex, entry);
        }
        return;
    }
    if (entry.ended) return; // a finished one-shot holds its last pose
    for (const SkeletonEvent& e : a.events)
        if (due(e.time)) queue(Kind::Event, trackIndex, entry, &e);
    // The entry ends but stays current, which lets apply hold the last pose and advance keep
    // timing the queue. A looping animation of zero length also comes here and completes once.
    if (due(d)) {
        queue(Kind::Complete, trackIndex, entry);
        endEntry(trackIndex, entry);
    }
}

void AnimationState::drain() {
    if (draining_) return; // the outer drain reaches what listeners queue
    draining_ = true;
    const std::shared_ptr<bool> alive = alive_;
    // By index and with the size read anew each time, so notifications queued by listeners are
    // delivered in this same loop.
    for (size_t i = 0; i < pending_.size(); ++i) {
        const Pending p = pending_[i]; // listeners may queue more and move the vector
        if ((p.kind == Kind::Event || p.kind == Kind::Complete) &&
            std::find(endedInDrain_.begin(), endedInDrain_.end(), p.entry) != endedInDrain_.end())
            continue; // replaced by a listener before this was delivered
        // After End is delivered, any later Event or Complete of that entry is dropped too.
        if (p.kind == Kind::End &&
            std::find(endedInDrain_.begin(), endedInDrain_.end(), p.entry) == endedInDrain_.end())
            endedInDrain_.push_back(p.entry);
        // Copies, because a listener may replace itself, grow tracks_ or destroy the state while
        // it is being called.
        Listeners own;
        if (p.track >= 0 && static_cast<size_t>(p.track) < tracks_.size())
            own = tracks_[static_cast<size_t>(p.track)].listeners;
        const Listeners global = global_;
        auto call = [&](const Listener& l) {
            if (l) l(p.track, p.animation);
        };
        auto callEvent = [&](const EventListener& l) {
            if (l) l(p.track, p.animation, p.event);
        };
        switch (p.kind) {
        case Kind::Start:
            call(own.start);
            if (*alive) call(global.start);
            break;
        case Kind::End:
            call(own.end);
            if (*alive) call(global.end);
            break;
        case Kind::Complete:
            call(own.complete);
            if (*alive) call(global.complete);
            break;
        case Kind::Event:
            callEvent(own.event);
            if (*alive) callEvent(global.event);
            break;
        }
        if (!*alive) return; // a listener destroyed the state
    }
    pending_.clear();
    endedInDrain_.clear();
    draining_ = false;
}

void AnimationState::apply() {
    // Starting from the setup pose keeps bones that no current animation moves from holding the
    // last frame's values. Tracks then apply in index order.
    skeleton_.setBonesToSetupPose();
    for (const Track& t : tracks_) {
        if (!t.current || t.current->time < 0) continue;
        const Entry& e = *t.current;
        const double d = e.animation->duration;
        double time = e.time;
        // At time 5 with a duration of 2, a loop shows 1 and a one-shot stays at 2.
        if (e.loop && d > 0)
            time = std::fmod(time, d);
        else
            time = std::min(time, d);
        e.animation->apply(skeleton_, static_cast<float>(time));
    }
    skeleton_.updateWorldTransform();
}

const AnimationData* AnimationState::getCurrent(int trackIndex) const {
    if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= tracks_.size()) return nullptr;
    const Track& t = tracks_[static_cast<size_t>(trackIndex)];
    return t.current ? t.current->animation : nullptr;
}

float AnimationState::getTrackTime(int trackIndex) const {
    if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= tracks_.size()) return 0;
    const Track& t = tracks_[static_cast<size_t>(trackIndex)];
    // Not wrapped for loops, so it grows past the duration, and it is negative during a start
    // delay.
    return t.current ? static_cast<float>(t.current->time) : 0;
}

// Creates the track if needed, so listeners can be set before anything plays. They belong to the
// track and survive changes of animation and clearing.
void AnimationState::setTrackStartListener(int i, Listener l) {
    if (Track* t = track(i, true)) t->listeners.start = std::move(l);
}
void AnimationState::setTrackEndListener(int i, Listener l) {
    if (Track* t = track(i, true)) t->listeners.end = std::move(l);
}
void AnimationState::setTrackCompleteListener(int i, Listener l) {
    if (Track* t = track(i, true)) t->listeners.complete = std::move(l);
}
void AnimationState::setTrackEventListener(int i, EventListener l) {
    if (Track* t = track(i, true)) t->listeners.event = std::move(l);
}

} // namespace stage

#pragma once

#include "stage/skeleton/SkeletonData.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace stage {

class Skeleton;

// Plays animations on tracks of one skeleton; higher tracks are applied over lower ones. A new
// animation replaces the old one at once (no mixing). Listeners hear, per track and for all
// tracks, when an animation starts, completes (each loop), ends and fires an event; they are
// called after the state has moved, so a listener may set or clear animations.
class AnimationState {
  public:
    using Listener = std::function<void(int track, const std::string& animation)>;
    using EventListener =
        std::function<void(int track, const std::string& animation, const SkeletonEvent& event)>;

    explicit AnimationState(Skeleton& skeleton);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // False (one log line) when the skeleton has no such animation; the track is left as it was.
    bool setAnimation(int track, const std::string& name, bool loop);
    // Queues after the track's last animation: `delay` > 0 counts from that animation's start,
    // otherwise from its end (plus delay). On an empty track it starts after `delay`.
    bool addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void clearTrack(int track);
    void clearTracks();

    // Advances by dt seconds (times the time scale), calls the listeners, then poses the skeleton.
    // dt 0 only poses it.
    void update(float dt);
    // Poses the skeleton for the current track times and updates its world transforms.
    void apply();

    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // The animation playing on a track, or null.
    const AnimationData* getCurrent(int track) const;
    // Seconds the track's animation has played (loops not wrapped); 0 for an empty track.
    float getTrackTime(int track) const;

    void setStartListener(Listener l) { global_.start = std::move(l); }
    void setEndListener(Listener l) { global_.end = std::move(l); }
    void setCompleteListener(Listener l) { global_.complete = std::move(l); }
    void setEventListener(EventListener l) { global_.event = std::move(l); }
    void setTrackStartListener(int track, Listener l);
    void setTrackEndListener(int track, Listener l);
    void setTrackCompleteListener(int track, Listener l);
    void setTrackEventListener(int track, EventListener l);

  private:
    struct Listeners {
        Listener start, end, complete;
        EventListener event;
    };
    struct Entry {
        const AnimationData* animation = nullptr;
        bool loop = false;
        double time = 0;    // track time; negative while a delay runs
        double startAt = 0; // queued: predecessor's track time at which this one takes over
        bool fresh = true;  // not yet advanced: events at time 0 still due
        bool ended = false;
        unsigned id = 0;
    };
    struct Track {
        std::optional<Entry> current;
        std::deque<Entry> queue;
        Listeners listeners;
    };
    enum class Kind { Start, End, Complete, Event };
    struct Pending {
        Kind kind;
        int track;
        unsigned entry;
        std::string animation;
        SkeletonEvent event;
    };

    Track* track(int index, bool create);
    std::optional<Entry> makeEntry(const std::string& name, bool loop);
    void queue(Kind kind, int trackIndex, const Entry& entry, const SkeletonEvent* event = nullptr);
    void endEntry(int trackIndex, Entry& entry);
    void advance(int trackIndex, Track& t, double dt);
    void play(int trackIndex, Entry& entry, double to);
    void drain();

    Skeleton& skeleton_;
    std::vector<Track> tracks_;
    Listeners global_;
    float timeScale_ = 1;
    unsigned nextId_ = 1;
    std::vector<Pending> pending_;
    std::vector<unsigned> endedInDrain_;
    bool draining_ = false;
    std::shared_ptr<bool> alive_;
};

} // namespace stage

#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace stage {

// Per-target timers keyed by name. Scheduling a key that exists updates its interval, repeat and
// delay (the callback too) without resetting the time already elapsed. Everything runs on the
// main thread between frames. Times accumulate in double precision and keep their remainder, so a
// 1 s timer under 1/60 s frames fires exactly every 60 frames.
class Scheduler {
  public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned REPEAT_FOREVER = 0xFFFFFFFEu;

    // repeat: how many times it fires after the first (0 = once); interval 0 = every frame.
    void schedule(const Callback& callback, void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void unschedule(const std::string& key, void* target);
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    void update(float dt);

  private:
    struct Timer {
        void* target = nullptr;
        std::string key;
        Callback callback;
        double interval = 0;
        double delay = 0;
        double elapsed = 0;
        unsigned repeat = 0;
        unsigned fired = 0;
        bool delayDone = false;
        bool removed = false;
    };
    std::list<std::shared_ptr<Timer>> timers_;
    std::unordered_set<void*> pausedTargets_;
    float timeScale_ = 1.0f;
};

} // namespace stage

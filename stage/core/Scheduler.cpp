/*
 * Advances the timers once per frame and calls those that are due. Unscheduling only marks a timer
 * as removed; the list itself shrinks at the end of update, so callbacks can schedule and
 * unschedule while it runs. Pausing is kept per target rather than per timer, so none of a paused
 * target's timers gather time, not even those scheduled during the pause.
 */
#include "stage/core/Scheduler.h"

#include <vector>

namespace stage {

namespace {
// Float intervals meet double sums: 60 steps of float(1/60) must reach float(1.0).
constexpr double EPSILON = 1e-6;
} // namespace

void Scheduler::schedule(const Callback& callback, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    for (auto& timer : timers_) {
        // Skipping removed timers means that a key unscheduled and then scheduled again gets a
        // fresh timer with no elapsed time or fire count.
        if (!timer->removed && timer->target == target && timer->key == key) {
            timer->callback = callback;
            timer->interval = interval;
            timer->repeat = repeat;
            timer->delay = delay;
            return;
        }
    }
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = callback;
    timer->interval = interval;
    timer->repeat = repeat;
    timer->delay = delay;
    // With a delay, the first fire comes after the delay alone; without one, it comes after a full
    // interval.
    timer->delayDone = delay <= 0;
    timers_.push_back(timer);
    if (paused) pausedTargets_.insert(target);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    for (auto& timer : timers_)
        if (timer->target == target && timer->key == key) timer->removed = true;
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (auto& timer : timers_)
        if (timer->target == target) timer->removed = true;
    pausedTargets_.erase(target);
}

void Scheduler::unscheduleAll() {
    for (auto& timer : timers_)
        timer->removed = true;
    pausedTargets_.clear();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    for (const auto& timer : timers_)
        if (!timer->removed && timer->target == target && timer->key == key) return true;
    return false;
}

void Scheduler::pauseTarget(void* target) {
    pausedTargets_.insert(target);
}
void Scheduler::resumeTarget(void* target) {
    pausedTargets_.erase(target);
}
bool Scheduler::isTargetPaused(void* target) const {
    return pausedTargets_.count(target) != 0;
}

void Scheduler::update(float frameDt) {
    const double dt = static_cast<double>(frameDt) * timeScale_;
    // Timers scheduled during this update start counting next frame.
    std::vector<std::shared_ptr<Timer>> current(timers_.begin(), timers_.end());
    for (auto& timer : current) {
        // The removed check matters in mid-loop: an earlier callback may have unscheduled a timer
        // that the snapshot still holds.
        if (timer->removed || pausedTargets_.count(timer->target)) continue;
        timer->elapsed += dt;
        if (!timer->delayDone) {
            if (timer->elapsed + EPSILON < timer->delay) continue;
            timer->elapsed -= timer->delay;
            timer->delayDone = true;
        } else if (timer->elapsed + EPSILON < timer->interval) {
            continue;
        } else {
            timer->elapsed -= timer->interval;
        }
        // Firing up to EPSILON early can leave a tiny negative remainder, which is dropped.
        if (timer->elapsed < 0) timer->elapsed = 0;
        // A long frame fires once and carries no more than one interval of backlog.
        if (timer->interval > 0 && timer->elapsed > timer->interval) timer->elapsed = timer->interval;
        // Here fired still counts the earlier calls only: with repeat 2, the call made at fired 2
        // is the third and last.
        const bool last = timer->repeat != REPEAT_FOREVER && timer->fired >= timer->repeat;
        ++timer->fired;
        // Marked before the call, so that a callback scheduling its own key again gets a new timer
        // instead of updating this spent one.
        if (last) timer->removed = true;
        // Copy: the callback may reschedule its own key.
        Callback callback = timer->callback;
        const float reported = timer->interval > 0 ? static_cast<float>(timer->interval) : frameDt;
        callback(reported);
    }
    timers_.remove_if([](const std::shared_ptr<Timer>& t) { return t->removed; });
}

} // namespace stage

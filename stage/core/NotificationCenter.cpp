/*
 * Keeps a flat list of observers and calls the matching ones synchronously, in the order they were
 * added, when a name is posted. Removal sets a flag on the shared record before dropping it from
 * the list, because a post already in progress walks its own copy and learns of the removal only
 * through that flag. Targets and senders are raw pointers used for comparison, and they keep
 * neither object alive.
 */
#include "stage/core/NotificationCenter.h"

#include <algorithm>

namespace stage {

NotificationCenter* NotificationCenter::getInstance() {
    static NotificationCenter* instance = new NotificationCenter();
    return instance;
}

void NotificationCenter::addObserver(const void* target, const std::string& name, Callback callback,
                                     Ref* sender) {
    // A second registration of the same pair is dropped whole, so the first callback and sender
    // filter stay in force.
    if (hasObserver(target, name)) return;
    observers_.push_back(std::make_shared<Observer>(Observer{target, name, std::move(callback), sender}));
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    for (auto& o : observers_)
        if (o->target == target && o->name == name) o->removed = true;
    observers_.erase(
        std::remove_if(observers_.begin(), observers_.end(), [](const auto& o) { return o->removed; }),
        observers_.end());
}

int NotificationCenter::removeAllObservers(const void* target) {
    int n = 0;
    for (auto& o : observers_) {
        if (o->target == target && !o->removed) {
            o->removed = true;
            ++n;
        }
    }
    observers_.erase(
        std::remove_if(observers_.begin(), observers_.end(), [](const auto& o) { return o->removed; }),
        observers_.end());
    return n;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // Callbacks may add or remove observers, which would invalidate iterators into observers_; the
    // copied shared_ptrs also keep removed records readable until the loop ends.
    std::vector<std::shared_ptr<Observer>> current;
    for (const auto& o : observers_)
        if (o->name == name) current.push_back(o);
    for (const auto& o : current) {
        if (o->removed) continue;
        if (o->sender && o->sender != object) continue;
        Callback callback = o->callback;
        callback(object);
    }
}

bool NotificationCenter::hasObserver(const void* target, const std::string& name) const {
    return std::any_of(observers_.begin(), observers_.end(),
                       [&](const auto& o) { return !o->removed && o->target == target && o->name == name; });
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    return static_cast<size_t>(std::count_if(observers_.begin(), observers_.end(),
                                             [&](const auto& o) { return !o->removed && o->name == name; }));
}

} // namespace stage

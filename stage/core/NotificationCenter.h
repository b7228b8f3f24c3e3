#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace stage {

class Ref;

// Named notifications with a payload object, delivered at once on the main thread. Observers
// are keyed by (target, name); posting while observers are added or removed is safe: an
// observer removed during a post is not called afterwards, one added is called from the next post.
class NotificationCenter {
  public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();

    // `sender` filters: when non-null, only posts with that object reach the observer.
    void addObserver(const void* target, const std::string& name, Callback callback, Ref* sender = nullptr);
    void removeObserver(const void* target, const std::string& name);
    int removeAllObservers(const void* target);
    void postNotification(const std::string& name, Ref* object = nullptr);
    bool hasObserver(const void* target, const std::string& name) const;
    size_t observerCount(const std::string& name) const;

  private:
    struct Observer {
        const void* target;
        std::string name;
        Callback callback;
        Ref* sender;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Observer>> observers_;
};

} // namespace stage

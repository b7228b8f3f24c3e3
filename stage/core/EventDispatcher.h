/*
 * Declares the events, the listener types and the dispatcher that joins them. A listener is
 * created, given its callbacks and registered either with a node or with a fixed priority; from
 * then on the dispatcher holds a reference and manages its private state. A listener can be
 * registered once at a time and may be added again after removal.
 */
#pragma once

#include "stage/base/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace stage {

class Node;
class Touch;

enum class KeyCode { None, Back, Menu, Enter, Space, F11, Left, Right, Up, Down, Other };

// One object is handed to each listener of a dispatch in turn, so stopPropagation in one callback
// keeps the event from those after it.
class Event {
  public:
    enum class Type { Touch, Keyboard, Custom };
    explicit Event(Type type) : type_(type) {}
    Type getType() const { return type_; }
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // Null while a fixed-priority listener is being called, since it has no node.
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* node) { currentTarget_ = node; }

  private:
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

class EventCustom : public Event {
  public:
    explicit EventCustom(std::string name) : Event(Type::Custom), name_(std::move(name)) {}
    const std::string& getEventName() const { return name_; }
    // The event neither owns nor copies the data. Sender and receiver must agree on its type, and
    // it must stay valid during the dispatch.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

  private:
    std::string name_;
    void* userData_ = nullptr;
};

// Common state of the listeners. The dispatcher casts by kind_ without a runtime check, so each
// subclass must pass its own Kind to the constructor.
class EventListener : public Ref {
  public:
    enum class Kind { TouchOneByOne, Keyboard, Custom };
    Kind getKind() const { return kind_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getSceneGraphNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    bool isRegistered() const { return registered_; }

  protected:
    explicit EventListener(Kind kind) : kind_(kind) {}

  private:
    friend class EventDispatcher;
    Kind kind_;
    bool enabled_ = true;
    // Set while the dispatcher holds the listener; adding it again in that time is ignored.
    bool registered_ = false;
    // Counts only for listeners tied to a node.
    bool paused_ = false;
    // Not retained. The node's listeners have to be removed before it is destroyed, for example
    // with removeEventListenersForTarget.
    Node* node_ = nullptr;
    // 0 for node listeners and never 0 for registered fixed-priority ones.
    int fixedPriority_ = 0;
    unsigned order_ = 0;
};

// One touch at a time per listener. A listener that returns true from onTouchBegan claims the
// touch and gets its moved/ended/cancelled; with swallowing on, listeners behind it get nothing.
class EventListenerTouchOneByOne : public EventListener {
  public:
    static EventListenerTouchOneByOne* create();
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    // Without this callback the listener cannot claim a touch, so the other three are not called
    // either.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

  private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Kind::TouchOneByOne) {}
    bool swallow_ = false;
    // Touches accepted and not yet ended or cancelled, held without a reference. Several fingers
    // can be claimed at once, each tracked on its own.
    std::vector<Touch*> claimed_;
};

class EventListenerKeyboard : public EventListener {
  public:
    static EventListenerKeyboard* create();
    // Either callback may be left empty, and that half of the key press is then skipped.
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

  private:
    EventListenerKeyboard() : EventListener(Kind::Keyboard) {}
};

class EventListenerCustom : public EventListener {
  public:
    static EventListenerCustom* create(const std::string& name, std::function<void(EventCustom*)> callback);
    const std::string& getEventName() const { return name_; }

  private:
    friend class EventDispatcher;
    EventListenerCustom() : EventListener(Kind::Custom) {}
    std::string name_;
    std::function<void(EventCustom*)> callback_;
};

class EventDispatcher {
  public:
    ~EventDispatcher();

    // Scene-graph priority: front-most node first; active only while the node is running and
    // not paused. Fixed priority: lower values first; negative ones before every scene-graph
    // listener, positive ones after.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // A priority of 0 is stored as 1. Null and already registered listeners are ignored.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    EventListenerCustom* addCustomEventListener(const std::string& name,
                                                std::function<void(EventCustom*)> callback);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeCustomEventListeners(const std::string& name);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node);
    void resumeEventListenersForTarget(Node* node);

    // Gates the start of touches only; a touch already claimed runs to its end.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Input from the host loop (design coordinates).
    void dispatchTouchBegan(Touch* touch);
    void dispatchTouchMoved(Touch* touch);
    void dispatchTouchEnded(Touch* touch);
    void dispatchTouchCancelled(Touch* touch);
    void dispatchKey(KeyCode key, bool pressed);
    void dispatchCustomEvent(const std::string& name, void* userData = nullptr);

    // Counts paused and disabled listeners too.
    size_t listenerCount() const { return listeners_.size(); }

  private:
    std::vector<EventListener*> orderedTouchListeners();
    std::vector<EventListener*> claimantsOf(Touch* touch);
    bool isActive(const EventListener* listener) const;
    void dispatchTouchPhase(Touch* touch, int phase);
    void add(EventListener* listener);

    // Holds one reference per entry, in the order of registration, which is also the order for
    // keys and custom events.
    std::vector<EventListener*> listeners_;
    unsigned nextOrder_ = 0;
    bool enabled_ = true;
};

} // namespace stage

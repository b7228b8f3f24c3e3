/*
 * Keeps the registered listeners and delivers touches, keys and named events to them. Touches are
 * ordered by priority and by what is drawn in front, and a listener that accepts a touch's start
 * is remembered in claimed_ to get the later phases. Callbacks may add or remove listeners at
 * will, so each dispatch works on its own list, holds a reference to every entry and checks
 * isActive again just before calling.
 */
#include "stage/core/EventDispatcher.h"

#include "stage/core/Director.h"
#include "stage/core/Node.h"
#include "stage/core/Scene.h"
#include "stage/core/Touch.h"

#include <algorithm>
#include <unordered_map>

namespace stage {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne();
    l->autorelease();
    return l;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard();
    l->autorelease();
    return l;
}

EventListenerCustom* EventListenerCustom::create(const std::string& name,
                                                 std::function<void(EventCustom*)> callback) {
    auto* l = new EventListenerCustom();
    l->name_ = name;
    l->callback_ = std::move(callback);
    l->autorelease();
    return l;
}

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

// Callers have already ruled out null and registered listeners. The reference taken here is given
// back by removeEventListener, and the rising order_ settles ties between equal priorities.
void EventDispatcher::add(EventListener* listener) {
    listener->retain();
    listener->registered_ = true;
    listener->order_ = nextOrder_++;
    listeners_.push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->registered_) return;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    // A listener added before its node runs starts paused and stays silent until
    // resumeEventListenersForTarget is called for that node.
    listener->paused_ = !node->isRunning();
    add(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || listener->registered_) return;
    listener->node_ = nullptr;
    // Zero is the value node listeners carry, so a fixed priority of 0 becomes 1 and sorts with
    // the positive ones.
    listener->fixedPriority_ = priority == 0 ? 1 : priority;
    add(listener);
}

// The dispatcher's reference keeps the returned listener alive while it is registered, so the
// pointer can be passed to removeEventListener until then.
EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& name,
                                                             std::function<void(EventCustom*)> callback) {
    auto* l = EventListenerCustom::create(name, std::move(callback));
    addEventListenerWithFixedPriority(l, 1);
    return l;
}

// Looks the pointer up before touching it, so a null, unknown or already removed listener is
// ignored. Clearing registered_ makes a dispatch in progress skip the listener, and release comes
// last because it may delete the object.
void EventDispatcher::removeEventListener(EventListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    listener->registered_ = false;
    listener->node_ = nullptr;
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    // Collected first, because removeEventListener erases from listeners_ and would upset a loop
    // over it.
    std::vector<EventListener*> doomed;
    for (EventListener* l : listeners_)
        if (l->node_ == node) doomed.push_back(l);
    for (EventListener* l : doomed)
        removeEventListener(l);
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    std::vector<EventListener*> doomed;
    for (EventListener* l : listeners_)
        if (l->kind_ == EventListener::Kind::Custom && static_cast<EventListenerCustom*>(l)->name_ == name)
            doomed.push_back(l);
    for (EventListener* l : doomed)
        removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners() {
    // A copy, since each removal shrinks listeners_.
    std::vector<EventListener*> doomed = listeners_;
    for (EventListener* l : doomed)
        removeEventListener(l);
}

void EventDispatcher::pauseEventListenersForTarget(Node* node) {
    for (EventListener* l : listeners_)
        if (l->node_ == node) l->paused_ = true;
}

void EventDispatcher::resumeEventListenersForTarget(Node* node) {
    for (EventListener* l : listeners_)
        if (l->node_ == node) l->paused_ = false;
}

// Paused state and a running node matter only to listeners tied to a node. A fixed-priority
// listener needs just to be registered and enabled.
bool EventDispatcher::isActive(const EventListener* l) const {
    if (!l->registered_ || !l->enabled_) return false;
    if (l->node_) return !l->paused_ && l->node_->isRunning();
    return true;
}

namespace {
// Numbers a subtree back to front: children with negative z-order, then the node, then the rest.
// Leaf children at z -1, 0 and 2 get 0, 2 and 3, and their parent gets 1. The children must
// already be sorted by z-order, because the first loop stops at the first one that is not
// negative.
void numberInDrawOrder(Node* node, std::unordered_map<const Node*, unsigned>& order, unsigned& next) {
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawOrder(children[i], order, next);
    order[node] = next++;
    for (; i < children.size(); ++i)
        numberInDrawOrder(children[i], order, next);
}
} // namespace

std::vector<EventListener*> EventDispatcher::orderedTouchListeners() {
    std::unordered_map<const Node*, unsigned> drawOrder;
    unsigned next = 0;
    Director* director = Director::getInstance();
    if (Scene* scene = director->getRunningScene()) numberInDrawOrder(scene, drawOrder, next);
    // The overlay is numbered after the scene with the same counter, so its nodes count as being
    // in front of all scene nodes.
    if (Node* overlay = director->getNotificationNode()) numberInDrawOrder(overlay, drawOrder, next);

    std::vector<EventListener*> negative, graph, positive;
    for (EventListener* l : listeners_) {
        if (l->kind_ != EventListener::Kind::TouchOneByOne) continue;
        if (l->node_) {
            // A node in neither tree has no number, and its listener is left out.
            if (drawOrder.count(l->node_)) graph.push_back(l);
        } else if (l->fixedPriority_ < 0) {
            negative.push_back(l);
        } else {
            positive.push_back(l);
        }
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
        return a->order_ < b->order_;
    };
    std::stable_sort(negative.begin(), negative.end(), byPriority);
    std::stable_sort(positive.begin(), positive.end(), byPriority);
    // Higher draw numbers come first. On the same node the listener added last goes first, the
    // reverse of the rule for fixed priorities.
    std::stable_sort(graph.begin(), graph.end(), [&](const EventListener* a, const EventListener* b) {
        // Every node in graph was found in drawOrder above, so these lookups insert nothing.
        const unsigned oa = drawOrder[a->node_], ob = drawOrder[b->node_];
        if (oa != ob) return oa > ob; // front-most first
        return a->order_ > b->order_;
    });
    std::vector<EventListener*> all;
    all.insert(all.end(), negative.begin(), negative.end());
    all.insert(all.end(), graph.begin(), graph.end());
    all.insert(all.end(), positive.begin(), positive.end());
    return all;
}

// The phase numbers are 0 began, 1 moved, 2 ended and 3 cancelled; 2 and above mean the touch is
// over.
void EventDispatcher::dispatchTouchBegan(Touch* touch) {
    dispatchTouchPhase(touch, 0);
}
void EventDispatcher::dispatchTouchMoved(Touch* touch) {
    dispatchTouchPhase(touch, 1);
}
void EventDispatcher::dispatchTouchEnded(Touch* touch) {
    dispatchTouchPhase(touch, 2);
}
void EventDispatcher::dispatchTouchCancelled(Touch* touch) {
    dispatchTouchPhase(touch, 3);
}

// The listeners that claimed the touch, front-most first. A touch is nearly always held by one
// listener, and then there is no order to work out: only the full ordering numbers the whole
// scene graph, which a drag would otherwise do on every move.
std::vector<EventListener*> EventDispatcher::claimantsOf(Touch* touch) {
    std::vector<EventListener*> claimants;
    for (EventListener* base : listeners_) {
        if (base->kind_ != EventListener::Kind::TouchOneByOne) continue;
        const auto& claimed = static_cast<EventListenerTouchOneByOne*>(base)->claimed_;
        if (std::find(claimed.begin(), claimed.end(), touch) != claimed.end()) claimants.push_back(base);
    }
    if (claimants.size() == 1 && claimants[0]->node_) {
        // Listeners of nodes outside the drawn tree hear nothing, as in the full ordering.
        Director* director = Director::getInstance();
        // Walking up to the root gives the same answer as numbering the trees, at the cost of the
        // node's depth only.
        const Node* root = claimants[0]->node_;
        while (root->getParent())
            root = root->getParent();
        if (root != director->getRunningScene() && root != director->getNotificationNode()) claimants.clear();
    }
    if (claimants.size() <= 1) return claimants;
    // With several claimants the full ordering is filtered down to them, which keeps their
    // front-to-back order and drops those outside the drawn trees.
    std::vector<EventListener*> ordered = orderedTouchListeners();
    ordered.erase(std::remove_if(ordered.begin(), ordered.end(),
                                 [&](EventListener* l) {
                                     return std::find(claimants.begin(), claimants.end(), l) ==
                                            claimants.end();
                                 }),
                  ordered.end());
    return ordered;
}

// A beginning touch is offered to the touch listeners in order until one both claims and swallows
// it. Later phases go only to those that claimed it. A stopped event ends the round in either
// case.
void EventDispatcher::dispatchTouchPhase(Touch* touch, int phase) {
    if (!touch) return;
    std::vector<EventListener*> ordered = phase == 0 ? orderedTouchListeners() : claimantsOf(touch);
    // A callback may remove listeners or drop the touch, so references are held until the loop is
    // done.
    for (EventListener* l : ordered)
        l->retain();
    touch->retain();
    Event event(Event::Type::Touch);
    for (EventListener* base : ordered) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(base);
        auto claim = std::find(l->claimed_.begin(), l->claimed_.end(), touch);
        const bool claimed = claim != l->claimed_.end();
        if (phase == 0) {
            // enabled_ is read only when a touch begins. Turning dispatch off in the middle of a
            // drag still lets the claimant receive the moves and the end.
            if (!enabled_ || !isActive(l) || !l->onTouchBegan) continue;
            event.setCurrentTarget(l->node_);
            if (l->onTouchBegan(touch, &event)) {
                // The callback may have removed its own listener. Recording a claim then would
                // leave an old touch pointer in it if it were registered again.
                if (l->registered_) l->claimed_.push_back(touch);
                if (l->swallow_) break;
            }
        } else {
            if (!claimed) continue;
            // Erased before the callback, while the iterator is still valid, and also when the
            // listener turns out to be inactive.
            if (phase >= 2) l->claimed_.erase(claim);
            if (!isActive(l)) continue;
            event.setCurrentTarget(l->node_);
            if (phase == 1 && l->onTouchMoved) l->onTouchMoved(touch, &event);
            if (phase == 2 && l->onTouchEnded) l->onTouchEnded(touch, &event);
            if (phase == 3 && l->onTouchCancelled) l->onTouchCancelled(touch, &event);
            if (l->swallow_) break;
        }
        if (event.isStopped()) break;
    }
    if (phase >= 2) {
        // A listener that went inactive still lets go of the touch.
        for (EventListener* base : listeners_) {
            if (base->kind_ != EventListener::Kind::TouchOneByOne) continue;
            auto* l = static_cast<EventListenerTouchOneByOne*>(base);
            // claimed_ holds plain pointers. One left behind could match a later touch created at
            // the same address.
            l->claimed_.erase(std::remove(l->claimed_.begin(), l->claimed_.end(), touch), l->claimed_.end());
        }
    }
    touch->release();
    for (EventListener* l : ordered)
        l->release();
}

// Keys go out in registration order, and priority plays no part. Listeners added by a callback are
// not in targets and wait for the next key.
void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    std::vector<EventListener*> targets;
    for (EventListener* l : listeners_)
        if (l->kind_ == EventListener::Kind::Keyboard && isActive(l)) targets.push_back(l);
    for (EventListener* l : targets)
        l->retain();
    Event event(Event::Type::Keyboard);
    for (EventListener* base : targets) {
        // An earlier callback may have removed, disabled or paused this listener since the list
        // was made.
        if (!isActive(base)) continue;
        auto* l = static_cast<EventListenerKeyboard*>(base);
        event.setCurrentTarget(l->getSceneGraphNode());
        if (pressed && l->onKeyPressed) l->onKeyPressed(key, &event);
        if (!pressed && l->onKeyReleased) l->onKeyReleased(key, &event);
        if (event.isStopped()) break;
    }
    for (EventListener* l : targets)
        l->release();
}

// Runs the matching callbacks before it returns, in registration order. A callback may dispatch
// further events, because each call has its own target list and event object.
void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
    std::vector<EventListener*> targets;
    for (EventListener* l : listeners_)
        if (l->kind_ == EventListener::Kind::Custom && static_cast<EventListenerCustom*>(l)->name_ == name &&
            isActive(l))
            targets.push_back(l);
    for (EventListener* l : targets)
        l->retain();
    // Lives on the stack for this call, so callbacks must not keep the pointer.
    EventCustom event(name);
    event.setUserData(userData);
    for (EventListener* base : targets) {
        auto* l = static_cast<EventListenerCustom*>(base);
        if (isActive(l) && l->callback_) l->callback_(&event);
        if (event.isStopped()) break;
    }
    for (EventListener* l : targets)
        l->release();
}

} // namespace stage

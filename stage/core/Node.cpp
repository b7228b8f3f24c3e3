/*
 * Keeps a tree of retained children and carries transforms, lifecycle calls and drawing through
 * it. Setters and insertions only mark the matrix or the child order dirty; both are worked out
 * when next read. Entering and leaving the running tree walks the children and resumes or pauses
 * the timers, actions and listeners, which live in the Director's managers with the node as their
 * target. The destructor therefore has to take the node out of those managers.
 */
#include "stage/core/Node.h"

#include "stage/core/ActionManager.h"
#include "stage/core/Director.h"
#include "stage/core/EventDispatcher.h"
#include "stage/core/Log.h"
#include "stage/core/Scheduler.h"
#include "stage/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace stage {

namespace {
// One counter serves all nodes and breaks ties between siblings of equal z.
unsigned nextArrival = 0;
constexpr float DEG_TO_RAD = 3.14159265358979323846f / 180.0f;
// Shares the node's key space with callers' own timers, so no other callback should use this key.
const std::string UPDATE_KEY = "__update";
} // namespace

Node::Node() = default;

Node* Node::create() {
    auto* node = new Node();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    // Not autoreleased yet, so a node whose init failed can be deleted outright.
    delete node;
    return nullptr;
}

bool Node::init() {
    return true;
}

Node::~Node() {
    // Children outlive nothing: detach them without touching this half-destroyed node again.
    for (Node* child : children_) {
        // A child retained elsewhere survives the release below and must not keep a pointer to its
        // dead parent.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    if (userObject_) userObject_->release();
    Director* director = Director::getInstance();
    // The managers were handed this node as a target, so their entries have to go before its
    // memory does.
    director->getActionManager()->forgetTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
}

// ---------------------------------------------------------------- hierarchy

void Node::addChild(Node* child) {
    // A null child is passed on so that the overload below reports it.
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        STAGE_ASSERT(child != nullptr);
        return;
    }
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        STAGE_ASSERT(child != nullptr);
        return;
    }
    child->setTag(tag);
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) {
        STAGE_ASSERT(child != nullptr);
        return;
    }
    child->setName(name);
    insertChild(child, localZOrder);
}

// All the addChild overloads end here. A child that already has a parent is refused with a logged
// assertion and stays where it was, so moving a node means removing it first.
void Node::insertChild(Node* child, int localZOrder) {
    if (child->parent_) {
        STAGE_ASSERT(child->parent_ == nullptr);
        return;
    }
    // This is the parent's ownership; detachChild or the destructor gives it back.
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->arrival_ = nextArrival++;
    children_.push_back(child);
    childrenDirty_ = true;
    // In a running tree the child catches up on both enter calls at once; otherwise it gets them
    // when this node does.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Const readers may trigger the sort because the list and its flag are mutable. Arrival 5 at z 0
// comes before arrival 8 at z 0, and both come before arrival 2 at z 1.
void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

// This is the live list, not a copy: adding or removing children while iterating over it breaks
// the iteration, which is why the lifecycle walks below copy it.
const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

// With duplicate tags the first child in drawing order wins.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren())
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : getChildren())
        if (child->name_ == name) return child;
    return nullptr;
}

// A match deep under an earlier child wins over a direct child that comes later. The node itself
// is not tested.
Node* Node::findChildByName(const std::string& name) const {
    for (Node* child : getChildren()) {
        if (child->name_ == name) return child;
        if (Node* found = child->findChildByName(name)) return found;
    }
    return nullptr;
}

// The exit calls run while the child still has its parent. The release comes last because it may
// destroy the child.
void Node::detachChild(Node* child, size_t index, bool cleanup) {
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup, a running child's actions and timers stay registered, paused by onExit, and
    // go on when it enters a running tree again.
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    children_.erase(children_.begin() + static_cast<long>(index));
    child->release();
}

// Null and nodes that are not direct children are ignored.
void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(child, static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Erasing at the back shifts no other child, and testing again each round also catches
    // children added by an exit callback.
    while (!children_.empty())
        detachChild(children_.back(), children_.size() - 1, cleanup);
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent's release may delete this node, so nothing may touch it after this call unless
    // another reference is held.
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = localZOrder;
    // A fresh arrival number puts the child after its equals even when z is unchanged: with A and
    // B both at z 0, reordering A to 0 draws it after B.
    child->arrival_ = nextArrival++;
    childrenDirty_ = true;
}

void Node::setLocalZOrder(int z) {
    // The parent has to know, since its child order becomes stale; without one there is nothing to
    // sort.
    if (parent_)
        parent_->reorderChild(this, z);
    else
        localZOrder_ = z;
}

void Node::setUserObject(Ref* object) {
    // Retaining first keeps the object alive when the same one is set again.
    if (object) object->retain();
    if (userObject_) userObject_->release();
    userObject_ = object;
}

// ---------------------------------------------------------------- geometry

void Node::setPosition(const Vec2& position) {
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchor_ = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    markTransformDirty();
}

void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
    markTransformDirty();
}

void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setScaleX(float sx) {
    scaleX_ = sx;
    markTransformDirty();
}

void Node::setScaleY(float sy) {
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

// Cached until a setter marks it dirty, so a subclass that changes position, anchor, size, scale
// or rotation directly must call markTransformDirty.
AffineTransform Node::getNodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    // parent <- translate(position) * rotate(clockwise) * scale * translate(-anchor in points)
    const float radians = rotation_ * DEG_TO_RAD;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    const Vec2 anchor = ignoreAnchor_ ? Vec2() : getAnchorPointInPoints();
    AffineTransform t;
    t.a = cs * scaleX_;
    // The minus sign makes positive angles clockwise with y up: at 90 degrees a is 0 and b is -1,
    // so the node's x axis points down.
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    // Shifts the origin so that the anchor lands on the position: a 100 by 50 node anchored at
    // (0.5, 0.5) and placed at (200, 100), unscaled and unrotated, gets tx 150 and ty 75.
    t.tx = position_.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = position_.y - (t.b * anchor.x + t.d * anchor.y);
    transform_ = t;
    transformDirty_ = false;
    return t;
}

// World matrices are not cached, so moving a parent needs no flags in its descendants; the cost is
// a walk to the root per call. An ancestor's matrix goes on the left because it applies after the
// ones below it.
AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const {
    return getWorldToNodeTransform().apply(world);
}

Vec2 Node::convertToWorldSpace(const Vec2& local) const {
    return getNodeToWorldTransform().apply(local);
}

// Measures from the anchor instead of the bottom left corner: for a 100 by 50 node with a centred
// anchor, the corner itself gives (-50, -25). The anchor counts here even when it is ignored for
// the position.
Vec2 Node::convertToNodeSpaceAR(const Vec2& world) const {
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Rect Node::getWorldBounds() const {
    return getNodeToWorldTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// ---------------------------------------------------------------- looks

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

uint8_t Node::getDisplayedOpacity() const {
    // The recursion stops at the first parent that does not cascade. The product is taken as an
    // int before the division, so it cannot overflow a byte: 128 under a displayed 128 gives 16384
    // / 255 = 64.
    if (parent_ && parent_->cascadeOpacity_)
        return static_cast<uint8_t>(opacity_ * parent_->getDisplayedOpacity() / 255);
    return opacity_;
}

// Multiplies channel by channel, so a white parent leaves the colour as it is.
Color3B Node::getDisplayedColor() const {
    if (parent_ && parent_->cascadeColor_) {
        const Color3B p = parent_->getDisplayedColor();
        return {static_cast<uint8_t>(color_.r * p.r / 255), static_cast<uint8_t>(color_.g * p.g / 255),
                static_cast<uint8_t>(color_.b * p.b / 255)};
    }
    return color_;
}

// ---------------------------------------------------------------- actions

Action* Node::runAction(Action* action) {
    if (!action) {
        STAGE_ASSERT(action != nullptr);
        return nullptr;
    }
    // Outside the running tree, or while paused, the action is registered but held; resume, which
    // onEnter also calls, lets it go.
    getActionManager()->addAction(action, this, !running_ || paused_);
    return action;
}

void Node::stopAllActions() {
    getActionManager()->removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    getActionManager()->removeAction(action);
}
void Node::stopActionByTag(int tag) {
    getActionManager()->removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
    getActionManager()->removeAllActionsByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return getActionManager()->getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const {
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// ---------------------------------------------------------------- scheduling

void Node::schedule(const SchedulerFunc& callback, const std::string& key) {
    schedule(callback, 0, key);
}

void Node::schedule(const SchedulerFunc& callback, float interval, const std::string& key) {
    schedule(callback, interval, REPEAT_FOREVER, 0, key);
}

void Node::schedule(const SchedulerFunc& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    // Held back under the same condition as a new action.
    getScheduler()->schedule(callback, this, interval, repeat, delay, !running_ || paused_, key);
}

void Node::scheduleOnce(const SchedulerFunc& callback, float delay, const std::string& key) {
    // A repeat count of 0 means a single call after the delay.
    schedule(callback, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    getScheduler()->unschedule(key, this);
}
bool Node::isScheduled(const std::string& key) const {
    return getScheduler()->isScheduled(key, this);
}
void Node::unscheduleAllCallbacks() {
    getScheduler()->unscheduleAllForTarget(this);
}

void Node::scheduleUpdate() {
    // The callback holds a plain pointer to this node and does not keep it alive; the destructor's
    // unscheduling is what makes that work.
    schedule([this](float dt) { update(dt); }, UPDATE_KEY);
}

void Node::unscheduleUpdate() {
    unschedule(UPDATE_KEY);
}

void Node::update(float) {}

void Node::pause() {
    // Remembered so that actions and timers added during the pause start held as well.
    paused_ = true;
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
    getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    paused_ = false;
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
    getEventDispatcher()->resumeEventListenersForTarget(this);
}

// ---------------------------------------------------------------- lifecycle

void Node::onEnter() {
    // Set before the walk, so a child added by a callback during it is entered at once by
    // insertChild.
    running_ = true;
    // A child may remove itself or siblings in its onEnter: walk a retained copy.
    std::vector<Node*> copy = getChildren();
    for (Node* c : copy)
        c->retain();
    for (Node* c : copy) {
        // Skips children removed meanwhile and those insertChild has already entered, which would
        // otherwise enter twice.
        if (c->parent_ == this && !c->running_) c->onEnter();
        c->release();
    }
    // Comes after the children have entered, and also lifts a pause made before entering.
    resume();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> copy = getChildren();
    for (Node* c : copy)
        c->retain();
    for (Node* c : copy) {
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
        c->release();
    }
}

// Runs ahead of onExit, so the subtree is still running and unpaused by the exit itself.
void Node::onExitTransitionDidStart() {
    std::vector<Node*> copy = getChildren();
    for (Node* c : copy)
        c->retain();
    for (Node* c : copy) {
        if (c->parent_ == this) c->onExitTransitionDidStart();
        c->release();
    }
}

void Node::onExit() {
    // paused_ stays true after leaving, until onEnter resumes the node.
    pause();
    running_ = false;
    std::vector<Node*> copy = getChildren();
    for (Node* c : copy)
        c->retain();
    for (Node* c : copy) {
        if (c->parent_ == this && c->running_) c->onExit();
        c->release();
    }
}

// Removes what pausing would only hold, so nothing dropped here comes back on re-entry. It
// recurses through the whole subtree, running or not, and reads the list unsorted because order
// does not matter.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (Node* child : children_)
        child->cleanup();
}

// ---------------------------------------------------------------- drawing

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    // Hiding a node hides its whole subtree, since the children are not reached.
    if (!visible_) return;
    const AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    const auto& children = getChildren();
    size_t i = 0;
    // Relies on the sorted list: with children at z -1, 0 and 2 this loop stops at index 1, the
    // node draws, and the other two follow on top.
    for (; i < children.size() && children[i]->localZOrder_ < 0; ++i)
        children[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < children.size(); ++i)
        children[i]->visit(renderer, world);
}

void Node::visit() {
    // The ancestors' transforms still count, but their visibility is not checked.
    AffineTransform parent = parent_ ? parent_->getNodeToWorldTransform() : AffineTransform::IDENTITY;
    visit(Renderer::getInstance(), parent);
}

// Draws nothing by default; an override receives the node-to-world matrix worked out in visit.
void Node::draw(Renderer*, const AffineTransform&) {}

Scheduler* Node::getScheduler() const {
    return Director::getInstance()->getScheduler();
}
ActionManager* Node::getActionManager() const {
    return Director::getInstance()->getActionManager();
}
EventDispatcher* Node::getEventDispatcher() const {
    return Director::getInstance()->getEventDispatcher();
}

} // namespace stage

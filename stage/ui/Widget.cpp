/*
 * Gives a node touch handling and cloning. updateListener keeps a touch listener registered while
 * the widget is touch-enabled and running. A touch accepted by onTouchBegan then passes through
 * the moved, ended or cancelled handlers, which update the highlight, call the user callbacks
 * through report, and let propagate inform the widget itself and its widget ancestors. stolen_
 * links these steps: once it is set, the highlight stays off and the release reports CANCELED.
 */
#include "stage/ui/Widget.h"

#include "stage/base/RefPtr.h"
#include "stage/core/DrawNode.h"
#include "stage/core/EventDispatcher.h"
#include "stage/core/Touch.h"
#include "stage/ui/Layout.h"
#include "stage/ui/WidgetDraw.h"

namespace stage::ui {

Widget* Widget::create() {
    return makeWidget<Widget>();
}

Widget::~Widget() {
    // The listener's callbacks hold a bare pointer to this widget, so it has to leave the
    // dispatcher before the widget is gone.
    if (listener_) {
        getEventDispatcher()->removeEventListener(listener_);
        listener_->release();
    }
}

bool Widget::init() {
    if (!Node::init()) return false;
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

void Widget::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    updateListener();
}

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    // The highlight goes off at once instead of waiting for the release.
    if (!enabled && highlighted_) setHighlighted(false);
}

void Widget::setBright(bool bright) {
    bright_ = bright;
}

void Widget::setHighlighted(bool highlighted) {
    // Subclasses hear onPressStateChanged on real changes only, so repeated move events cost
    // nothing.
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    onPressStateChanged();
}

void Widget::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    // Without a listener the value just waits in swallow_, and updateListener applies it to the
    // next one.
    if (listener_) listener_->setSwallowTouches(swallow);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    // Testing in the widget's own space takes its position, scale and rotation into account. The
    // edges count as inside.
    const Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

bool Widget::isClippedOut(const Vec2& worldPoint) const {
    // One clipping ancestor that excludes the point is enough. A layout clips to its own
    // rectangle, a ClippingNode to a region given in its own space.
    for (const Node* n = getParent(); n; n = n->getParent()) {
        if (const auto* layout = dynamic_cast<const Layout*>(n)) {
            if (layout->isClippingEnabled() && !layout->hitTest(worldPoint)) return true;
        } else if (const auto* clip = dynamic_cast<const ClippingNode*>(n)) {
            if (!clip->getClippingRegion().containsPoint(clip->convertToNodeSpace(worldPoint))) return true;
        }
    }
    return false;
}

void Widget::onEnter() {
    Node::onEnter();
    updateListener();
}

void Widget::onExit() {
    if (listener_) {
        getEventDispatcher()->removeEventListener(listener_);
        listener_->release();
        // Reset to null so that updateListener builds a new listener if the widget enters again.
        listener_ = nullptr;
    }
    // A widget removed while pressed does not come back highlighted.
    setHighlighted(false);
    Node::onExit();
}

void Widget::updateListener() {
    const bool want = touchEnabled_ && isRunning();
    if (want && !listener_) {
        listener_ = EventListenerTouchOneByOne::create();
        // The widget's own reference, given back by the release calls here, in onExit and in the
        // destructor.
        listener_->retain();
        listener_->setSwallowTouches(swallow_);
        listener_->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
        listener_->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
        listener_->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
        listener_->onTouchCancelled = [this](Touch* t, Event*) { onTouchCancelled(t); };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
    } else if (!want && listener_) {
        getEventDispatcher()->removeEventListener(listener_);
        listener_->release();
        listener_ = nullptr;
    }
}

void Widget::report(TouchEventType type) {
    if (touchCallback_) touchCallback_(this, type);
    // Runs after the touch callback has seen ENDED; a CANCELED touch makes no click.
    if (type == TouchEventType::ENDED && clickCallback_) clickCallback_(this);
}

void Widget::propagate(TouchEventType type, const Vec2& worldPoint) {
    handleTouch(type, worldPoint);
    // Runs from the nearest ancestor outwards, after the widget's own reaction.
    for (Node* n = getParent(); n; n = n->getParent()) {
        if (auto* w = dynamic_cast<Widget*>(n)) w->interceptTouch(type, this, worldPoint);
    }
}

bool Widget::onTouchBegan(Touch* touch) {
    const Vec2 p = touch->getLocation();
    // Returning false leaves the touch unclaimed, so no later events of it come here.
    if (!touchEnabled_ || !enabled_ || !isVisibleInTree() || !hitTest(p) || isClippedOut(p)) return false;
    // A callback may remove the widget from its parent and drop its last reference; this one lasts
    // until the handler returns.
    RefPtr<Widget> keep(this);
    touchBegan_ = touchMoved_ = p;
    // Cleared before the callbacks and ancestors run, so a takeover during BEGAN still counts.
    stolen_ = false;
    setHighlighted(true);
    report(TouchEventType::BEGAN);
    propagate(TouchEventType::BEGAN, p);
    return true;
}

void Widget::onTouchMoved(Touch* touch) {
    RefPtr<Widget> keep(this);
    touchMoved_ = touch->getLocation();
    // The highlight goes off when the finger leaves and on again when it returns, unless the touch
    // was taken over.
    setHighlighted(!stolen_ && hitTest(touchMoved_) && !isClippedOut(touchMoved_));
    report(TouchEventType::MOVED);
    propagate(TouchEventType::MOVED, touchMoved_);
}

// A touch the widget claimed stays its own to the end, even when the widget is disabled meanwhile
// (a button that locks itself on press still reports its release).
void Widget::onTouchEnded(Touch* touch) {
    RefPtr<Widget> keep(this);
    touchEnded_ = touch->getLocation();
    // Worked out before stolen_ is reset below, because a touch that was taken over must end as
    // CANCELED even when released inside.
    const bool inside = !stolen_ && hitTest(touchEnded_) && !isClippedOut(touchEnded_);
    setHighlighted(false);
    stolen_ = false;
    const TouchEventType type = inside ? TouchEventType::ENDED : TouchEventType::CANCELED;
    report(type);
    propagate(type, touchEnded_);
}

void Widget::onTouchCancelled(Touch* touch) {
    RefPtr<Widget> keep(this);
    touchEnded_ = touch->getLocation();
    setHighlighted(false);
    stolen_ = false;
    report(TouchEventType::CANCELED);
    propagate(TouchEventType::CANCELED, touchEnded_);
}

// ---------------------------------------------------------------- clone

Widget* Widget::createCloneInstance() const {
    return Widget::create();
}

void Widget::copySpecialProperties(const Widget*) {}

void Widget::copyClonedChildren(const Widget* model) {
    for (Node* child : model->getChildren()) {
        // Children that cloneNode gives no copy for are left out; the others keep their z-order.
        if (Node* copy = cloneNode(child)) addChild(copy, child->getLocalZOrder());
    }
}

Widget* Widget::clone() const {
    // The virtual call makes an instance of the subclass, so copySpecialProperties finds the
    // matching type.
    Widget* copy = createCloneInstance();
    if (!copy) return nullptr;
    copyNodeProperties(copy, this);
    // The flags are assigned directly, replacing what the subclass's init chose. No listener is
    // made here; onEnter does that once the copy joins a running scene. Callbacks and the
    // highlight are not copied.
    copy->touchEnabled_ = touchEnabled_;
    copy->enabled_ = enabled_;
    copy->bright_ = bright_;
    copy->swallow_ = swallow_;
    copy->copySpecialProperties(this);
    // Children come last, when the copy already has its own properties.
    copy->copyClonedChildren(this);
    return copy;
}

} // namespace stage::ui

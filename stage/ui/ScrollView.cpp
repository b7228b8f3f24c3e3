/*
 * Scrolls a larger inner container behind a clipped view. Touches on the view itself or passed on
 * from a child widget run through the same three steps, dragBegan, dragMoved and dragEnded; a
 * release can start a spring back or a flick, which update then advances frame by frame. Drags and
 * timed moves go through moveInner, which reports the events, while resizing and cloning place the
 * container silently. Positions are those of the container's bottom-left corner and run from a
 * minimum of zero or less up to 0.
 */
#include "stage/ui/ScrollView.h"

#include "stage/base/RefPtr.h"
#include "stage/ui/WidgetDraw.h"

#include <algorithm>
#include <cmath>

namespace stage::ui {

namespace {
// Design units a touch travels before it counts as a drag (and is taken from a child).
constexpr float DRAG_THRESHOLD = 10;
// How far past an edge a drag may pull the container, as a share of the view.
constexpr float MAX_OVERSHOOT = 0.25f;
constexpr float BOUNCE_BACK_TIME = 0.3f;
// Inertia: the velocity decays by e^-4 per second and stops below this speed (units/s).
constexpr float INERTIA_DECAY = 4;
// A flick released at 1000 units/s falls to this speed after ln(50) / 4, about one second.
constexpr float INERTIA_MIN_SPEED = 20;
// Velocity is measured over the last tenth of a second of the drag.
constexpr float VELOCITY_WINDOW = 0.1f;
} // namespace

ScrollView* ScrollView::create() {
    return makeWidget<ScrollView>();
}

bool ScrollView::init() {
    if (!Layout::init()) return false;
    inner_ = Layout::create();
    if (!inner_) return false;
    // Calls Node's version by name because this class's addChild forwards to inner_ and would add
    // the container to itself.
    Node::addChild(inner_, 0);
    clipping_ = true;
    setTouchEnabled(true);
    return true;
}

void ScrollView::onEnter() {
    Layout::onEnter();
    // Besides moving the container, update advances clock_. Without it all drag samples would
    // carry the same time and no flick could start.
    scheduleUpdate();
}

void ScrollView::addChild(Node* child) {
    inner_->addChild(child);
}
void ScrollView::addChild(Node* child, int z) {
    inner_->addChild(child, z);
}
void ScrollView::addChild(Node* child, int z, int tag) {
    inner_->addChild(child, z, tag);
}
void ScrollView::addChild(Node* child, int z, const std::string& name) {
    inner_->addChild(child, z, name);
}
// Empties the container but keeps the container itself, which the other methods use without a null
// test.
void ScrollView::removeAllChildren() {
    inner_->removeAllChildren();
}

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    // inner_ is null until init has created it. Afterwards a new view size means new bounds, so
    // the container is fitted and clamped again.
    if (inner_) setInnerContainerSize(inner_->getContentSize());
}

// With a view 100 high, a container 300 high at y = -200 has its top at 100. Growing it to 500
// gives y = 100 - 500 = -400, so the same top edge stays in sight. The old size is copied first
// because the resize overwrites it, and the clamp comes after because it reads the new size.
void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    const Size old = inner_->getContentSize();
    const Size fitted(std::max(size.width, view.width), std::max(size.height, view.height));
    // Keep the container's top edge where it was.
    const float top = inner_->getPositionY() + old.height;
    inner_->setContentSize(fitted);
    inner_->setPosition(clampToBounds(Vec2(inner_->getPositionX(), top - fitted.height)));
}

const Size& ScrollView::getInnerContainerSize() const {
    return inner_->getContentSize();
}

// The position is taken as given, without clamping, and reports the same events as a drag.
void ScrollView::setInnerContainerPosition(const Vec2& position) {
    moveInner(position);
}

Vec2 ScrollView::getInnerContainerPosition() const {
    return inner_->getPosition();
}

// A 200 x 100 view over a 500 x 300 container gives (-300, -200). The cap at 0 keeps the lower
// bound from exceeding the upper one, which std::clamp requires in clampToBounds.
Vec2 ScrollView::getMinimumInnerPosition() const {
    const Size& view = getContentSize();
    const Size& inner = inner_->getContentSize();
    return Vec2(std::min(0.f, view.width - inner.width), std::min(0.f, view.height - inner.height));
}

Vec2 ScrollView::clampToBounds(const Vec2& p) const {
    const Vec2 lo = getMinimumInnerPosition();
    return Vec2(std::clamp(p.x, lo.x, 0.f), std::clamp(p.y, lo.y, 0.f));
}

bool ScrollView::outOfBounds(const Vec2& p) const {
    return !(clampToBounds(p) == p);
}

// Drops the part of a movement that the direction doesn't allow, for distances and velocities
// alike.
Vec2 ScrollView::allowed(const Vec2& d) const {
    switch (direction_) {
    case Direction::NONE:
        return Vec2();
    case Direction::VERTICAL:
        return Vec2(0, d.y);
    case Direction::HORIZONTAL:
        return Vec2(d.x, 0);
    case Direction::BOTH:
        return d;
    }
    return d;
}

void ScrollView::report(EventType type) {
    if (!eventCallback_) return;
    // Keeps the view alive while the callback runs, even if the listener gives up its own
    // reference.
    RefPtr<ScrollView> keep(this);
    eventCallback_(this, type);
}

void ScrollView::moveInner(const Vec2& position) {
    const Vec2 old = inner_->getPosition();
    if (position == old) return;
    inner_->setPosition(position);
    // The bounds are read before any callback, so a listener that resizes the container doesn't
    // change which edges this move reports.
    const Vec2 lo = getMinimumInnerPosition();
    report(EventType::CONTAINER_MOVED);
    report(EventType::SCROLLING);
    // An edge is reported on arrival only. With lo.y = -200, a move from -150 to -200 reports the
    // top, and a further move to -210 doesn't.
    if (position.y <= lo.y && old.y > lo.y) report(EventType::SCROLL_TO_TOP);
    if (position.y >= 0 && old.y < 0) report(EventType::SCROLL_TO_BOTTOM);
    if (position.x >= 0 && old.x < 0) report(EventType::SCROLL_TO_LEFT);
    if (position.x <= lo.x && old.x > lo.x) report(EventType::SCROLL_TO_RIGHT);
}

bool ScrollView::isScrolling() const {
    // A press counts as scrolling only after it has passed the drag threshold.
    return (dragging_ && dragMoved_) || inertiaRunning_ || autoScrolling_;
}

bool ScrollView::isAutoScrolling() const {
    return autoScrolling_;
}

// ---------------------------------------------------------------- touches

void ScrollView::handleTouch(TouchEventType type, const Vec2& p) {
    switch (type) {
    case TouchEventType::BEGAN:
        dragBegan(p);
        break;
    case TouchEventType::MOVED:
        dragMoved(p, nullptr);
        break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED:
        dragEnded();
        break;
    }
}

// A touch held by a child drives the same drag. The sender is handed on so that dragMoved can take
// the touch from it once the threshold is passed.
void ScrollView::interceptTouch(TouchEventType type, Widget* sender, const Vec2& p) {
    if (!enabled_ || !isVisibleInTree()) return;
    switch (type) {
    case TouchEventType::BEGAN:
        dragBegan(p);
        break;
    case TouchEventType::MOVED:
        dragMoved(p, sender);
        break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED:
        dragEnded();
        break;
    }
}

void ScrollView::dragBegan(const Vec2& p) {
    if (direction_ == Direction::NONE) return;
    dragging_ = true;
    dragMoved_ = false;
    dragStart_ = dragLast_ = p;
    // A press stops a running flick or automatic scroll where it is, without AUTOSCROLL_ENDED.
    inertiaRunning_ = false;
    autoScrolling_ = false;
    samples_.clear();
    samples_.push_back({clock_, p});
}

void ScrollView::dragMoved(const Vec2& p, Widget* sender) {
    if (!dragging_) return;
    if (!dragMoved_) {
        // Only travel in an allowed direction counts: in a vertical view a move of (30, 4)
        // measures 4, so the child keeps the touch.
        if (allowed(p - dragStart_).length() < DRAG_THRESHOLD) return;
        dragMoved_ = true;
        // The first step is measured from the press, so a touch that has travelled 12 units asks
        // for a move of 12, not 2.
        dragLast_ = dragStart_;
        report(EventType::SCROLLING_BEGAN);
    }
    if (sender && !sender->stolen_) {
        sender->stolen_ = true;
        sender->setHighlighted(false);
    }
    Vec2 delta = allowed(p - dragLast_);
    dragLast_ = p;
    samples_.push_back({clock_, p});
    // With samples at 0.00, 0.05 and 0.12 s the first is dropped, as it is 0.12 s old. Two are
    // always left, since a velocity needs a start and an end.
    while (samples_.size() > 2 && clock_ - samples_.front().time > VELOCITY_WINDOW)
        samples_.erase(samples_.begin());

    const Vec2 current = inner_->getPosition();
    Vec2 next = current + delta;
    if (outOfBounds(next)) {
        if (!bounce_) {
            next = clampToBounds(next);
        } else {
            // Past an edge the container follows at half speed, up to a quarter of the view.
            next = current + delta * 0.5f;
            // inside is the nearest position within the bounds, and next - inside is the
            // overshoot. In a view 200 high, a drag of 30 from y = -10 would reach 20, so it is
            // halved and ends at 5. From y = 40 a drag of 40 would give 60 and is capped at 50.
            const Vec2 inside = clampToBounds(next);
            const Size& view = getContentSize();
            const float mx = view.width * MAX_OVERSHOOT, my = view.height * MAX_OVERSHOOT;
            next =
                inside + Vec2(std::clamp(next.x - inside.x, -mx, mx), std::clamp(next.y - inside.y, -my, my));
        }
    }
    moveInner(next);
}

void ScrollView::dragEnded() {
    if (!dragging_) return;
    dragging_ = false;
    const bool moved = dragMoved_;
    dragMoved_ = false;
    // A touch that never passed the threshold was no drag and reports nothing.
    if (!moved) return;
    report(EventType::SCROLLING_ENDED);
    const Vec2 position = inner_->getPosition();
    if (outOfBounds(position)) {
        // Started before the bounce events, so a listener already finds isAutoScrolling true.
        startAutoScroll(clampToBounds(position), BOUNCE_BACK_TIME, true);
        const Vec2 lo = getMinimumInnerPosition();
        if (position.y < lo.y) report(EventType::BOUNCE_TOP);
        if (position.y > 0) report(EventType::BOUNCE_BOTTOM);
        if (position.x > 0) report(EventType::BOUNCE_LEFT);
        if (position.x < lo.x) report(EventType::BOUNCE_RIGHT);
        return;
    }
    if (!inertia_ || samples_.size() < 2) return;
    const Sample& first = samples_.front();
    const Sample& last = samples_.back();
    const float span = last.time - first.time;
    // Samples taken between two updates share one clock value, and the span is a divisor below.
    if (span <= 0) return;
    // 30 units in 0.1 s make 300 units/s, enough to start the flick.
    velocity_ = allowed((last.point - first.point) / span);
    inertiaRunning_ = velocity_.length() > INERTIA_MIN_SPEED;
}

// ---------------------------------------------------------------- automatic scrolling

void ScrollView::startAutoScroll(const Vec2& target, float time, bool attenuated) {
    inertiaRunning_ = false;
    // A jump reports the move but not AUTOSCROLL_ENDED. Handling it here also keeps a zero
    // autoTime_ out of the division in update.
    if (time <= 0) {
        autoScrolling_ = false;
        moveInner(target);
        return;
    }
    autoScrolling_ = true;
    autoFrom_ = inner_->getPosition();
    autoTo_ = target;
    autoTime_ = time;
    autoElapsed_ = 0;
    autoAttenuated_ = attenuated;
}

void ScrollView::update(float dt) {
    Layout::update(dt);
    clock_ += dt;
    if (autoScrolling_) {
        autoElapsed_ += dt;
        // Capped at 1 so that a long frame ends on the target, not beyond it.
        const float t = std::min(1.f, autoElapsed_ / autoTime_);
        // Eased out: halfway through the time, three quarters of the way is done (1 - 0.5 * 0.5).
        const float eased = autoAttenuated_ ? 1 - (1 - t) * (1 - t) : t;
        moveInner(autoFrom_ + (autoTo_ - autoFrom_) * eased);
        if (t >= 1) {
            // Cleared before the report, so a listener can start the next scroll from the
            // callback.
            autoScrolling_ = false;
            report(EventType::AUTOSCROLL_ENDED);
        }
    } else if (inertiaRunning_) {
        const Vec2 next = inner_->getPosition() + velocity_ * dt;
        // The exponential makes the decay of speed independent of the frame rate: two steps of dt
        // / 2 slow it as much as one of dt.
        velocity_ = velocity_ * std::exp(-INERTIA_DECAY * dt);
        // A flick stops dead at an edge; only a drag can pull the container past it.
        if (outOfBounds(next)) {
            inertiaRunning_ = false;
            moveInner(clampToBounds(next));
        } else {
            moveInner(next);
            if (velocity_.length() < INERTIA_MIN_SPEED) inertiaRunning_ = false;
        }
    }
}

void ScrollView::jumpToTop() {
    // y grows upwards, so the top shows when the container is at its lowest position.
    startAutoScroll(Vec2(inner_->getPositionX(), getMinimumInnerPosition().y), 0, false);
}
void ScrollView::jumpToBottom() {
    startAutoScroll(Vec2(inner_->getPositionX(), 0), 0, false);
}
void ScrollView::jumpToLeft() {
    startAutoScroll(Vec2(0, inner_->getPositionY()), 0, false);
}
void ScrollView::jumpToRight() {
    startAutoScroll(Vec2(getMinimumInnerPosition().x, inner_->getPositionY()), 0, false);
}

void ScrollView::scrollToTop(float time, bool attenuated) {
    startAutoScroll(Vec2(inner_->getPositionX(), getMinimumInnerPosition().y), time, attenuated);
}
void ScrollView::scrollToBottom(float time, bool attenuated) {
    startAutoScroll(Vec2(inner_->getPositionX(), 0), time, attenuated);
}
void ScrollView::scrollToLeft(float time, bool attenuated) {
    startAutoScroll(Vec2(0, inner_->getPositionY()), time, attenuated);
}
void ScrollView::scrollToRight(float time, bool attenuated) {
    startAutoScroll(Vec2(getMinimumInnerPosition().x, inner_->getPositionY()), time, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated) {
    const float p = std::isfinite(percent) ? std::clamp(percent, 0.f, 100.f) / 100 : 0;
    // With a minimum of -200, 25 percent gives -200 * 0.75 = -150. A percent that isn't finite
    // counts as 0, the top.
    startAutoScroll(Vec2(inner_->getPositionX(), getMinimumInnerPosition().y * (1 - p)), time, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated) {
    const float p = std::isfinite(percent) ? std::clamp(percent, 0.f, 100.f) / 100 : 0;
    // Runs the other way from the vertical case, as 0 percent is x = 0: with a minimum of -300, 25
    // percent gives -75.
    startAutoScroll(Vec2(getMinimumInnerPosition().x * p, inner_->getPositionY()), time, attenuated);
}

// ---------------------------------------------------------------- clone

Widget* ScrollView::createCloneInstance() const {
    return ScrollView::create();
}

void ScrollView::copySpecialProperties(const Widget* model) {
    Layout::copySpecialProperties(model);
    const auto* v = dynamic_cast<const ScrollView*>(model);
    if (!v) return;
    direction_ = v->direction_;
    bounce_ = v->bounce_;
    scrollBar_ = v->scrollBar_;
    inertia_ = v->inertia_;
    setInnerContainerSize(v->getInnerContainerSize());
    // Set after the size, because resizing moves and clamps the container. The copy reports no
    // events.
    inner_->setPosition(v->getInnerContainerPosition());
}

void ScrollView::copyClonedChildren(const Widget* model) {
    const auto* v = dynamic_cast<const ScrollView*>(model);
    if (!v) return;
    // The children are read from the model's container, and addChild puts the copies into this
    // view's own.
    for (Node* child : v->inner_->getChildren()) {
        if (Node* copy = cloneNode(child)) addChild(copy, child->getLocalZOrder());
    }
}

} // namespace stage::ui

#pragma once

#include "stage/core/Node.h"

#include <functional>
#include <string>

namespace stage {

class EventListenerTouchOneByOne;
class Touch;

namespace ui {

enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };

// A node that can take touches. A touch-enabled, enabled widget that is visible (with all its
// ancestors) claims a touch that begins inside its rectangle (and inside every clipping ancestor),
// reports BEGAN, MOVED while held, and ENDED when released inside, CANCELED when released outside
// or cancelled. It swallows the touch unless told otherwise. Its listener lives from onEnter to
// onExit.
class Widget : public Node {
  public:
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();
    ~Widget() override;
    bool init() override;
    const char* typeName() const override { return "Widget"; }

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // A disabled widget gets no touches; buttons show their disabled picture.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Not bright: drawn greyed (buttons: the disabled picture, others darkened).
    virtual void setBright(bool bright);
    bool isBright() const { return bright_; }
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallow_; }

    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    // Called after ENDED.
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

    // World point inside the widget's rectangle (0, 0, content size) in its own space.
    virtual bool hitTest(const Vec2& worldPoint) const;
    const Vec2& getTouchBeganPosition() const { return touchBegan_; }
    const Vec2& getTouchMovePosition() const { return touchMoved_; }
    const Vec2& getTouchEndPosition() const { return touchEnded_; }

    // A deep copy: this widget's properties and its children (widgets, sprites, plain nodes,
    // particle systems and skeletons of the layout), without listeners or running actions.
    Widget* clone() const;

    void onEnter() override;
    void onExit() override;

  protected:
    virtual Widget* createCloneInstance() const;
    // Copies the subclass's own properties; overrides call the parent's first.
    virtual void copySpecialProperties(const Widget* model);
    virtual void onPressStateChanged() {}
    // Copies the model's children into this widget (clone); containers that hold their children
    // elsewhere override it.
    virtual void copyClonedChildren(const Widget* model);
    // This widget's own reaction to its claimed touch, after the callbacks (scroll views drag).
    virtual void handleTouch(TouchEventType, const Vec2&) {}
    // Every widget ancestor hears the touches its descendants claimed (scroll views take over a
    // touch that turns into a drag).
    virtual void interceptTouch(TouchEventType, Widget*, const Vec2&) {}
    bool isClippedOut(const Vec2& worldPoint) const;

    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool swallow_ = true;

  private:
    friend class ScrollView;
    void report(TouchEventType type);
    void propagate(TouchEventType type, const Vec2& worldPoint);
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);
    void updateListener();

    EventListenerTouchOneByOne* listener_ = nullptr;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    Vec2 touchBegan_, touchMoved_, touchEnded_;
    // A scroll view took this touch over: its release reports CANCELED.
    bool stolen_ = false;
};

// Builds a widget the factory way: construct, init, autorelease; null when init fails.
template <typename T> T* makeWidget() {
    auto* widget = new T();
    if (!widget->init()) {
        delete widget;
        return nullptr;
    }
    widget->autorelease();
    return widget;
}

} // namespace ui
} // namespace stage

#pragma once

#include "stage/ui/Layout.h"

#include <vector>

namespace stage {
namespace ui {

// A clipped window over a larger inner container. Dragging moves the container within its
// bounds (with a little give and a spring back when bouncing is on); a flick keeps going and
// slows down. Children added to the view go into the inner container.
class ScrollView : public Layout {
  public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        BOUNCE_TOP,
        BOUNCE_BOTTOM,
        BOUNCE_LEFT,
        BOUNCE_RIGHT,
        CONTAINER_MOVED,
        SCROLLING_BEGAN,
        SCROLLING_ENDED,
        AUTOSCROLL_ENDED
    };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    static ScrollView* create();
    bool init() override;
    const char* typeName() const override { return "ScrollView"; }

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    Layout* getInnerContainer() const { return inner_; }
    // At least the view's own size.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // Position of the inner container's bottom-left in the view.
    void setInnerContainerPosition(const Vec2& position);
    Vec2 getInnerContainerPosition() const;
    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    void setScrollBarEnabled(bool enabled) { scrollBar_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBar_; }
    void setInertiaScrollEnabled(bool enabled) { inertia_ = enabled; }

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // Scroll over `time` seconds (eased out); 0 jumps.
    void scrollToTop(float time, bool attenuated = true);
    void scrollToBottom(float time, bool attenuated = true);
    void scrollToLeft(float time, bool attenuated = true);
    void scrollToRight(float time, bool attenuated = true);
    // percent 0 = top / left, 100 = bottom / right.
    void scrollToPercentVertical(float percent, float time, bool attenuated = true);
    void scrollToPercentHorizontal(float percent, float time, bool attenuated = true);
    bool isScrolling() const;
    bool isAutoScrolling() const;

    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    // Children go to the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeAllChildren() override;
    void setContentSize(const Size& size) override;
    void update(float dt) override;
    void onEnter() override;
    // Farthest the container may go: x from minimum.x (right edge shown) to 0, y from
    // minimum.y (top shown) to 0.
    Vec2 getMinimumInnerPosition() const;

  protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void report(EventType type);
    void copyClonedChildren(const Widget* model) override;
    void handleTouch(TouchEventType type, const Vec2& worldPoint) override;
    void interceptTouch(TouchEventType type, Widget* sender, const Vec2& worldPoint) override;

    Direction direction_ = Direction::VERTICAL;
    Layout* inner_ = nullptr;
    bool bounce_ = true;
    bool scrollBar_ = true;
    bool inertia_ = true;
    EventCallback eventCallback_;

  private:
    void dragBegan(const Vec2& worldPoint);
    void dragMoved(const Vec2& worldPoint, Widget* sender);
    void dragEnded();
    void startAutoScroll(const Vec2& target, float time, bool attenuated);
    // Moves the container and reports the move and any edge it reaches.
    void moveInner(const Vec2& position);
    Vec2 clampToBounds(const Vec2& position) const;
    bool outOfBounds(const Vec2& position) const;
    Vec2 allowed(const Vec2& delta) const;

    float clock_ = 0;
    bool dragging_ = false;
    bool dragMoved_ = false;
    Vec2 dragStart_, dragLast_;
    struct Sample {
        float time;
        Vec2 point;
    };
    std::vector<Sample> samples_;
    Vec2 velocity_;
    bool inertiaRunning_ = false;
    bool autoScrolling_ = false;
    Vec2 autoFrom_, autoTo_;
    float autoTime_ = 0, autoElapsed_ = 0;
    bool autoAttenuated_ = true;
};

} // namespace ui
} // namespace stage

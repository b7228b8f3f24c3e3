/*
 * Declares the form that waits for one touch on the start button; the fields keep what the touch
 * handler needs after init.
 */
#pragma once

#include "GUI/Form/Form.h"
#include "stage/skeleton/SkeletonBounds.h"
#include "stage/ui/Widget.h"

#include <memory>

namespace stage {
class SkeletonAnimation;
class Touch;
class Event;
} // namespace stage

// The title screen: the animated salon cover, the bouncing start button, the mini-game and
// settings buttons.
class HomeForm : public Form {
  public:
    HomeForm() : Form(WID_HOME) {}
    ~HomeForm() override;
    bool init() override;

    bool onTouchBeginListener(stage::Touch* touch, stage::Event* event);
    void ongameButtonClicked(stage::Ref* button, stage::ui::TouchEventType type);
    void onSettingButtonClicked(stage::Ref* button, stage::ui::TouchEventType type);
    void updateicon(float dt);

    bool isStarted() const { return started; }

  private:
    // Set by the first touch inside the outline and not reset, so later touches are ignored.
    bool started = false;
    stage::Node* root = nullptr;
    stage::SkeletonAnimation* coverAnimation = nullptr;
    stage::SkeletonAnimation* startAnimation = nullptr;
    // Lives from init until the start press. While it is null, touches do nothing.
    std::unique_ptr<stage::SkeletonBounds> startBounds;
    // In the start skeleton's node space.
    stage::Polygon startPolygon;
    stage::Node* startPanel = nullptr;
    stage::Node* titlePanel = nullptr;
};

#pragma once

#include "GUI/Form/Form.h"
#include "stage/ui/Widget.h"

#include <vector>

namespace stage {
class Sprite;
class SkeletonAnimation;
class Touch;
class Event;
} // namespace stage

// The customer's order card: the look she asked for in this room, a reset that spends one reset
// item for a new order, and a hold-to-peek button that hides her wished accessory.
class TaskForm : public Form {
  public:
    static constexpr int TAG_ORDER = 66666;

    TaskForm() : Form(WID_TASK) {}
    bool init() override;

    void ChangebgFrom();
    void addhair();
    void addMakeup();
    void addDress();
    void onRestBtnClicked(stage::Ref* sender, stage::ui::TouchEventType type);
    void onCloseBtnClicked(stage::Ref* sender, stage::ui::TouchEventType type);
    bool onTouchBeginListener(stage::Touch* touch, stage::Event* event);
    void onCloseButtonClicked(stage::Ref* sender, stage::ui::TouchEventType type);
    void onCloseButtonCallback();

    stage::Node* getRoot() const { return root; }
    // The accessory of the order, shown when one is wished and not peeked under.
    stage::Node* getAccessory() const { return accessory; }
    // The dress room's figure wearing the wished outfit.
    stage::SkeletonAnimation* getDressFigure() const { return dressFigure; }
    const std::vector<stage::Sprite*>& getHairSprites() const { return hairSprites; }

  private:
    void showResetCount();
    // The customer layer's wish bubble, hidden while the card is open.
    void showPersonTaskButton(bool shown);
    bool accessoryWished() const;
    // The order picture ("person_task.csb") in a panel of the card, with the customer's face.
    void loadOrderPicture(stage::Node* panel, float scale);
    // The dress order's accessory (the glasses' slots) shown or hidden on the figure.
    void showDressAccessory(bool shown);

    int room = 0;
    bool closing = false;
    stage::Node* root = nullptr;
    stage::Node* card = nullptr;      // "Image_bg"
    stage::Node* hairPanel = nullptr; // "Panel_1_0"
    stage::Node* makeupPanel = nullptr;
    stage::Node* dressPanel = nullptr; // "Panel_dress"
    stage::SkeletonAnimation* dressFigure = nullptr;
    stage::Node* order = nullptr;     // the order picture ("person_task.csb")
    stage::Node* accessory = nullptr; // "Image_tou"
    stage::ui::Widget* peekButton = nullptr;
    stage::ui::Widget* resetButton = nullptr;
    std::vector<stage::Sprite*> hairSprites;
};

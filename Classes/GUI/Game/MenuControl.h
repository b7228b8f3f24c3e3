#pragma once

#include "GUI/Form/BaseControl.h"
#include "stage/ui/Widget.h"

#include <functional>
#include <memory>
#include <string>

class Form;
namespace stage {
namespace ui {
class Button;
class LoadingBar;
class TextAtlas;
} // namespace ui
} // namespace stage

// The strip of counters and buttons laid over a salon screen: coins, experience and level, the
// page arrows, redo, snapshot and the ways out of the visit. One class serves every screen; each
// hides what it does not need. Every bar shows the coin total that "TOTAL_GLOB" carries; whoever
// posts it has stored it.
class MenuControl : public BaseControl {
  public:
    // What the bar asks of the screen it sits on. The room form and the visit scene fill these
    // in; a hook left empty makes its button do nothing.
    struct Hooks {
        std::function<void()> LeftBtnCallBackFunc;  // the room form: previous page
        std::function<void()> RightBtnCallBackFunc; // the room form: next page or done
        std::function<void()> resetGame;            // the visit scene: rebuild the whole visit
        std::function<void()> rest;                 // the room form: undo the room
        std::function<Form*()> getBgForm;           // the visit scene: its background (photo)
        std::function<Form*()> getPersonLayer;      // the visit scene: its customer (photo)
        std::function<void(bool)> baoUiMask;        // the hub form: its mask
    };

    static constexpr int REDO_PRICE = 100;
    static constexpr int FLASH_TAG = 100;
    // The page arrows pulse between 1.1 and this scale.
    static constexpr float ARROW_PULSE_MAX = 1.4f;
    // Design units kept free between a pulsing arrow and the frame's edge.
    static constexpr float FRAME_MARGIN = 4;

    static MenuControl* create();
    MenuControl();
    ~MenuControl() override;
    bool init() override;

    Hooks& hooks() { return hooks_; }

    void setCommonPanelVisible(bool visible);
    void setSelectBtnVisible(bool visible);
    void setToCameraBtnVisible(bool visible);
    void setLuckyPanelVisible(bool visible);
    void setluckebBtnVisible(bool visible);
    void setshangBtnVisible(bool visible);
    void setsheBtnVisible(bool visible);
    void setxiaBtnVisible(bool visible);
    void setLeftBtnVisible(bool visible);
    void setRightBtnVisible(bool visible);
    void setReturnBtnVisible(bool visible);
    void setGoldImgBtnVisible(bool visible);
    void setEXVisible(bool visible);

    // The next-page arrow shows its arrow, or the confirm button of a room's last page.
    void setRightBtnImg();
    void setRightBtnOkImg();
    // Moves the next-page button in as far as its picture needs to stay in the frame.
    void keepRightBtnInFrame();
    // The redo button takes touches exactly while the customer has been worked on.
    void setReturnBtnTouch();
    // The redo button greyed and deaf, whatever the customer's state (after a redo).
    void dimReturnBtn();
    // Makes the total the player's coin total (through Player::setCoins) and shows it.
    void setGoldTotalSum(int total);
    // Shows the total only.
    void setGoldsetTotalSum(int total);
    // ("gengxin", update) "TOTAL_GLOB": shows the new total the object carries (an IntRef); the
    // poster has stored it.
    void setGenXinTotalSum(stage::Ref* object);
    float getExPercent() const { return exPercent; }
    // What the counter shows for a total: its digits, at most "99999".
    static std::string coinText(int total);

    void onLeftButtonClicked(stage::Ref* sender, stage::ui::TouchEventType type);
    void onRightButtonClicked(stage::Ref* sender, stage::ui::TouchEventType type);
    void onReturnButtonClicked(stage::Ref* sender, stage::ui::TouchEventType type);
    void onSelectButtonClicked(stage::Ref* sender, stage::ui::TouchEventType type);
    void onLeftbackButtonClicked(stage::Ref* sender, stage::ui::TouchEventType type);
    void onCameraButtonClicked(stage::Ref* sender, stage::ui::TouchEventType type);
    void onSettingButtonClicked(stage::Ref* sender, stage::ui::TouchEventType type);
    void onLuckybackButtonClicked(stage::Ref* sender, stage::ui::TouchEventType type);
    // The answer to the redo question.
    void onReturnmess(int button, void* data);
    void cameraCallback();

  private:
    void refreshExperience();
    void attach(stage::Node* node, void (MenuControl::*handler)(stage::Ref*, stage::ui::TouchEventType));

    Hooks hooks_;
    float exPercent = 0;
    // Message boxes answer later; they reach the bar only while it lives.
    std::shared_ptr<char> life_ = std::make_shared<char>(0);

    stage::Node* root = nullptr;
    stage::Node* panelBg = nullptr;
    stage::Node* panelMenu = nullptr;
    stage::Node* selectBtn = nullptr;
    stage::Node* cameraImg = nullptr;
    stage::Node* panelLucky = nullptr;
    stage::Node* luckyBackBtn = nullptr;
    stage::Node* panelShang = nullptr;
    stage::Node* sheBtn = nullptr;
    stage::Node* homeBtn = nullptr;
    stage::Node* shangRightBtn = nullptr;
    stage::Node* panelXia = nullptr;
    stage::Node* leftBtn = nullptr;
    stage::ui::Button* rightBtn = nullptr;
    float rightBtnHomeX = -1; // the arrow's place in its layout
    stage::Node* panelReturn = nullptr;
    stage::ui::Button* returnBtn = nullptr;
    stage::Node* goldBg = nullptr;
    stage::ui::TextAtlas* goldLabel = nullptr;
    stage::Node* panelXp = nullptr;
    stage::ui::LoadingBar* exBar = nullptr;
    stage::ui::TextAtlas* levelLabel = nullptr;
    stage::Node* panel9 = nullptr;
};

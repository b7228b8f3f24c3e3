#pragma once

#include "GUI/Game/GameForm.h"

namespace stage {
class Touch;
}

// The hair room: the washing page, then five pages of cutting, styling and dyeing tools; the
// last page's OK opens the comparison.
class HairForm : public GameForm {
public:
    HairForm();
    bool init() override;
    void onEnter() override { GameForm::onEnter(); }
    stage::RenderTexture* getPictureRender() override { return nullptr; }
    void LeftBtnCallBackFunc(stage::Node* sender = nullptr) override;
    void RightBtnCallBackFunc(stage::Node* sender = nullptr) override;
    void reflist() override;
    void rest() override;
    void initMonsterStatus();

    bool onTouchBeginListener(stage::Touch* touch) override;
    void onTouchMoveListener(stage::Touch* touch) override;
    void onTouchEndListener(stage::Touch* touch) override;

    bool isSwipeEnabled() const { return swipeEnabled; }

private:
    void turnTo(int page);
    stage::Vec2 pagePosition(int page) const;

    stage::Node* root = nullptr;
    float panelX = 0;
    bool touchArmed = false;
    bool swipeEnabled = false;
    stage::Vec2 touchStart, touchMove;
};

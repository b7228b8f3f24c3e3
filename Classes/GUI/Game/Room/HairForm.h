#pragma once

#include "GUI/Game/GameForm.h"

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

  private:
    bool canSwipeBack() const override { return currentPage != 1; }
    void turnTo(int page);
};

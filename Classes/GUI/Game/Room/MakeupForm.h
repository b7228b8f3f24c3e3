#pragma once

#include "GUI/Game/GameForm.h"

// The makeup room: two face-cleaning pages played in order, then eight pages of makeup tools
// used freely; the last page's OK opens the comparison.
class MakeupForm : public GameForm {
  public:
    static constexpr int PAGES = 10;
    static constexpr int FIRST_FREE_PAGE = 2;

    MakeupForm();
    bool init() override;
    void onEnter() override { GameForm::onEnter(); }
    stage::RenderTexture* getPictureRender() override { return nullptr; }
    void LeftBtnCallBackFunc(stage::Node* sender = nullptr) override;
    void RightBtnCallBackFunc(stage::Node* sender = nullptr) override;
    void reflist() override;
    void rest() override;
    void initMonsterStatus(int unused = 0);

  private:
    bool canSwipeBack() const override { return currentPage != FIRST_FREE_PAGE; }
    void turnTo(int page);
};

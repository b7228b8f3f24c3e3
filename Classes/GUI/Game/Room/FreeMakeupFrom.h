#pragma once

#include "GUI/Game/GameForm.h"

// Free play's first room: the model chooser, the hair wash, the face cleaning (these pages turn by
// themselves as each step is finished) and eight pages of makeup; the last page leads on to the
// free hair room.
class FreeMakeupFrom : public GameForm {
  public:
    static constexpr int PAGES = 12;
    // From this page on the arrows and swipes work again.
    static constexpr int FIRST_FREE_PAGE = 4;

    FreeMakeupFrom();
    bool init() override;
    void onEnter() override { GameForm::onEnter(); }
    stage::RenderTexture* getPictureRender() override { return nullptr; }
    void showTips() override {}
    void hideTips() override {}
    void LeftBtnCallBackFunc(stage::Node* sender = nullptr) override;
    void RightBtnCallBackFunc(stage::Node* sender = nullptr) override;
    void reflist() override;
    // Resets the problems of the tool at list position `position`.
    void initMonsterStatus(int position);
    int positionOf(int toolId) const;

  private:
    bool canSwipeBack() const override { return currentPage > FIRST_FREE_PAGE; }
    void turnTo(int page);
    // Moves the panel to a page after a finished step.
    void advanceTo(int page);
    void afterTurn();
};

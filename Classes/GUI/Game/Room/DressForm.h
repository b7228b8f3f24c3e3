#pragma once

#include "GUI/Game/GameForm.h"

namespace stage {
class Touch;
}

// The dress room: ten clothing tools on five pages, all free from the start; the customer stands
// at the dress place and the last page's OK opens the comparison.
class DressForm : public GameForm {
  public:
    static constexpr int PAGES = 5;

    DressForm();
    bool init() override;
    void onEnter() override { GameForm::onEnter(); }
    stage::RenderTexture* getPictureRender() override { return nullptr; }
    void showTips() override {}
    void hideTips() override {}
    void LeftBtnCallBackFunc(stage::Node* = nullptr) override { ScrollToLeftFunc(); }
    void RightBtnCallBackFunc(stage::Node* = nullptr) override { ScrollToRightFunc(); }
    void reflist() override;
    void rest() override;

    void ScrollToRightFunc();
    void ScrollToLeftFunc();
    // Moves the customer to where she stands on the current page.
    virtual void refreshpersonPosFunc();

    // Swipes turn pages on every page, while the room is on view.
    bool onTouchBeginListener(stage::Touch* touch) override;

  protected:
    // The free-play dress room shares the pages on the free tool panel.
    DressForm(int windowId, bool freePlay);
    // The last page's right arrow: the comparison here, the next room in free play.
    virtual void leaveLastPage();
    void turnTo(int page);

    const bool freePlay;
};

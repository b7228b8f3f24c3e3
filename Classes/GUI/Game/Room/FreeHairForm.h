#pragma once

#include "GUI/Game/GameForm.h"

// Free play's hair room: the styling tools and the dye on five pages, without the washing page;
// the last page leads on to the free dress room.
class FreeHairForm : public GameForm {
  public:
    static constexpr int PAGES = 5;

    FreeHairForm();
    bool init() override;
    void onEnter() override { GameForm::onEnter(); }
    stage::RenderTexture* getPictureRender() override { return nullptr; }
    void LeftBtnCallBackFunc(stage::Node* sender = nullptr) override;
    void RightBtnCallBackFunc(stage::Node* sender = nullptr) override;
    void reflist() override {}

  private:
    void turnTo(int page);
    void afterTurn();
};

#pragma once

#include "minigames/MiniLayer.h"

// The module's loading screen: three dots that count 0, 1, 2, 3, 0, ... for 3 s, then the list.
class MiniLoadingLayer : public MiniLayer {
  public:
    static MiniLoadingLayer* create();
    void onEnter() override;

  private:
    void tickDots();
    stage::Node* dots_[3] = {};
    int counter_ = 0;
    bool built_ = false;
};

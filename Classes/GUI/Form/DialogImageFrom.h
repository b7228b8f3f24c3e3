#pragma once

#include "GUI/Form/Form.h"

// The offer for a locked variant: buy it with coins or watch a video.
class DialogImageFrom : public Form {
  public:
    explicit DialogImageFrom(int subMenuId);
    ~DialogImageFrom() override;
    bool init() override;

  private:
    void onCoin();
    void onVideo();

    int subMenuId;
    int price = 0;
    stage::Node* root = nullptr;
    stage::Node* panel = nullptr;
};

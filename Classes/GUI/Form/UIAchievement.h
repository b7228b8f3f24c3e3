#pragma once

#include "GUI/Form/Form.h"

// The achievement popup: the coin total under a title and the achievement list.
class UIAchievement : public Form {
  public:
    // Coin totals from this on show as the cap with a plus sign.
    static constexpr int SHOWN_CAP = 100000;

    UIAchievement() : Form(WID_ACHIEVEMENT) {}
    bool init() override;

    void setTotalSum(int coins);
    void onCloseButtonCallback();

    stage::Node* getRoot() const { return root; }

  private:
    stage::Node* root = nullptr;
    stage::Node* goldPanel = nullptr;
    bool closing = false;
};

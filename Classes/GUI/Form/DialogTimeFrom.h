#pragma once

#include "GUI/Form/Form.h"

#include <string>

// The wait of an empty salon building (0 hair, 1 makeup, 2 dress), with a skip for coins.
class DialogTimeFrom : public Form {
  public:
    explicit DialogTimeFrom(int building);
    ~DialogTimeFrom() override;
    bool init() override;

    // The building's customer period in seconds.
    static int period(int building);
    // "" when nothing is left to wait, else " MM :  SS ".
    static std::string remainingText(int building, int64_t timer);

  private:
    void refresh(float dt);
    void onSkip();
    void onFinishTime();
    // The customers waiting at the building now.
    static int customersAt(int building);

    int building;
    // Opened over an empty building: once its customers arrive there is nothing left to wait for.
    bool emptyAtOpen = false;
    stage::Node* root = nullptr;
};

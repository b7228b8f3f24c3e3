#pragma once

#include "GUI/Form/AdvertCard.h"

// The rating card of the hub's rate button: one button to the store's rating page.
class Rate : public AdvertCard {
  public:
    Rate();
    bool init() override;

    void createUI();

  private:
    void onClose();
    void onGet();
};

#pragma once

#include "GUI/Form/Form.h"

// The rating card of the hub's rate button: one button to the store's rating page.
class Rate : public Form {
  public:
    Rate();
    ~Rate() override;
    bool init() override;

    void createUI();
    void closeForm(stage::Node* sender) override;
    void hideNativeAd();
    bool showsNativeAd() const { return nativeAdShown; }

  private:
    void onClose();
    void onGet();

    stage::Node* root = nullptr;
    bool nativeAdShown = false;
    bool closing = false;
};

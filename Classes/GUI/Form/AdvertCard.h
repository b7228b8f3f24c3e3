#pragma once

#include "GUI/Form/Form.h"

// What the two advert cards share, the free-coin offer and the rating card: their layout
// popped in at the window's centre, room in it for the host's native advert when the host has
// one, and the close.
class AdvertCard : public Form {
  public:
    ~AdvertCard() override;

    void closeForm(stage::Node* sender) override;
    void hideNativeAd();
    bool showsNativeAd() const { return nativeAdShown; }

  protected:
    using Form::Form;
    // Loads the card's layout as `root` ("Panel_Game" scaled to the window) and returns its
    // centre "Img_Center"; null for both when the layout is missing.
    stage::Node* loadCard(const char* layout);
    // Centres the card and pops it in. With a native advert to show, the upper panel shrinks
    // and the lower one moves down, and the advert shows over "Panel_Content" a moment later.
    void openCard(stage::Node* centre);

    stage::Node* root = nullptr;

  private:
    bool nativeAdShown = false;
    bool closing = false;
};

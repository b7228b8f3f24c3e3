#pragma once

#include "GUI/Form/Form.h"

// The offer of a reward for watching an advert. The store's "shopItem" says which: 2 is the
// street's gift box (its advert leads to the treasure-box pick), 1, 3 and 4 the free-coin offers
// of the online rewards, which pay 300 coins once the host reports the advert watched.
class FreeCoin : public Form {
  public:
    static constexpr int GIFT_BOX_OFFER = 2;
    static constexpr int FREE_COINS = 300;

    FreeCoin();
    ~FreeCoin() override;
    bool init() override;

    void createUI();
    void closeForm(stage::Node* sender) override;
    // "rewardfree": the free-coin advert was watched.
    void rewardvideo();

  private:
    void onGet();
    void hideNativeAd();

    stage::Node* root = nullptr;
    bool nativeAdShown = false;
    bool closing = false;
    bool paid = false;
};

#pragma once

#include "GUI/Form/AdvertCard.h"

// The offer of a reward for watching an advert. The store's "shopItem" says which: 2 is the
// street's gift box (its advert leads to the treasure-box pick), 1, 3 and 4 the free-coin offers
// of the online rewards, which pay 300 coins once the host reports the advert watched.
class FreeCoin : public AdvertCard {
  public:
    static constexpr int GIFT_BOX_OFFER = 2;
    static constexpr int FREE_COINS = 300;

    FreeCoin();
    ~FreeCoin() override;
    bool init() override;

    void createUI();
    // "rewardfree": the free-coin advert was watched.
    void rewardvideo();

  private:
    void onGet();

    bool paid = false;
};

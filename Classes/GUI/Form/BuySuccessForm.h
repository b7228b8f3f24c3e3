#pragma once

#include "GUI/Form/Form.h"

#include <functional>
#include <string>

// The reward popup: the won picture over a turning light and two sparkle effects, with an
// optional "+N" that rises and goes. A touch anywhere closes it.
class BuySuccessForm : public Form {
  public:
    using Callback = std::function<void(BuySuccessForm*)>;
    static constexpr const char* LIGHT = "imgs/common/ani_common_light.png";
    static constexpr const char* FONT = "fonts/ARLRDBD.TTF";
    static constexpr const char* COIN_PICTURE = "res/libao/stor/store_rmb_01.png";

    // `textureSource` 0: `picture` is a file. The callback runs once the popup is built; `number`
    // 0 or less shows no plus label.
    static BuySuccessForm* create(const std::string& picture, int textureSource, float scale,
                                  Callback callback, int number);

    // The popup of coins already paid: the store's coin picture with "+coins", telling the coin
    // strips the new total. The strips hear of it even when the popup cannot open.
    static void showPaidCoins(stage::Node* parent, int z, int coins);

    BuySuccessForm(const std::string& picture, int textureSource, float scale, Callback callback, int number);
    bool init() override;

    // The rising "+N" label while it shows; null without a number or once it has gone.
    stage::Node* plusLabel() const { return plus; }

  private:
    std::string picture;
    float scale;
    Callback callback;
    int number;
    stage::Node* plus = nullptr;
};

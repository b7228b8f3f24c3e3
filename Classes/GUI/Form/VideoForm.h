#pragma once

#include "GUI/Form/Form.h"

// The video-and-rate popup. Mode 0 asks the player to rate the game (the street opens it after
// a number of visits); mode 3 offers a rewarded video for a locked variant (the variant dialog
// opens it); mode 1, the gift video, is built but no screen opens it.
class VideoForm : public Form {
  public:
    static constexpr int MODE_RATE = 0;
    static constexpr int MODE_GIFT = 1;
    static constexpr int MODE_ITEM = 3;
    // The rating prompt's step stops here.
    static constexpr int LAST_RATE_STEP = 7;

    // `value`: the variant (sub-menu entry) of mode 3.
    VideoForm(int mode, int value);
    bool init() override;

    void closeForm(stage::Node* sender) override;

  private:
    void setUpRate(stage::Node* panel);
    void setUpGift(stage::Node* panel);
    void setUpItem(stage::Node* panel);
    void onRate();
    void onLater();
    void onOption();
    void onRewardVideo();
    void onLuckyVideo();

    int mode;
    int value;
    stage::Node* root = nullptr;
    stage::Node* optionCheck = nullptr;
    bool closing = false;
};

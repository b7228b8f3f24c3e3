#pragma once

#include "GUI/Form/Form.h"

namespace stage {
namespace ui {
class Widget;
}
} // namespace stage

// The settings card: music and sound switches, the parents' page, sharing (with a one-time coin
// gift), rating, the social page (with a one-time gift) and, away from the home screen, the way home.
class SettingForm : public Form {
  public:
    static constexpr int SHARE_GIFT = 100;

    SettingForm();
    ~SettingForm() override;
    bool init() override;

    void onMusicOnButtonClicked();
    void onMusicOffButtonClicked();
    void onSoundOnButtonClicked();
    void onSoundOffButtonClicked();
    void onParentsButtonClicked();
    void onSharButtonClicked();
    void onRateButtonClicked();
    void onFacebookButtonClicked();
    void onLanguageButtonClicked();
    void onHomeButtonClicked();
    // The social gift was paid: its badge goes.
    void onjinCallback();
    void onCloseButtonClicked();
    void onCloseButtonCallback();

  private:
    void showSwitches();

    stage::Node* root = nullptr;
    stage::Node* background = nullptr; // "Image_bg_home"
    stage::ui::Widget* musicOn = nullptr;
    stage::ui::Widget* musicOff = nullptr;
    stage::ui::Widget* soundOn = nullptr;
    stage::ui::Widget* soundOff = nullptr;
    stage::Node* socialBadge = nullptr; // "Image_1" of the social button
    bool closing = false;
};

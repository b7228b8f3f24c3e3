#pragma once

#include "GUI/Form/Form.h"

#include <array>

namespace stage {
namespace ui {
class Button;
class LoadingBar;
class Widget;
} // namespace ui
} // namespace stage

// The seven-day sign-in card: one tool-bar gift per calendar day, and two bonus chests.
class SigninForm : public Form {
  public:
    static constexpr int DAYS = 7;
    // The sub-menu item given on day 1..7.
    static constexpr std::array<int, DAYS> GIFTS = {139, 115, 147, 99, 107, 123, 163};
    static constexpr int CHEST1_BONUS = 1000;
    static constexpr int CHEST2_BONUS = 3000;

    SigninForm();
    ~SigninForm() override;
    bool init() override;

    void refreshSignInItem();
    void onGetButtonClicked();
    void onGetGold1ButtonClicked();
    void onGetGold2ButtonClicked();
    void GetGoldFunc();
    void onCloseButtonClicked();
    void onCloseButtonCallback();

    int signedDays() const { return days; }
    int pendingBonus() const { return bonus; }
    // True when the last collection was not today (local calendar day).
    static bool giftDueToday();

  private:
    void openChest(int k);
    void glowChest(stage::ui::Widget* chest);

    stage::Node* root = nullptr;
    stage::ui::Widget* background = nullptr;
    stage::ui::Button* getButton = nullptr;
    stage::ui::LoadingBar* progress = nullptr;
    stage::ui::Widget* chest1 = nullptr;
    stage::ui::Widget* chest2 = nullptr;
    stage::Node* todayNode = nullptr;
    int days = 0;
    int bonus = 0;
};

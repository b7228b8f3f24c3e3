#pragma once

#include "GUI/Form/Form.h"
#include "stage/ui/Widget.h"

#include <cstdint>
#include <string>

class MenuControl;
namespace stage {
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace stage

// The prize wheel: one free spin a day, more earned by watching an advert. Sector 0 gives another
// spin at once; sectors 1 to 5 pay the prize of that row of the lucky table.
class UILuckyForm : public Form {
  public:
    static constexpr int TAG_FLYING = 80000;
    static constexpr int SECTORS = 6;
    static constexpr int DAY = 86400;
    static constexpr float SPIN_SECONDS = 4.0f;

    static UILuckyForm* createInst();
    UILuckyForm();
    ~UILuckyForm() override;
    bool init() override;

    // The sector of a draw b in 1..100 (by the wheel's weights); -1 outside.
    static int sectorOfDraw(int b);
    // The wheel's absolute end angle for a sector and an offset of 20 to 25 degrees.
    static float endAngle(int sector, int offset) { return 3240.0f + 60.0f * sector + offset; }
    // The sector under the pointer at a rotation.
    static int sectorAt(float rotation);
    // " HH:MM:SS" left of the day since `start`, "" once it is over.
    static std::string countdownText(int64_t start, int64_t now);

    void onkaiButtonClicked(stage::Ref* sender, stage::ui::TouchEventType type);
    void randomda();
    void results();
    void Actionaward(int sector);
    void hideGoldPlusAction(int sector);
    void onVideo(int button, void* data);
    void playFinsh(stage::Ref* object);
    void countdown(float dt);
    void enableClickBuy();

    bool isExtraSpinPending() const { return extraSpin; }
    stage::Node* getWheel() const { return wheel; }

  private:
    void startSpin();
    void startCountdown();
    void setMenuLuckyVisible(bool visible);

    stage::Node* root = nullptr;
    stage::Node* wheel = nullptr;
    stage::ui::Button* spinButton = nullptr;
    stage::ui::Text* countdownLabel = nullptr;
    stage::Node* panelTe = nullptr;
    stage::Vec2 panelTePosition;
    MenuControl* menuControl = nullptr;
    stage::Node* hand = nullptr;
    bool extraSpin = false;
    bool paidByVideo = false;
    bool spinning = false;
};

#pragma once

#include "GUI/Form/Form.h"
#include "stage/skeleton/SkeletonBounds.h"
#include "stage/ui/Widget.h"

#include <array>
#include <cstdint>
#include <string>

class MenuControl;
namespace stage {
class Event;
class Touch;
class SkeletonAnimation;
class ParticleSystem;
} // namespace stage

// The salon street between visits: four buildings with their waiting customers or the time until
// new ones come, the unlock of the makeup, dress and free-play buildings, and the street's buttons.
class SelectForm : public Form {
  public:
    static constexpr int BUILDINGS = 4;
    // Node tags other screens look the hub's nodes up by.
    static constexpr int TAG_BUILDING = 66666; // + building
    static constexpr int TAG_BUBBLE = 99999;   // + building
    static constexpr int TAG_CLOUD = 2000;     // + building 1..3
    static constexpr int TAG_PADLOCK = 3000;   // + building 1..3
    static constexpr int TAG_GIFT_BOX = 90000;
    static constexpr int TAG_MASK = 445;
    static constexpr float GIFT_POLL = 5; // seconds between the gift box's checks
    static constexpr const char* GIFT_BOX_SKELETON = "res/common/box";
    // The rating prompt opens once this many visits were counted at the prompt's step (0..7).
    static constexpr int RATE_THRESHOLDS[8] = {3, 5, 10, 15, 20, 25, 30, 35};

    SelectForm();
    ~SelectForm() override;
    bool init() override;

    void unLockRoomFunc();
    void unLockMakeupRoom() { unlockRoom(1); }
    void unLockDressRoom() { unlockRoom(2); }
    void unLockFreeRoom() { unlockRoom(3); }
    void updatePerson();
    void UpdatePersonNum();
    void UpdateNumber(int building);
    void Unpdatecurr();
    void updateTime(float dt);
    // The countdown text of a room: minutes and seconds left of the period, "" when none are.
    static std::string getCurrTime(int64_t counter, int64_t period);
    void openButtonAnimation(int building);
    void openUnlockTipTime(int building);
    void openUnlockTip(int id);
    void turnToGameScene();
    void onshowsignti();
    void baoUiMask(bool on);
    void playGoldSound();
    stage::RenderTexture* getPictureRender() override;

    // The gift box and the rating prompt.
    void DropGiftTimer(float dt);
    bool onTouchBeginListener(stage::Touch* touch, stage::Event* event);
    void onHidebaoxiang();
    void onbaoxiang();
    void FinishWatchVideo();
    void updatefinish();
    void rewardrate();
    // The gift box on the street, or null.
    stage::SkeletonAnimation* giftBox() const;
    const stage::Polygon& giftOutline() const { return giftBoxOutline; }
    stage::ui::Widget* getRateButton() const { return rateButton; }

    void onHairButtonClicked(stage::Ref* sender, stage::ui::TouchEventType type);
    void onMakeupButtonClicked(stage::Ref* sender, stage::ui::TouchEventType type);
    void onDressButtonClicked(stage::Ref* sender, stage::ui::TouchEventType type);
    void onCameraButtonClicked(stage::Ref* sender, stage::ui::TouchEventType type);
    void onSignInButtonClicked(stage::Ref* sender, stage::ui::TouchEventType type);
    void onChouButtonClicked(stage::Ref* sender, stage::ui::TouchEventType type);
    void onHomeButtonClicked(stage::Ref* sender, stage::ui::TouchEventType type);
    void onSetButtonClicked(stage::Ref* sender, stage::ui::TouchEventType type);

    stage::Node* getRoot() const { return root; }
    // The coin display; null when its layout is missing.
    MenuControl* getMenuControl() const { return menuControl; }
    bool isVisitStarting() const { return visitStarting; }

  private:
    void addBuilding(int building);
    void unlockRoom(int building);
    void refreshSigninDot(bool fromNotification);
    void circlebtnTexiao();
    void countVisitForRating();
    void setUpRateButton();
    void onGiftBoxEvent(const std::string& event);
    void takeGiftOutline();
    // Shared handling of the four buildings at the end of a touch.
    void startVisit(int building);
    int customerCount(int building) const;
    void saveCustomerCount(int building, int count);
    stage::SkeletonAnimation* buildingAnimation(int building) const;
    stage::Node* bubble(int building) const;

    stage::Node* root = nullptr;
    std::array<stage::ui::Widget*, BUILDINGS> buildingImages{};
    stage::Node* buttonPanel = nullptr;
    stage::Node* promotionPanel = nullptr;
    stage::Node* boxAnchor = nullptr;
    stage::ui::Widget* signinButton = nullptr;
    stage::SkeletonAnimation* promotionAnimation = nullptr;
    stage::ParticleSystem* promotionParticle = nullptr;
    MenuControl* menuControl = nullptr;
    stage::ui::Widget* rateButton = nullptr;
    stage::Polygon giftBoxOutline;
    bool giftTouchListening = false;
    bool visitStarting = false;
};

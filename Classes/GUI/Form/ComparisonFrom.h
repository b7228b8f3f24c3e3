#pragma once

#include "GUI/Form/Form.h"
#include "GUI/Result/ComparisonRules.h"

#include <functional>

class PersonLayer;
namespace stage {
class SkeletonAnimation;
namespace ui {
class Button;
class Layout;
class LoadingBar;
class Text;
class TextAtlas;
} // namespace ui
} // namespace stage

// The end of a paid visit: the finished customer beside her wish, the match, the coin and
// experience reward (doubled by a watched video), and the two ways on: back to the hub or the
// next customer of the room. The reward is paid once, by whichever way is taken first.
class ComparisonFrom : public Form {
  public:
    // What the screen asks of the visit it ends; the room that opens it fills these in.
    struct Hooks {
        std::function<void()> resetGame; // the visit scene: a new customer in the same room
    };

    static constexpr float LEAVE_DELAY = 2.5f;

    ComparisonFrom();
    ~ComparisonFrom() override;
    bool init() override;

    Hooks& hooks() { return hooks_; }

    // "ENotify_Finish_WatchVideo": the video of the double button was watched.
    void FinishWatchVideo(stage::Ref* sender);

    int getMatchPercent() const { return matchPercent; }
    int getCoinReward() const { return coinReward; }
    int getExperienceReward() const { return experienceReward; }
    int getBarCounter() const { return barCounter; }
    bool isPaidOut() const { return paidOut; }

  private:
    void score(int room);
    void buildLeftPortrait(PersonLayer* person, int room);
    stage::Node* buildTaskPortrait();
    // The task portrait's hair sprites "hair1".."hair5": the wished hair, or the hair she has now.
    void paintPortraitHair(stage::Node* task, bool wished);
    void buildHairWish();
    void buildMakeupWish();
    void buildDressWish(PersonLayer* person);
    void dressLikeCustomer(stage::SkeletonAnimation* skeleton);
    void showRewards();
    void startBar();

    void onDouble();
    void onFinish();
    void onNextCustomer();
    void leave(stage::ui::Widget* pressed, bool toHub);
    void payOut();
    void restartVisit();

    stage::Node* root = nullptr;
    stage::ui::Layout* buttonsPanel = nullptr;
    stage::ui::TextAtlas* coinLabel = nullptr;
    stage::ui::LoadingBar* progressBar = nullptr;
    stage::ui::TextAtlas* experienceLabel = nullptr;
    stage::ui::Widget* doubleButton = nullptr;
    int matchPercent = 0;
    int experienceReward = 0;
    int coinReward = 0;
    int barCounter = 0;
    int rewardFactor = 1;
    stage::ui::Text* percentText = nullptr;

    Hooks hooks_;
    bool paidOut = false; // an exit was taken: nothing more is paid or doubled
};

#pragma once

#include "minigames/Fish.h"
#include "minigames/MiniBaseLayer.h"

namespace stage {
class EventListenerTouchOneByOne;
class Scale9Sprite;
class Scene;
class Sprite;
class Touch;
class Event;
namespace ui {
class TextAtlas;
}
} // namespace stage

// Fishing: a line swings from the boat like a pendulum; a tap casts the hook along it, the first
// fish it touches is reeled in. Coin fish fill the score, others take seconds off the 120 s clock
// or add some. Passed with 35 coins.
class MiniFishingScene : public MiniBaseLayer {
  public:
    // The phases of the line (PHASE_GAME_OVER comes from the base).
    enum Phase { PHASE_COUNTDOWN = 0, PHASE_READY = 1, PHASE_CASTING = 2 };
    static constexpr int GAME_SECONDS = 120;
    // Action tags on the hook: the cast out and back, and a reel-in.
    static constexpr int TAG_CAST = 1000;
    static constexpr int TAG_REEL = 1001;

    static stage::Scene* createScene();
    static MiniFishingScene* create();
    ~MiniFishingScene() override;
    bool init() override;

    void preLoadResource();
    void unloadResource() {}
    bool createUI();
    void startGame();

    void tick(float dt);
    void cunDownTick(float dt);
    void createWaveFish(float dt);
    bool onTouchBegan(stage::Touch* touch, stage::Event* event);

    void onFishFinishAction(stage::Node* sender);
    void removeFish(stage::Node* sender);
    void onAddCoinCallback(stage::Node* sender);
    void onAddTimeCallback(stage::Node* sender, int seconds);
    void onSubTimeCallback(stage::Node* sender, int seconds);
    void removePoolFish(stage::Node* sender);

    void refresh() override;
    void restartGame() override;
    void pauseMiniGame() override;
    void resumeMiniGame() override;
    std::string dumpFields() const override;

    int getRemainingTime() const { return remainingTime; }
    int getWaveCounter() const { return waveCounter; }
    stage::Node* getRope() const;
    stage::Sprite* getHook() const { return hook; }
    Fish* getHookedFish() const { return hookedFish; }
    const std::vector<stage::Node*>& getFishPool() const { return pauseNodes; }
    // A fish of that sort in the water at `at`, swimming across the window from there (the waves
    // put theirs at an edge).
    Fish* putFish(FISH_ID id, const stage::Vec2& at, FISH_DIRECTION direction);
    const stage::Vec2& getRopeAnchor() const { return ropeAnchor; }
    // Where the hook's tip is now (window space).
    stage::Vec2 hookTip() const;

  private:
    MiniFishingScene();
    void showCountdownStep();
    void releaseFish(Fish* fish, const stage::Vec2& at, FISH_DIRECTION direction, float delay);
    void reelIn(float seconds, bool withFish);
    void catchFish(Fish* fish);
    void onCatchLanded();
    void restartRopeSound();
    void stopRopeSound();
    void backToReady();
    void flyToLabel(stage::Node* flyer, stage::ui::TextAtlas* label, float dx, std::function<void()> arrived);

    stage::ui::TextAtlas* timeLabel = nullptr;
    stage::ui::TextAtlas* coinLabel = nullptr;
    int remainingTime = GAME_SECONDS;
    int countdownStep = 0;
    stage::Sprite* boat = nullptr;
    stage::Scale9Sprite* rope = nullptr;
    stage::Sprite* hook = nullptr;
    stage::Vec2 ropeAnchor;
    stage::Vec2 dropPoint;
    int waveCounter = 0;
    int ropeSoundHandle = -1;
    int lastSpawnHeight = 0;
    int lastSpawnHalfHeight = 0;

    stage::Node* layout = nullptr;
    Fish* hookedFish = nullptr;
    stage::EventListenerTouchOneByOne* touchListener = nullptr;
};

#pragma once

#include "minigames/Box.h"
#include "minigames/FindCatRules.h"
#include "minigames/MiniBaseLayer.h"

#include <array>
#include <string>

namespace stage {
class Event;
class LayerColor;
class Scene;
class Touch;
namespace ui {
class TextAtlas;
}
} // namespace stage

// Find the cat: a shell game. Each round shows which box holds the cat, swaps the boxes round and
// lets the player pick; a right pick pays the round's coins and starts a harder round, the first
// wrong pick ends the game. 20 coins pass.
class MiniFindCatScene : public MiniBaseLayer {
  public:
    // The phases of a round (PHASE_GAME_OVER comes from the base).
    enum Phase { PHASE_WAITING = 1, PHASE_PICK = 2 };
    static constexpr int TAG_COUNTDOWN_BOXES = 1000;

    static stage::Scene* createScene();
    static MiniFindCatScene* create();
    ~MiniFindCatScene() override;
    bool init() override;

    void preLoadResource();
    void unloadResource() {}
    void createUI();
    void startGame();
    void createBoxWave();
    void randomSwapeBox();
    Box* getBoxByIndex(int place) const;
    bool onTouchBegan(stage::Touch* touch, stage::Event* event);

    void refresh() override;
    void restartGame() override;
    void pauseMiniGame() override;
    void resumeMiniGame() override;

    int getRound() const { return round; }
    int getBoxCount() const { return boxCount; }
    int getSwapCount() const { return swapCount; }
    float getSwapTime() const { return swapTime; }
    int getSwapsDone() const { return swapsDone; }
    int getCatStartPlace() const { return catStartPlace; }
    stage::Node* getBoxLayer() const { return boxLayer; }
    // The boxes of the round, by place at its start.
    const std::vector<stage::Node*>& getBoxes() const { return pauseNodes; }

    std::string dumpFields() const override;

  private:
    MiniFindCatScene();
    void afterSwap();
    void pick(Box* box);

    stage::ui::TextAtlas* roundLabel = nullptr;
    stage::ui::TextAtlas* coinLabel = nullptr;
    int round = 1;
    int boxCount = 2;
    float swapTime = 1.0f;
    int swapCount = 1;
    int swapsDone = 0;
    bool catFound = false;
    int catStartPlace = 0;
    int coinsThisRound = 0;
    findcat::Places places;
    stage::LayerColor* boxLayer = nullptr;
};

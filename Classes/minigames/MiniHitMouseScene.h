#pragma once

#include "minigames/HitMouseRules.h"
#include "minigames/MiniBaseLayer.h"
#include "minigames/Mouse.h"

#include <string>
#include <vector>

namespace stage {
class Armature;
class Event;
class ParticleBatchNode;
class Scene;
class Touch;
enum class MovementEventType;
namespace ui {
class TextAtlas;
}
} // namespace stage

// Hit the mouse: mice run up four lanes towards their houses; a tap brings the hammer down on a
// lane, knocking out the mice inside its strike band for coins. A mouse that gets through costs
// seconds of the 120 s clock; 40 coins pass.
class MiniHitMouseScene : public MiniBaseLayer {
  public:
    static stage::Scene* createScene();
    static MiniHitMouseScene* create();
    ~MiniHitMouseScene() override;
    bool init() override;

    void preLoadResource();
    void unloadResource() {}
    void createUI();
    void startGame();
    void tick(float dt);
    void createMouseWave(float dt);
    bool onTouchBegan(stage::Touch* touch, stage::Event* event);
    // A new running mouse of that kind on the play panel and in the pool (null without its armature).
    Mouse* addMouse(MOUSE kind, stage::Vec2 at);
    void hitCheck();
    void onMouseFinishAction(stage::Node* sender);
    void movementCallback(stage::Armature* armature, stage::MovementEventType type, const std::string& name);
    void removeMouse(stage::Node* sender);

    void refresh() override;
    void restartGame() override;
    void pauseMiniGame() override;
    void resumeMiniGame() override;

    int getRemainingTime() const { return remainingTime; }
    int getWaveCounter() const { return waveCounter; }
    int getStruckLane() const { return struckLane; }
    const hitmouse::Lanes& getLanes() const { return lanes; }
    stage::Armature* getHammer() const { return hammer; }
    float getFieldHeight() const { return fieldHeight; }
    // The mice on the field, oldest first.
    const std::vector<stage::Node*>& getMice() const { return pauseNodes; }

    std::string dumpFields() const override;

  private:
    MiniHitMouseScene();
    void flyStar(stage::Vec2 from, float delay);

    stage::ui::TextAtlas* timeLabel = nullptr;
    stage::ui::TextAtlas* coinLabel = nullptr;
    float fieldHeight = 0;
    hitmouse::Lanes lanes;
    int waveCounter = 0;
    int struckLane = -1;
    int remainingTime = hitmouse::GAME_SECONDS;
    std::vector<int> usedLanes;
    stage::Armature* hammer = nullptr;
    stage::ParticleBatchNode* burstBatch = nullptr;
    stage::ParticleBatchNode* starBatch = nullptr;
};

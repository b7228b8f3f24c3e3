#pragma once

#include "toolkit/NoxSingleton.h"

namespace stage {
class Scene;
}

// The top-level scenes.
enum ESceneID {
    ESCENE_NONE = 0,
    ESCENE_LOGO = 1,
    ESCENE_HOME = 2,
    ESCENE_SELECT = 3,
    ESCENE_GAME = 4,
};

// Owns the choice of top-level scene: exactly one of logo, home, hub and visit runs at a time.
class SceneManager : public nox::Singleton<SceneManager> {
  public:
    void onGameInit();
    void onStartGame();
    void onStatusChanged(int id);
    // Builds the running scene again (a new language shows at once).
    void reloadScene();
    void gotoMinigame();
    // ("jiesuan", settle the result; the name keeps its old spelling) The fixed 100-coin reward of
    // a won mini-game, with its congratulation popup.
    void jieusan();
    void removeUnusedTextures();

    int getCurrentStatus() const { return currentStatus_; }
    int getRequestedStatus() const { return requestedStatus_; }
    stage::Scene* getCurrentScene() const { return currentScene_; }

    ~SceneManager() override;

  private:
    friend class nox::Singleton<SceneManager>;
    SceneManager() = default;
    void installMiniGameHooks();

    int currentStatus_ = ESCENE_NONE;
    int requestedStatus_ = ESCENE_NONE;
    stage::Scene* currentScene_ = nullptr;
};

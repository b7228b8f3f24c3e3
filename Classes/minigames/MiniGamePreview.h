#pragma once

#include "minigames/MiniLayer.h"

namespace stage {
class Scene;
}

// One game's preview: its picture and title, and the play button that starts it.
class MiniGamePreview : public MiniLayer {
  public:
    static stage::Scene* createScene(int gameIndex);
    static MiniGamePreview* create(int gameIndex);
    int getGameIndex() const { return gameIndex_; }

    void onEnter() override;
    void onExit() override;

  protected:
    void onBackKey() override;

  private:
    explicit MiniGamePreview(int gameIndex) : gameIndex_(gameIndex) {}
    bool build();
    void start();
    int gameIndex_;
};

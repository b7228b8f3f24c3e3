#pragma once

#include "minigames/MiniLayer.h"

#include <string>
#include <vector>

namespace stage {
class Node;
class Ref;
namespace ui {
class Widget;
}
} // namespace stage

// The common base of the three game layers: the score, the play state, the pause and game-over
// panels, the volumes around a pause, the back key, and passing or failing on quit.
class MiniBaseLayer : public MiniLayer {
  public:
    enum State { STATE_PLAYING = 0, STATE_PAUSED = 1, STATE_GAME_OVER = 2 };
    // The phase the game-over panel puts every game in.
    static constexpr int PHASE_GAME_OVER = 6;

    ~MiniBaseLayer() override;

    virtual void showPausePanel();
    virtual void showGameOverPanel();
    virtual void resumeGame();
    virtual void restartGame();
    virtual void quitGame();
    virtual void refresh() {}
    virtual void pauseMiniGame();
    virtual void resumeMiniGame();

    int getScore() const { return score; }
    int getState() const { return state; }
    int getGameIndex() const { return gameIndex; }
    int getGamePhase() const { return gamePhase; }
    bool isPaused() const { return paused; }
    int passScore() const;
    stage::Node* getPausePanel() const { return pausePanel; }
    stage::Node* getGameOverPanel() const { return gameOverPanel; }

    // The game's state for the scripted runs' dump: JSON members without the braces.
    virtual std::string dumpFields() const;

    // Stops the node, shrinks it to nothing and pops it in after delay (speed 0 quick, 2 slow,
    // anything else in between).
    static void delayShowNode(stage::Node* node, float delay, int speed);

    void onEnter() override;
    void onExit() override;

  protected:
    MiniBaseLayer();
    // Stops every sound unless a newer game layer exists: a restart builds the new layer (and
    // starts its countdown music) before the old one goes.
    void stopSoundsUnlessReplaced() const;
    void onBackKey() override;
    // Nodes that pause and resume with the layer (fishing keeps its fish here).
    std::vector<stage::Node*>& pauseList() { return pauseNodes; }
    // One step of the 3, 2, 1, go countdown (0 to 3) at the window's centre: its picture shrinks
    // from scale 4 and fades, with the count or go sound; step 0 also starts the game's music.
    void showCountdownStep(int step, int music);

    float savedMusicVolume = 1.0f;
    float savedEffectsVolume = 1.0f;
    int score = 0;
    int state = STATE_PLAYING;
    bool paused = false;
    int gameIndex = 0;
    stage::Node* playPanel = nullptr;
    stage::Node* pausePanel = nullptr;
    stage::Node* gameOverPanel = nullptr;
    std::vector<stage::Node*> pauseNodes;
    // World position of the game's pause button; the pause panel's close button goes there.
    stage::Vec2 pauseButtonPos;
    int gamePhase = 0;

  private:
    void restoreVolumes();
    // Board top and bottom moved apart to leave room for a native advert between them.
    static void makeRoomForAdvert(stage::Node* panel);
    void bindButton(stage::Node* panel, const char* name, void (MiniBaseLayer::*handler)());
};

#pragma once

#include "minigames/MiniLayer.h"

#include <functional>
#include <string>
#include <vector>

namespace stage {
class Event;
class FiniteTimeAction;
class Node;
class Ref;
class Touch;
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
    // The countdown from `step` on, a step every 0.6 s; after "go", `started`.
    void runCountdown(int step, int music, std::function<void()> started);
    // The top bar of a game's layout: "Panel_Top" at the window's top, "Img_Bar_Bg" across its
    // width, and "Button_Pause" at its right edge, opening the pause panel.
    void layOutTopBar(stage::Node* root);
    // The game's own touches, heard before the nodes behind the layer and swallowed.
    void listenToTouches(std::function<bool(stage::Touch*, stage::Event*)> began);
    // A star's flight to the coin counter at `target` (world point): a random hop, a pause, the
    // flight shrinking, then addCoin and the star gone.
    std::vector<stage::FiniteTimeAction*> starFlight(stage::Vec2 target);
    // A coin for the player, unless the game is over.
    void addCoin();
    // A draw for the games' rules and effects, 0 to 2^31 - 1.
    static int drawRandom();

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

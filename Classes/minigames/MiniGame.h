#pragma once

#include "minigames/MiniLayer.h"

#include <string>

namespace stage {
class Ref;
class Scene;
namespace ui {
class Widget;
enum class TouchEventType;
} // namespace ui
} // namespace stage

// The key that tells whether a game was started since the module was entered.
constexpr const char* HAS_RUN_MINIGAME = "HAS_RUN_MINIGAME";

// The list of the three games, and the module's entry.
//
// The module runs as a scene stack of its own over the salon: the scene manager pushes
// loadMiniGame(true); loading, list, preview and game then replace one another; leaving
// (MiniGTools::returnGameMainScene) pops back to the salon with a result code.
class MiniGame : public MiniLayer {
  public:
    // A new scene holding the loading screen, which moves on to the list. A first entry first
    // stores that no game has been started yet.
    static stage::Scene* loadMiniGame(bool firstEntry);
    // A new scene holding the list.
    static stage::Scene* createScene();
    static MiniGame* create();
    bool init() override;

    // Leaves the module as the list does: result 2 when no game was started since the entry,
    // else 0.
    static void leaveFromList();
    // For a screen whose layout did not load: leaves the module the same way on the next frame.
    static void leaveForMissingLayout(stage::Node* screen);

    // The module's state for the scripted runs' dump: which screen runs ("none" outside the
    // module, "loading", "list", "preview", "game"), and the game's own fields.
    static std::string dumpJson();

    void onEnter() override;
    void onExit() override;

  protected:
    void onBackKey() override;

  private:
    void onItemTouched(stage::Ref* sender, stage::ui::TouchEventType type);
    void onCloseTouched(stage::Ref* sender, stage::ui::TouchEventType type);
    void close();

    stage::ui::Widget* closeButton_ = nullptr;
};

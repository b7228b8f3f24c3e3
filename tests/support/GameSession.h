#pragma once

#include "stage/base/Geometry.h"

#include <cstdint>
#include <memory>
#include <string>

namespace stage {
class Image;
class Node;
} // namespace stage

namespace testsupport {

// The whole game started headless in a fresh data folder, on the simulated clock, the way the
// desktop starts it. Tests step it frame by frame and touch it like a player.
class GameSession {
  public:
    // `window` is the window's size in pixels; the game sees its portrait frame.
    explicit GameSession(long epoch = 1766400000, stage::Size window = stage::Size(640, 960));
    // The game started again over the data folder an earlier session left (a restart).
    GameSession(long epoch, const std::string& dataDir, stage::Size window = stage::Size(640, 960));
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    void frames(int n);
    void seconds(float s);
    // A press and release at one design point (one frame between them).
    void tap(stage::Vec2 point);
    void press(stage::Vec2 point);
    void release(stage::Vec2 point);
    // The world centre of the front-most visible node of that name or path (else the first node of
    // that name) in the running scene; fails the test when there is none.
    stage::Vec2 centreOf(const std::string& name);
    void tapNode(const std::string& name) { tap(centreOf(name)); }
    stage::Node* find(const std::string& name);
    void backKey();
    // One finger that stays down across frames, as a child drags a tool: down, moves in even
    // steps (one move a frame), held still (still reporting every frame), up.
    void fingerDown(stage::Vec2 point);
    void fingerMoveTo(stage::Vec2 point, int frames = 10);
    void fingerHold(int frames);
    void fingerUp();
    int scene() const;
    // Switches to a scene and empties it, so a test can stack just the forms it is about.
    void enterEmptyScene(int status);
    // Draws the next frames into a headless 640 x 960 window, so that shot() can save them.
    void enableRendering();
    // Renders one frame and saves it as a PNG in the data folder (and in $TRESSMOOR_SHOT_DIR when
    // set, for a person to look at); returns the picture's path, "" on failure.
    std::string shot(const std::string& name);
    // The pixel of a design point in the last shot (0xRRGGBBAA).
    uint32_t shotPixel(stage::Vec2 design) const;
    const std::string& dataDir() const { return dir_; }

  private:
    std::string dir_;
    bool rendering_ = false;
    stage::Vec2 finger_;
    bool fingerDown_ = false;
    std::shared_ptr<stage::Image> lastShot_;
};

} // namespace testsupport

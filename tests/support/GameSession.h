#pragma once

#include "stage/base/Geometry.h"

#include <string>

namespace stage {
class Node;
}

namespace testsupport {

// The whole game started headless in a fresh data folder, on the simulated clock, the way the
// desktop starts it. Tests step it frame by frame and touch it like a player.
class GameSession {
public:
    explicit GameSession(long epoch = 1766400000);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    void frames(int n);
    void seconds(float s);
    // A press and release at one design point (one frame between them).
    void tap(stage::Vec2 point);
    void press(stage::Vec2 point);
    void release(stage::Vec2 point);
    // The world centre of the first node of that name in the running scene; fails the test when absent.
    stage::Vec2 centreOf(const std::string& name);
    void tapNode(const std::string& name) { tap(centreOf(name)); }
    stage::Node* find(const std::string& name);
    void backKey();
    int scene() const;
    const std::string& dataDir() const { return dir_; }

private:
    std::string dir_;
};

} // namespace testsupport

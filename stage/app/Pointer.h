#pragma once

#include "stage/base/Geometry.h"

#include <cstdint>

union SDL_Event;

namespace stage {

// The window's mouse and touch screen as the game's one finger. A press outside the game's
// frame goes nowhere; a finger that wanders out of it is held at its edge. While one finger (or
// the left button) is down, other fingers are ignored. SDL also reports every touch as a mouse
// event; those copies are dropped, or each tap would arrive twice.
class Pointer {
  public:
    // True when the event was a pointer event (passed on or dropped).
    bool handle(const SDL_Event& event);
    bool isDown() const { return source_ != Source::None; }

  private:
    enum class Source { None, Mouse, Finger };
    static bool toDesign(float windowX, float windowY, Vec2& out);
    void down(Source source, int64_t finger, float x, float y);
    void move(float x, float y);
    void up(float x, float y);
    Source source_ = Source::None;
    int64_t finger_ = 0;
};

} // namespace stage

#pragma once

#include "stage/base/Geometry.h"

// The path a hair tool's animation takes over the picked section when the finger lifts, in the
// tool panel's space: put at `start`, then moved to `end` in 1 s.
struct HairStroke {
    stage::Vec2 start;
    stage::Vec2 end;
};

// `sectionAnchor` is the section sprite's anchor point and `target` the trigger point where the
// tool touched the hair (both in the panel's space); `width` and `height` the sprite's content
// size; `length` the section's length (1 to 4). Sections 1 and 3 are the front pieces.
HairStroke hairStroke(int tool, int section, const stage::Vec2& sectionAnchor, const stage::Vec2& target,
                      float width, float height, int length);

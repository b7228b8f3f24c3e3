#pragma once

#include "stage/base/Geometry.h"

struct SDL_Renderer;

namespace stage {

// The game's frame in a window of any shape: the layouts fill portrait shapes from 9:21 to 2:3,
// so the frame is the largest rectangle of such a shape that fits the window, centred, and the
// rest of the window shows a soft backdrop.
constexpr float FRAME_NARROWEST = 9.0f / 21.0f;
constexpr float FRAME_WIDEST = 2.0f / 3.0f;

// Whole pixels, never larger than the window, its width / height within the two bounds (up to
// the rounding of one pixel).
Size portraitFrame(const Size& window);

// Fills a window of w x h output pixels with the backdrop, leaving the frame rectangle (pixels,
// top-left origin) to whoever draws it.
void drawBackdrop(SDL_Renderer* renderer, int w, int h, float frameX, float frameY, float frameW,
                  float frameH);

} // namespace stage

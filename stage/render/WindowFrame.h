#pragma once

#include "stage/base/Geometry.h"

#include <vector>

struct SDL_Vertex;

namespace stage {

// The game's frame in a window of any shape: the layouts fill portrait shapes from 9:21 to 2:3,
// so the frame is the largest rectangle of such a shape that fits the window, centred, and the
// rest of the window shows a soft backdrop.
constexpr float FRAME_NARROWEST = 9.0f / 21.0f;
constexpr float FRAME_WIDEST = 2.0f / 3.0f;

// Whole pixels, never larger than the window, its width / height within the two bounds (up to
// the rounding of one pixel).
Size portraitFrame(const Size& window);

// The backdrop of a window of w x h output pixels, as solid-colour triangles to draw blended
// over the whole window; whoever draws the frame rectangle (pixels, top-left origin) covers it.
void backdropGeometry(int w, int h, float frameX, float frameY, float frameW, float frameH,
                      std::vector<SDL_Vertex>& vertices, std::vector<int>& indices);

} // namespace stage

#pragma once

#include "stage/base/Geometry.h"

namespace stage {
class Sprite;
}
namespace paint {
class SpriteTexels;
}

// Pixel-exact overlap of two sprites in world space, on the textures' CPU pixels. Only texture
// alpha counts (a sprite at opacity 0 still hits); a sprite that is not visible has no pixels.
class PixelCollision {
  public:
    static PixelCollision* getInstance();

    // World boxes first (touching counts); with pixelPerfect, some point of the boxes' overlap
    // must fall on texels of both whose alphas are above 0 and add up to more than 200.
    bool collidesWithSprite(stage::Sprite* a, stage::Sprite* b, bool pixelPerfect = true);
    // The same with a's box widened by the rectangle (-50, -50, 200, 200); used for the back hair.
    bool collidesWithSprite_houmian(stage::Sprite* a, stage::Sprite* b);

    PixelCollision(const PixelCollision&) = delete;
    PixelCollision& operator=(const PixelCollision&) = delete;

  private:
    PixelCollision() = default;
    bool collide(stage::Sprite* a, stage::Sprite* b, const stage::Rect& boxA, bool pixelPerfect);
};

namespace paint {

inline constexpr int COMBINED_ALPHA_LIMIT = 200;

// The pixel test itself: samples `area` (world units) at the centre of every unit cell, each point
// taken into a's and b's node space by the given world-to-node transforms.
bool opaquePixelsOverlap(const SpriteTexels& a, const stage::AffineTransform& worldToA, const SpriteTexels& b,
                         const stage::AffineTransform& worldToB, const stage::Rect& area);

} // namespace paint

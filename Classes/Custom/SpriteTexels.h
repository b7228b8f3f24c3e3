#pragma once

#include "Custom/PaintKernels.h"
#include "stage/base/Geometry.h"

namespace stage {
class AlphaMask;
class Image;
class Sprite;
class Texture;
} // namespace stage

namespace paint {

// Reads the texel under a point of a sprite's node space (content origin bottom left, y up),
// nearest texel, honouring the sprite's frame rectangle, trimming, rotation and flips. Points off
// the picture read transparent. Holds a pointer to the texture's CPU pixels: use it at once.
class SpriteTexels {
  public:
    // Invalid (everything transparent) for a sprite without texture or pixels.
    explicit SpriteTexels(stage::Sprite* sprite);

    bool valid() const { return image_ != nullptr; }
    Rgba texelAt(stage::Vec2 local) const;
    uint8_t alphaAt(stage::Vec2 local) const;

    // True when the picture's columns follow node x alone and its rows node y alone (no rotated
    // frame): then columnAt and rowAt give exactly the texel alphaAt reads, one axis at a time.
    bool axisAligned() const { return image_ && alongS.y == 0 && alongT.x == 0; }
    // The texel column under node x (or row under node y), -1 off the picture.
    int columnAt(float localX) const;
    int rowAt(float localY) const;
    // The alpha bytes of one texel row, 4 bytes apart.
    const uint8_t* alphaRow(int row) const;
    // The texture's mask of texels with alpha above `threshold`, in the same texel columns and
    // rows; null when the texture keeps none (a render target).
    const stage::AlphaMask* alphaMask(uint8_t threshold) const;

  private:
    bool texelIndex(stage::Vec2 local, int& x, int& y) const;

    stage::Texture* texture_ = nullptr;
    const stage::Image* image_ = nullptr;
    stage::Vec2 quadMin, quadMax; // the picture's quad in node space
    // texel = origin + s * alongS + t * alongT, with (s, t) in [0, 1) across the quad
    stage::Vec2 origin, alongS, alongT;
    int minX = 0, minY = 0, maxX = 0, maxY = 0; // the frame's texels, inclusive
};

} // namespace paint

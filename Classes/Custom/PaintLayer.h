#pragma once

#include "Custom/PaintKernels.h"
#include "stage/base/Geometry.h"

#include <cstdint>
#include <vector>

namespace paint {

// What a board's brush has painted: RGBA8, premultiplied alpha, top row first.
struct PaintLayer {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    PaintLayer() = default;
    PaintLayer(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
    // Out of range reads transparent.
    Rgba at(int x, int y) const;
    uint8_t alphaAt(int x, int y) const;
    // The pixel in straight alpha, as the mode kernels take it.
    Rgba straightAt(int x, int y) const;
};

// A brush ready to stamp: its picture multiplied by the brush colour and opacity, premultiplied,
// top row first, and the scale it stamps at (layer pixels per brush texel).
struct BrushStamp {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    float scaleX = 1;
    float scaleY = 1;
};

enum class StampBlend {
    Paint, // L = S + L (1 - S.a)
    Erase, // L = L (1 - S.a)
};

struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // [x0, x1) x [y0, y1)
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

void fillLayer(PaintLayer& layer, Rgba premultiplied);

// The stamp points of a stroke: none below 1 unit, else int(d) points at from + (to - from) i/n,
// i = 0 .. n-1; the end point is left to the next stroke.
std::vector<stage::Vec2> strokeStamps(stage::Vec2 from, stage::Vec2 to);

// Stamps the brush centred on `centre` (layer pixels, y down). Every pixel whose centre lies in the
// brush's footprint takes the nearest brush texel. Returns the pixels touched (clipped).
PixelBox stampBrush(PaintLayer& layer, const BrushStamp& brush, stage::Vec2 centre, StampBlend blend);

} // namespace paint

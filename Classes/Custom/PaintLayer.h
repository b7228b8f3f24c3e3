#pragma once

#include "Custom/PaintKernels.h"
#include "stage/base/Geometry.h"

#include <cstddef>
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
    // Set by makeBrushStamp: whether every texel with some alpha has one straight colour, that
    // colour (alpha 255), and each texel's alpha times 257 (alpha as a 16-bit fraction) in rows
    // of width + ALPHA_PAD entries, the last ALPHA_PAD zero. Strokes of such a brush, and every
    // eraser stroke, blend each pixel once (stampStroke).
    bool oneColour = false;
    Rgba colour;
    std::vector<uint16_t> alpha16;
};

inline constexpr size_t ALPHA_PAD = 8;

// A brush stamp from its texels in straight alpha (already tinted by the brush colour and
// opacity), w x h, top row first.
BrushStamp makeBrushStamp(int w, int h, const std::vector<Rgba>& straight, float scaleX, float scaleY);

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

// How many pixels of a box of the layer have paint (alpha not 0) over an opaque pixel of `picture`
// (RGBA8 of the layer's size, top row first).
int paintedOver(const PaintLayer& layer, const uint8_t* picture, PixelBox box);

// Stamps the brush at every centre in turn, the same pixels and texels as stampBrush one stamp
// after the other. Stamps that follow one another are folded into one blend per pixel where the
// blends allow it (an eraser, or a brush of one colour): with keep K = product of (1 - S.a) over
// the stamps covering a pixel, paint gives L = C (1 - K) + L K for the brush colour C and erase
// L = L K, rounded once instead of once a stamp. With `picture` given, `painted` follows
// paintedOver(layer, picture, whole layer). Returns the pixels touched.
PixelBox stampStroke(PaintLayer& layer, const BrushStamp& brush, const std::vector<stage::Vec2>& centres,
                     StampBlend blend, const uint8_t* picture = nullptr, int* painted = nullptr);

} // namespace paint

#include "Custom/PaintLayer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace paint {

Rgba PaintLayer::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

uint8_t PaintLayer::alphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3];
}

Rgba PaintLayer::straightAt(int x, int y) const {
    return unpremultiply(at(x, y));
}

void fillLayer(PaintLayer& layer, Rgba c) {
    for (size_t i = 0; i + 3 < layer.rgba.size(); i += 4) {
        layer.rgba[i] = c.r;
        layer.rgba[i + 1] = c.g;
        layer.rgba[i + 2] = c.b;
        layer.rgba[i + 3] = c.a;
    }
}

std::vector<stage::Vec2> strokeStamps(stage::Vec2 from, stage::Vec2 to) {
    std::vector<stage::Vec2> points;
    const float d = from.distance(to);
    if (!(d >= 1)) return points; // also a NaN distance
    const int n = static_cast<int>(std::min(d, 1.0e6f));
    points.reserve(static_cast<size_t>(n));
    const stage::Vec2 delta = to - from;
    for (int i = 0; i < n; ++i)
        points.push_back(from + delta * (static_cast<float>(i) / static_cast<float>(n)));
    return points;
}

namespace {
// The pixels whose centres lie in [lo, lo + extent): from ceil(lo - 0.5) to ceil(lo + extent - 0.5).
void coveredRange(float lo, float extent, int limit, int& first, int& end) {
    first = static_cast<int>(std::ceil(lo - 0.5f));
    end = static_cast<int>(std::ceil(lo + extent - 0.5f));
    first = std::max(first, 0);
    end = std::min(end, limit);
}
} // namespace

namespace {
// Every byte of a run of pixels blended with the brush bytes under it. `keep` holds 255 minus
// the brush alpha for every byte of its pixel; a transparent brush texel (all zero, keep 255)
// leaves its pixel as it was. Plain loops over bytes, so the compiler vectorises them.
void paintRun(uint8_t* d, const uint8_t* s, const uint8_t* keep, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i)
        d[i] = static_cast<uint8_t>(std::min(255u, s[i] + unsigned{mul255(d[i], keep[i])}));
}
// 255 minus each brush pixel's alpha, into all four bytes of that pixel.
void spreadKeep(const uint8_t* brush, uint8_t* keep, size_t pixels) {
    for (size_t i = 0; i < pixels; ++i) {
        uint32_t pixel;
        std::memcpy(&pixel, brush + i * 4, 4);
        const uint32_t alpha = std::endian::native == std::endian::little ? pixel >> 24 : pixel & 0xFFu;
        const uint32_t spread = (255u - alpha) * 0x01010101u;
        std::memcpy(keep + i * 4, &spread, 4);
    }
}
void eraseRun(uint8_t* d, const uint8_t* keep, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i)
        d[i] = mul255(d[i], keep[i]);
}
} // namespace

PixelBox stampBrush(PaintLayer& layer, const BrushStamp& brush, stage::Vec2 centre, StampBlend blend) {
    PixelBox box;
    const float sx = std::fabs(brush.scaleX), sy = std::fabs(brush.scaleY);
    if (brush.width <= 0 || brush.height <= 0 || !(sx > 0) || !(sy > 0) || layer.width <= 0 ||
        layer.height <= 0 || !std::isfinite(centre.x) || !std::isfinite(centre.y))
        return box;
    const float w = static_cast<float>(brush.width) * sx, h = static_cast<float>(brush.height) * sy;
    const float left = centre.x - w / 2, top = centre.y - h / 2;
    // Far outside the layer there is nothing to stamp (and nothing to convert to int).
    if (left > static_cast<float>(layer.width) || top > static_cast<float>(layer.height) || left + w < 0 ||
        top + h < 0)
        return box;
    coveredRange(left, w, layer.width, box.x0, box.x1);
    coveredRange(top, h, layer.height, box.y0, box.y1);
    if (box.empty()) return box;

    // Scratch rows kept between stamps: a stroke stamps hundreds of times.
    thread_local std::vector<int> texelX;
    thread_local std::vector<uint8_t> brushBytes, keepBytes;
    const size_t n = static_cast<size_t>(box.x1 - box.x0);
    texelX.resize(n);
    for (int x = box.x0; x < box.x1; ++x) {
        const int t = static_cast<int>(std::floor((static_cast<float>(x) + 0.5f - left) / sx));
        texelX[static_cast<size_t>(x - box.x0)] = std::clamp(t, 0, brush.width - 1);
    }
    // At scale 1 a row of the box reads one straight run of brush texels.
    bool straight = true;
    for (size_t i = 1; i < n && straight; ++i)
        straight = texelX[i] == texelX[i - 1] + 1;
    brushBytes.resize(n * 4);
    keepBytes.resize(n * 4);
    for (int y = box.y0; y < box.y1; ++y) {
        const int ty = std::clamp(static_cast<int>(std::floor((static_cast<float>(y) + 0.5f - top) / sy)), 0,
                                  brush.height - 1);
        const uint8_t* brushRow = &brush.rgba[static_cast<size_t>(ty) * brush.width * 4];
        const uint8_t* source = brushRow + static_cast<size_t>(texelX[0]) * 4;
        if (!straight) {
            for (size_t i = 0; i < n; ++i)
                std::memcpy(&brushBytes[i * 4], brushRow + static_cast<size_t>(texelX[i]) * 4, 4);
            source = brushBytes.data();
        }
        spreadKeep(source, keepBytes.data(), n);
        uint8_t* row = &layer.rgba[(static_cast<size_t>(y) * layer.width + static_cast<size_t>(box.x0)) * 4];
        if (blend == StampBlend::Paint)
            paintRun(row, source, keepBytes.data(), n * 4);
        else
            eraseRun(row, keepBytes.data(), n * 4);
    }
    return box;
}

} // namespace paint

#include "Custom/PaintLayer.h"

#include <algorithm>
#include <cmath>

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
    const Rgba p = at(x, y);
    if (p.a == 0) return {};
    if (p.a == 255) return p;
    auto unpremultiply = [a = unsigned{p.a}](unsigned c) {
        return static_cast<uint8_t>(std::min(255u, (c * 255 + a / 2) / a));
    };
    return {unpremultiply(p.r), unpremultiply(p.g), unpremultiply(p.b), p.a};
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

    std::vector<int> texelX(static_cast<size_t>(box.x1 - box.x0));
    for (int x = box.x0; x < box.x1; ++x) {
        const int t = static_cast<int>(std::floor((static_cast<float>(x) + 0.5f - left) / sx));
        texelX[static_cast<size_t>(x - box.x0)] = std::clamp(t, 0, brush.width - 1);
    }
    for (int y = box.y0; y < box.y1; ++y) {
        const int ty = std::clamp(static_cast<int>(std::floor((static_cast<float>(y) + 0.5f - top) / sy)), 0,
                                  brush.height - 1);
        const uint8_t* brushRow = &brush.rgba[static_cast<size_t>(ty) * brush.width * 4];
        uint8_t* row = &layer.rgba[static_cast<size_t>(y) * layer.width * 4];
        for (int x = box.x0; x < box.x1; ++x) {
            const uint8_t* s = brushRow + texelX[static_cast<size_t>(x - box.x0)] * 4;
            if (s[3] == 0) continue;
            uint8_t* d = row + static_cast<size_t>(x) * 4;
            const unsigned keep = 255u - s[3];
            if (blend == StampBlend::Paint) {
                for (int c = 0; c < 4; ++c)
                    d[c] = static_cast<uint8_t>(std::min(255u, s[c] + unsigned{mul255(d[c], keep)}));
            } else {
                for (int c = 0; c < 4; ++c)
                    d[c] = mul255(d[c], keep);
            }
        }
    }
    return box;
}

} // namespace paint

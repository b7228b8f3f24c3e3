#include "Custom/PaintCoverage.h"

#include "stage/render/Image.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace paint {

namespace {
// Whether a pixel (four bytes, read as one word) is drawn: its alpha byte is not 0.
inline unsigned drawn(const uint8_t* pixel) {
    uint32_t word;
    std::memcpy(&word, pixel, 4);
    return static_cast<unsigned>((std::endian::native == std::endian::little ? word >> 24 : word & 0xFFu) !=
                                 0);
}
} // namespace

CoverageCount countCoverage(const PaintLayer& layer, const stage::Image& reference, int width, int height) {
    CoverageCount count;
    // Pixels outside the reference are transparent there and never counted; pixels outside the
    // layer are unpainted.
    const int w = std::max(0, std::min(width, reference.width()));
    const int h = std::max(0, std::min(height, reference.height()));
    const int paintedW = std::clamp(layer.width, 0, w);
    const int paintedH = std::clamp(layer.height, 0, h);
    for (int j = 0; j < h; ++j) {
        const uint8_t* ref = reference.data() + static_cast<size_t>(j) * reference.width() * 4;
        unsigned opaque = 0, painted = 0;
        for (int i = 0; i < w; ++i)
            opaque += drawn(ref + static_cast<size_t>(i) * 4);
        if (j < paintedH) {
            const uint8_t* paint = layer.rgba.data() + static_cast<size_t>(j) * layer.width * 4;
            for (int i = 0; i < paintedW; ++i)
                painted +=
                    drawn(ref + static_cast<size_t>(i) * 4) & drawn(paint + static_cast<size_t>(i) * 4);
        }
        count.opaque += static_cast<int>(opaque);
        count.painted += static_cast<int>(painted);
    }
    return count;
}

std::optional<float> coverageRatio(const CoverageCount& count) {
    if (count.opaque <= 0) return std::nullopt;
    return static_cast<float>(count.painted) / static_cast<float>(count.opaque);
}

namespace {
// The 0.9 and 0.1 limits are doubles and the ratio is widened to meet them (9/10 in single
// precision is 0.89999998 and fails 0.9); the 0.5 limit is single precision.
struct CheckRule {
    CoverageCheck check;
    bool atLeast;
    bool doublePrecision;
    double limit;
};
constexpr std::array<CheckRule, 4> RULES{{
    {CoverageCheck::PaintedAlmostAll, true, true, 0.9},
    {CoverageCheck::WipedAlmostAll, false, true, 0.1},
    {CoverageCheck::WipedHalf, false, false, 0.5},
    {CoverageCheck::PaintingBegun, true, true, 0.1},
}};
} // namespace

bool passesCoverageCheck(CoverageCheck check, std::optional<float> ratio) {
    if (!ratio) return false;
    for (const CheckRule& rule : RULES) {
        if (rule.check != check) continue;
        if (rule.doublePrecision) {
            const double r = static_cast<double>(*ratio);
            return rule.atLeast ? r >= rule.limit : r <= rule.limit;
        }
        const float limit = static_cast<float>(rule.limit);
        return rule.atLeast ? *ratio >= limit : *ratio <= limit;
    }
    return false;
}

} // namespace paint

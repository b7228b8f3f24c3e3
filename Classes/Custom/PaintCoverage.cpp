#include "Custom/PaintCoverage.h"

#include "stage/render/Image.h"

#include <algorithm>
#include <array>

namespace paint {

CoverageCount countCoverage(const PaintLayer& layer, const stage::Image& reference, int width, int height) {
    CoverageCount count;
    // Pixels outside the reference are transparent there and never counted.
    const int w = std::min(width, reference.width());
    const int h = std::min(height, reference.height());
    const uint8_t* ref = reference.data();
    for (int j = 0; j < h; ++j) {
        const uint8_t* refRow = ref + static_cast<size_t>(j) * reference.width() * 4;
        for (int i = 0; i < w; ++i) {
            if (refRow[static_cast<size_t>(i) * 4 + 3] == 0) continue;
            ++count.opaque;
            if (layer.alphaAt(i, j) != 0) ++count.painted;
        }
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

#pragma once

#include "Custom/PaintLayer.h"

#include <optional>

namespace stage {
class Image;
}

namespace paint {

struct CoverageCount {
    int opaque = 0;  // reference pixels with alpha not 0
    int painted = 0; // of those, the ones whose paint pixel has alpha not 0
};

// Walks the pixels (i, j), 0 <= i < width, 0 <= j < height, of the reference picture and the
// paint layer, each read at its own pixel (outside an image counts as transparent).
CoverageCount countCoverage(const PaintLayer& layer, const stage::Image& reference, int width, int height);

// painted / opaque in single precision; none when the reference has no opaque pixel.
std::optional<float> coverageRatio(const CoverageCount& count);

// The four completion checks the painting tools ask.
enum class CoverageCheck {
    PaintedAlmostAll, // r >= 0.9
    WipedAlmostAll,   // r <= 0.1
    WipedHalf,        // r <= 0.5
    PaintingBegun,    // r >= 0.1
};

// No ratio answers no to every check.
bool passesCoverageCheck(CoverageCheck check, std::optional<float> ratio);

} // namespace paint

#pragma once

#include <cmath>

namespace stage {

// The one conversion of a number read from content into an int: false, with `out` untouched, when
// the value is not finite or lies outside lo..hi (a cast of such a value is undefined). Fractions
// are cut toward zero.
inline bool toIntInRange(double value, int lo, int hi, int& out) {
    if (!std::isfinite(value) || value < lo || value >= static_cast<double>(hi) + 1) return false;
    out = static_cast<int>(value);
    return out >= lo && out <= hi;
}

// The same for a float: false when the value is not finite or beyond the float range.
inline bool toFloatInRange(double value, float& out) {
    if (!std::isfinite(value) || std::fabs(value) > 3.4028234663852886e38) return false;
    out = static_cast<float>(value);
    return true;
}

} // namespace stage

#pragma once

#include "stage/base/Geometry.h"

#include <string>
#include <vector>

namespace nox {

// The brace notation of the configuration texts: points "{x,y}", rectangles "{x,y,w,h}" and
// lists "{a,b,c}" split at a caller-given separator.
class NoxUtils {
  public:
    static stage::Vec2 toPoint(const char* s);
    static stage::Rect toRect(const char* s);
    // "{%f,%f}", held by an autoreleased string: valid until the end of the frame.
    static const char* pointToString(const stage::Vec2& p);
    // Items between the leading '{' and the first '}'; empty items are kept ("{1,,2}" has three).
    static std::vector<std::string> SplitString(const std::string& text, const std::string& sep);
    static std::vector<int> SplitStringToInt(const std::string& text, const std::string& sep);
    static std::vector<float> SplitStringToFloat(const std::string& text, const std::string& sep);
};

} // namespace nox

#pragma once

#include <cstdint>
#include <string>

namespace nox {

// Numbers in text objects.
class NoxString {
  public:
    // Decimal text of `value`; at most 15 characters.
    static std::string int2String(int64_t value);
    // True when `text` is well-formed UTF-8 (no overlong forms, surrogates or code points past
    // U+10FFFF).
    static bool isUtf8(const std::string& text);
};

// Numbers in C strings. Nothing here reports errors: text that is not a number reads as 0.
class NoxCString {
  public:
    // "%d" parse; 0 for null or text that does not begin with a number ("12abc" gives 12).
    static int string2Int(const char* s);
    // Text without '.' reads as string2Int; otherwise sign, then every character before and after
    // the '.' taken as a digit (character code - '0').
    static double string2Double(const char* s);
};

} // namespace nox

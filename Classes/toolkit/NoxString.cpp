/*
 * Converts integers to text and C strings to numbers, and checks byte sequences for UTF-8. The
 * number readers return plain values with no error signal, so 0 may mean either zero or unreadable
 * text. Decimal text is read digit by digit, and text without a point goes through the integer
 * reader.
 */
#include "toolkit/NoxString.h"

#include <cstdio>
#include <cstring>

namespace nox {

std::string NoxString::int2String(int64_t value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(value));
    return buf;
}

int NoxCString::string2Int(const char* s) {
    if (!s) return 0;
    int value = 0;
    if (std::sscanf(s, "%d", &value) != 1) return 0;
    return value;
}

double NoxCString::string2Double(const char* s) {
    if (!s) return 0;
    const char* dot = std::strchr(s, '.');
    // No exponent is understood on this path: "1e3" gives 1.
    if (!dot) return string2Int(s);
    double sign = 1;
    const char* p = s;
    if (*p == '-') {
        sign = -1;
        ++p;
    } else if (*p == '+') {
        ++p;
    }
    double whole = 0;
    double place = 1;
    // Walks left from the point with a growing place value: "-12.5" adds 2, then 10, the loop
    // below adds 0.5, and the sign makes it -12.5.
    for (const char* q = dot; q > p; place *= 10)
        whole += (*--q - '0') * place;
    double fraction = 0;
    place = 0.1;
    for (const char* q = dot + 1; *q; ++q, place /= 10)
        fraction += (*q - '0') * place;
    return sign * (whole + fraction);
}

bool NoxString::isUtf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // i + extra is the index of the last continuation byte, so a sequence cut off by the end
        // fails here and the loop below can index freely.
        if (i + extra >= text.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto follow = static_cast<unsigned char>(text[i + k]);
            if ((follow & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            code = (code << 6) | (follow & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        static constexpr uint32_t MIN_CODE[4] = {0, 0x80, 0x800, 0x10000};
        if (code < MIN_CODE[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

} // namespace nox

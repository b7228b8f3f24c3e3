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
    for (const char* q = dot; q > p; place *= 10) whole += (*--q - '0') * place;
    double fraction = 0;
    place = 0.1;
    for (const char* q = dot + 1; *q; ++q, place /= 10) fraction += (*q - '0') * place;
    return sign * (whole + fraction);
}

} // namespace nox

/*
 * Reads and writes brace notation: fixed-size points and rectangles go through sscanf, lists
 * through SplitString. The int and float list readers convert its items one by one, so both share
 * its rules for braces, separators and length.
 */
#include "toolkit/NoxUtils.h"

#include "stage/base/StringRef.h"
#include "toolkit/NoxString.h"

#include <cstdio>

namespace nox {

stage::Vec2 NoxUtils::toPoint(const char* s) {
    float v[2] = {0, 0};
    // Fields that fail to parse keep their preset zero: "{5" gives (5, 0).
    if (s) std::sscanf(s, "{%g,%g", &v[0], &v[1]);
    return {v[0], v[1]};
}

stage::Rect NoxUtils::toRect(const char* s) {
    float v[4] = {0, 0, 0, 0};
    if (s) std::sscanf(s, "{%g,%g,%g,%g", &v[0], &v[1], &v[2], &v[3]);
    return {v[0], v[1], v[2], v[3]};
}

const char* NoxUtils::pointToString(const stage::Vec2& p) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "{%f,%f}", static_cast<double>(p.x), static_cast<double>(p.y));
    return stage::StringRef::create(buf)->getCString();
}

std::vector<std::string> NoxUtils::SplitString(const std::string& text, const std::string& sep) {
    std::vector<std::string> items;
    if (text.empty() || text[0] != '{' || sep.empty()) return items;
    size_t close = text.find('}', 1);
    // The text starts at index 1, hence close - 1 as the length; without a '}' the rest of the
    // text is taken.
    std::string part = text.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    if (part.size() > 1023) part.resize(1023);
    if (part.empty()) return items;
    // The added separator ends the last item too: "1,,2" becomes "1,,2," and yields "1", "" and
    // "2". "{}" has already returned no items.
    part += sep;
    size_t pos = 0;
    while (pos < part.size()) {
        size_t found = part.find(sep, pos);
        if (found == std::string::npos) break;
        items.push_back(part.substr(pos, found - pos));
        pos = found + sep.size();
    }
    return items;
}

std::vector<int> NoxUtils::SplitStringToInt(const std::string& text, const std::string& sep) {
    std::vector<int> out;
    for (const std::string& item : SplitString(text, sep))
        out.push_back(NoxCString::string2Int(item.c_str()));
    return out;
}

std::vector<float> NoxUtils::SplitStringToFloat(const std::string& text, const std::string& sep) {
    std::vector<float> out;
    for (const std::string& item : SplitString(text, sep))
        out.push_back(static_cast<float>(NoxCString::string2Double(item.c_str())));
    return out;
}

} // namespace nox

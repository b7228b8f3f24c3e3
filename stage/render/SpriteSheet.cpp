/*
 * Turns the bytes of a sprite-sheet plist into plain frame records without touching textures or
 * files. The document is parsed to a root dict, the metadata is checked, and then each key in the
 * frames dict is paired with the element after it and read by parseFrame, which builds on the
 * small number, brace and flag readers. Failure travels upwards as false plus a short reason, and
 * the frame's name is put in front of it. One bad frame rejects the whole sheet, so a caller does
 * not see a partial result.
 */
#include "stage/render/SpriteSheet.h"

#include "stage/core/PlistDict.h"

#include <tinyxml2.h>

#include <charconv>
#include <cmath>
#include <cstring>

namespace stage {

namespace {

using tinyxml2::XMLElement;

// Sizes and positions beyond this are damage, not art.
constexpr float LIMIT = 65536;

using plist::dictGet;
using plist::dictGetAny;
using plist::isNamed;

// Reads one number that must fill the whole range between begin and end, apart from spaces around
// it: "12px" fails because from_chars stops before the end. On failure *out is left alone.
bool parseNumber(const char* begin, const char* end, float* out) {
    while (begin < end && *begin == ' ')
        ++begin;
    while (end > begin && end[-1] == ' ')
        --end;
    // std::from_chars takes a minus sign but not a plus sign, so a plus is stepped over first.
    if (begin < end && *begin == '+') ++begin;
    if (begin == end) return false;
    double value = 0;
    const auto result = std::from_chars(begin, end, value);
    // from_chars also understands "nan" and "inf", which would slip through later comparisons or
    // spoil them, hence the finite test.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value) || std::fabs(value) > LIMIT)
        return false;
    *out = static_cast<float>(value);
    return true;
}

// "{{x,y},{w,h}}" or "{x,y}": exactly `count` numbers between braces and commas.
bool parseBraced(const XMLElement* e, float* out, int count) {
    // The braces are dropped and the rest is split at commas, so "{{2,4},{30,50}}" is read as
    // "2,4,30,50". Nesting is therefore not checked, just the number of values.
    if (!isNamed(e, "string") || !e->GetText()) return false;
    std::string text;
    for (const char* c = e->GetText(); *c; ++c)
        if (*c != '{' && *c != '}') text += *c;
    int n = 0;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const size_t stop = comma == std::string::npos ? text.size() : comma;
        // The count is tested before &out[n] is written, which keeps a text with too many numbers
        // from running past the caller's array. An empty piece, as in "1,,2", fails in
        // parseNumber.
        if (n == count || !parseNumber(text.data() + start, text.data() + stop, &out[n])) return false;
        ++n;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return n == count;
}

bool parseScalar(const XMLElement* e, float* out) {
    // An absent key arrives here as a null element, and GetText is reached only after isNamed has
    // accepted the element.
    if (!(isNamed(e, "real") || isNamed(e, "integer")) || !e->GetText()) return false;
    const char* text = e->GetText();
    return parseNumber(text, text + std::strlen(text), out);
}

// Absent means false.
bool parseBool(const XMLElement* e, bool* out) {
    if (!e) return (*out = false, true);
    if (isNamed(e, "true")) return (*out = true, true);
    if (isNamed(e, "false")) return (*out = false, true);
    return false;
}

// Reads either layout into the same three arrays, then checks and stores them in one place. The
// presence of a rect key picks the layout, not the format number in the metadata. *f may be partly
// filled when this returns false, so the caller must discard it.
bool parseFrame(const XMLElement* dict, SpriteSheetFrame* f, std::string* why) {
    if (!isNamed(dict, "dict")) return (*why = "frame is not a dict", false);
    float r[4] = {};
    float offset[2] = {};
    float source[2] = {};
    bool haveSource = false;
    if (const XMLElement* rect = dictGetAny(dict, "frame", "textureRect")) {
        if (!parseBraced(rect, r, 4)) return (*why = "bad frame rect", false);
        if (const XMLElement* o = dictGetAny(dict, "offset", "spriteOffset"); o && !parseBraced(o, offset, 2))
            return (*why = "bad offset", false);
        if (const XMLElement* s = dictGetAny(dict, "sourceSize", "spriteSourceSize")) {
            if (!parseBraced(s, source, 2)) return (*why = "bad source size", false);
            haveSource = true;
        }
        if (!parseBool(dictGetAny(dict, "rotated", "textureRotated"), &f->rotated))
            return (*why = "bad rotated flag", false);
    } else {
        // Format 0: loose numbers.
        static const char* const keys[] = {"x", "y", "width", "height"};
        for (int i = 0; i < 4; ++i)
            if (!parseScalar(dictGet(dict, keys[i]), &r[i])) return (*why = "frame without a rect", false);
        const XMLElement* ox = dictGet(dict, "offsetX");
        const XMLElement* oy = dictGet(dict, "offsetY");
        if ((ox && !parseScalar(ox, &offset[0])) || (oy && !parseScalar(oy, &offset[1])))
            return (*why = "bad offset", false);
        const XMLElement* ow = dictGet(dict, "originalWidth");
        const XMLElement* oh = dictGet(dict, "originalHeight");
        // The two original sizes come as a pair: with just one of them present, the other fails to
        // parse and the frame is refused.
        if (ow || oh) {
            if (!parseScalar(ow, &source[0]) || !parseScalar(oh, &source[1]))
                return (*why = "bad source size", false);
            haveSource = true;
        }
        f->rotated = false;
    }
    // The width and height must be above zero, while an origin of zero is fine. The far edges
    // cannot be checked until the texture's size is known.
    if (r[0] < 0 || r[1] < 0 || !(r[2] > 0) || !(r[3] > 0)) return (*why = "frame rect out of range", false);
    if (haveSource && (source[0] < 0 || source[1] < 0)) return (*why = "negative source size", false);
    f->rect = Rect(r[0], r[1], r[2], r[3]);
    f->offset = Vec2(offset[0], offset[1]);
    // A source size with a zero in it counts as not given: source {0,0} with a 30x50 rect yields
    // an original size of 30x50. No swap is needed for rotated frames, since the rect already
    // holds the unrotated size.
    f->originalSize =
        haveSource && source[0] > 0 && source[1] > 0 ? Size(source[0], source[1]) : Size(r[2], r[3]);
    return true;
}

std::string stringValue(const XMLElement* metadata, const char* key) {
    const XMLElement* e = metadata ? dictGet(metadata, key) : nullptr;
    return isNamed(e, "string") && e->GetText() ? std::string(e->GetText()) : std::string();
}

} // namespace

std::optional<SpriteSheet> parseSpriteSheet(const uint8_t* data, size_t size, std::string* error) {
    std::string ignored;
    // Callers may pass a null error; the reason then goes into a local string, so the code below
    // can write it without asking.
    std::string& why = error ? *error : ignored;
    // The elements used below belong to doc, so names are copied into the sheet as strings and no
    // element pointer leaves this function.
    tinyxml2::XMLDocument doc;
    const XMLElement* root = plist::parseRootDict(doc, data, size, why);
    if (!root) return std::nullopt;

    SpriteSheet sheet;
    const XMLElement* metadata = dictGet(root, "metadata");
    if (metadata && !isNamed(metadata, "dict")) return (why = "metadata is not a dict", std::nullopt);
    // The number is only checked to lie from 0 to 3 and is not kept. A sheet without it is
    // accepted.
    if (const XMLElement* format = metadata ? dictGet(metadata, "format") : nullptr) {
        int value = -1;
        if (!isNamed(format, "integer") || format->QueryIntText(&value) != tinyxml2::XML_SUCCESS ||
            value < 0 || value > 3)
            return (why = "unknown format", std::nullopt);
    }
    sheet.textureFileName = stringValue(metadata, "textureFileName");
    sheet.realTextureFileName = stringValue(metadata, "realTextureFileName");

    const XMLElement* frames = dictGet(root, "frames");
    if (!isNamed(frames, "dict")) return (why = "no frames", std::nullopt);
    for (const XMLElement* e = frames->FirstChildElement(); e; e = e->NextSiblingElement()) {
        // In a plist dict, keys and values are siblings in turn. The loop visits both and acts on
        // the keys, taking the value as the next sibling.
        if (!isNamed(e, "key")) continue;
        const char* name = e->GetText();
        if (!name || !*name) return (why = "frame without a name", std::nullopt);
        SpriteSheetFrame frame;
        frame.name = name;
        std::string reason;
        if (!parseFrame(e->NextSiblingElement(), &frame, &reason))
            return (why = frame.name + ": " + reason, std::nullopt);
        sheet.frames.push_back(frame);
        // Format 3 lists other names for the same picture.
        if (const XMLElement* aliases = dictGet(e->NextSiblingElement(), "aliases");
            isNamed(aliases, "array")) {
            for (const XMLElement* a = aliases->FirstChildElement("string"); a;
                 a = a->NextSiblingElement("string")) {
                if (!a->GetText() || !*a->GetText()) continue;
                // An alias is a full copy that differs in name only, so users of the sheet need
                // not know about aliases.
                SpriteSheetFrame alias = frame;
                alias.name = a->GetText();
                sheet.frames.push_back(alias);
            }
        }
    }
    if (sheet.frames.empty()) return (why = "no frames", std::nullopt);
    return sheet;
}

} // namespace stage

/*
 * Reads an animation plist into plain structs without touching any picture or cache.
 * parseAnimationList walks the sheets and the animations, parseEntry handles one animation, and
 * parseFrame, parseNumber and parseString check the single values. The first bad value ends the
 * whole parse with a reason, so a caller never gets half a list. Optional keys that are absent
 * leave the struct defaults in place.
 */
#include "stage/core/AnimationList.h"

#include "stage/core/PlistDict.h"

#include <tinyxml2.h>

#include <charconv>
#include <cmath>
#include <cstring>

namespace stage {

namespace {

using tinyxml2::XMLElement;

constexpr double MAX_DELAY = 3600;  // seconds per unit
constexpr double MAX_UNITS = 10000; // units of one frame
// Small enough for the cast of the loop count to unsigned.
constexpr double MAX_LOOPS = 1000000;
constexpr size_t MAX_FRAMES = 10000; // per animation

using plist::dictGet;
using plist::isNamed;

// <real> or <integer> holding one finite number in [low, high].
bool parseNumber(const XMLElement* e, double low, double high, double* out) {
    if (!(isNamed(e, "real") || isNamed(e, "integer")) || !e->GetText()) return false;
    const char* begin = e->GetText();
    const char* end = begin + std::strlen(begin);
    // Only spaces are trimmed; a tab or line break around the number makes it invalid.
    while (begin < end && *begin == ' ')
        ++begin;
    while (end > begin && end[-1] == ' ')
        --end;
    // from_chars does not accept a leading plus sign, so it is skipped here.
    if (begin < end && *begin == '+') ++begin;
    double value = 0;
    const auto result = std::from_chars(begin, end, value);
    // The number must use up the whole text, so "0.5s" fails because parsing stops at the s.
    // from_chars also reads "inf" and "nan", which the isfinite test refuses.
    if (begin == end || result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) return false;
    if (value < low || value > high) return false;
    *out = value;
    return true;
}

bool parseString(const XMLElement* e, std::string* out) {
    if (!isNamed(e, "string") || !e->GetText() || !*e->GetText()) return false;
    *out = e->GetText();
    return true;
}

// A frame is either a bare string, which keeps the default of one unit, or a dict with a
// spriteframe name and optional delayUnits.
bool parseFrame(const XMLElement* e, AnimationListFrame* f) {
    if (isNamed(e, "string")) return parseString(e, &f->name);
    if (!isNamed(e, "dict")) return false;
    if (!parseString(dictGet(e, "spriteframe"), &f->name)) return false;
    if (const XMLElement* units = dictGet(e, "delayUnits")) {
        double value = 0;
        // The range of parseNumber includes its lower bound, so zero units need a test of their
        // own.
        if (!parseNumber(units, 0, MAX_UNITS, &value) || value <= 0) return false;
        f->delayUnits = static_cast<float>(value);
    }
    return true;
}

bool parseEntry(const XMLElement* dict, AnimationListEntry* a, std::string* why) {
    // The comma expression stores the reason and then yields false; parseAnimationList uses the
    // same form with nullopt.
    if (!isNamed(dict, "dict")) return (*why = "animation " + a->name + " is not a dict", false);
    const XMLElement* frames = dictGet(dict, "frames");
    if (!isNamed(frames, "array")) return (*why = "animation " + a->name + " has no frames", false);
    for (const XMLElement* e = frames->FirstChildElement(); e; e = e->NextSiblingElement()) {
        // Tested before the push, so frame 10000 is accepted and frame 10001 fails the file.
        if (a->frames.size() == MAX_FRAMES)
            return (*why = "animation " + a->name + " has too many frames", false);
        AnimationListFrame f;
        if (!parseFrame(e, &f)) return (*why = "animation " + a->name + " has a bad frame", false);
        a->frames.push_back(std::move(f));
    }
    if (a->frames.empty()) return (*why = "animation " + a->name + " has no frames", false);
    double delay = 0;
    // A delay of 0 is accepted here, unlike delayUnits of 0.
    if (!parseNumber(dictGet(dict, "delayPerUnit"), 0, MAX_DELAY, &delay))
        return (*why = "animation " + a->name + " has no valid delayPerUnit", false);
    a->delayPerUnit = static_cast<float>(delay);
    if (const XMLElement* loops = dictGet(dict, "loops")) {
        double value = 0;
        // The count must be written as an integer element with a whole value: a real element
        // holding 2 fails, and so does an integer element holding 2.5.
        if (!isNamed(loops, "integer") || !parseNumber(loops, 1, MAX_LOOPS, &value) ||
            value != std::floor(value))
            return (*why = "animation " + a->name + " has bad loops", false);
        a->loops = static_cast<unsigned>(value);
    }
    if (const XMLElement* restore = dictGet(dict, "restoreOriginalFrame")) {
        if (isNamed(restore, "true"))
            a->restoreOriginalFrame = true;
        else if (!isNamed(restore, "false"))
            return (*why = "animation " + a->name + " has a bad restoreOriginalFrame", false);
    }
    return true;
}

} // namespace

std::optional<AnimationList> parseAnimationList(const uint8_t* data, size_t size, std::string* error) {
    std::string ignored;
    std::string& why = error ? *error : ignored;
    // The document owns every element reached below, so it must live until the parse ends. The
    // list copies its strings and does not depend on it.
    tinyxml2::XMLDocument doc;
    const XMLElement* root = plist::parseRootDict(doc, data, size, why);
    if (!root) return std::nullopt;

    AnimationList list;
    if (const XMLElement* properties = dictGet(root, "properties")) {
        if (!isNamed(properties, "dict")) return (why = "properties is not a dict", std::nullopt);
        if (const XMLElement* sheets = dictGet(properties, "spritesheets")) {
            if (!isNamed(sheets, "array")) return (why = "spritesheets is not an array", std::nullopt);
            for (const XMLElement* e = sheets->FirstChildElement(); e; e = e->NextSiblingElement()) {
                std::string name;
                if (!parseString(e, &name)) return (why = "bad sprite sheet name", std::nullopt);
                list.spriteSheets.push_back(std::move(name));
            }
        }
    }
    const XMLElement* animations = dictGet(root, "animations");
    if (!isNamed(animations, "dict")) return (why = "no animations", std::nullopt);
    // Keys and values are siblings, so each round takes two elements: the key here, then its value
    // through the second advance in the body. Key, dict, key, dict gives two entries, kept in file
    // order.
    for (const XMLElement* e = animations->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (!isNamed(e, "key")) return (why = "animations holds a value without a key", std::nullopt);
        AnimationListEntry entry;
        if (!e->GetText() || !*e->GetText()) return (why = "animation without a name", std::nullopt);
        entry.name = e->GetText();
        e = e->NextSiblingElement();
        if (!parseEntry(e, &entry, &why)) return std::nullopt;
        list.animations.push_back(std::move(entry));
    }
    return list;
}

} // namespace stage

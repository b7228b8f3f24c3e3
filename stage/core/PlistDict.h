#pragma once

#include <tinyxml2.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace stage::plist {

// Whether `e` is an element of that name (false for null).
bool isNamed(const tinyxml2::XMLElement* e, const char* name);

// The top-level <dict> of a <plist> document: the plist's first child, when it is a dict; else
// null.
const tinyxml2::XMLElement* rootDict(const tinyxml2::XMLDocument& doc);

// Parses a whole plist file into `doc`: its top-level dict, or null with the reason in `why`
// ("empty file", "not XML", "not a plist dict").
const tinyxml2::XMLElement* parseRootDict(tinyxml2::XMLDocument& doc, const uint8_t* data, size_t size,
                                          std::string& why);

// The value element after <key>name</key> in a dict, or null.
const tinyxml2::XMLElement* dictGet(const tinyxml2::XMLElement* dict, const char* key);

// The first of two spellings of a key that the dict holds, or null.
const tinyxml2::XMLElement* dictGetAny(const tinyxml2::XMLElement* dict, const char* a, const char* b);

// Calls visit(key text, value element) for every <key> of the dict in order (an empty key's text
// is ""); stops and answers false at a key without a value, or when visit answers false.
template <typename Visit> bool forEachEntry(const tinyxml2::XMLElement* dict, Visit visit) {
    for (const tinyxml2::XMLElement* e = dict ? dict->FirstChildElement() : nullptr; e;
         e = e->NextSiblingElement()) {
        if (!isNamed(e, "key")) continue;
        const tinyxml2::XMLElement* value = e->NextSiblingElement();
        if (!value) return false;
        if (!visit(e->GetText() ? e->GetText() : "", value)) return false;
        e = value;
    }
    return true;
}

} // namespace stage::plist

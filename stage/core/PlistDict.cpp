/*
 * Parses an XML plist with tinyxml2 and looks up values in its dicts, where each value is the
 * sibling element right after its key. Returned elements belong to the document, so they are valid
 * only while it lives and is not parsed again.
 */
#include "stage/core/PlistDict.h"

#include <cstring>

namespace stage::plist {

using tinyxml2::XMLElement;

bool isNamed(const XMLElement* e, const char* name) {
    return e && std::strcmp(e->Name(), name) == 0;
}

const XMLElement* rootDict(const tinyxml2::XMLDocument& doc) {
    const XMLElement* plist = doc.RootElement();
    const XMLElement* root = isNamed(plist, "plist") ? plist->FirstChildElement() : nullptr;
    return isNamed(root, "dict") ? root : nullptr;
}

const XMLElement* parseRootDict(tinyxml2::XMLDocument& doc, const uint8_t* data, size_t size,
                                std::string& why) {
    if (!data || size == 0) return (why = "empty file", nullptr);
    if (doc.Parse(reinterpret_cast<const char*>(data), size) != tinyxml2::XML_SUCCESS)
        return (why = "not XML", nullptr);
    const XMLElement* root = rootDict(doc);
    if (!root) why = "not a plist dict";
    return root;
}

const XMLElement* dictGet(const XMLElement* dict, const char* key) {
    // Only direct children are looked at, so keys of nested dicts do not match, and with duplicate
    // keys the first wins.
    for (const XMLElement* e = dict ? dict->FirstChildElement() : nullptr; e; e = e->NextSiblingElement()) {
        if (!isNamed(e, "key")) continue;
        const char* text = e->GetText();
        // An empty key has null text and matches nothing, not even "".
        if (text && std::strcmp(text, key) == 0) return e->NextSiblingElement();
    }
    return nullptr;
}

const XMLElement* dictGetAny(const XMLElement* dict, const char* a, const char* b) {
    const XMLElement* e = dictGet(dict, a);
    return e ? e : dictGet(dict, b);
}

} // namespace stage::plist

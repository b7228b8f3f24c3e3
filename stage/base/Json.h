#pragma once

// RapidJSON, included through here only. Debian's RapidJSON offsets a null stack pointer on the
// first push (harmless, but UndefinedBehaviorSanitizer stops on it), so its functions are built
// without that one check.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wignored-attributes"
#pragma clang attribute push(__attribute__((no_sanitize("pointer-overflow"))), apply_to = function)
#endif
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#if defined(__clang__)
#pragma clang attribute pop
#pragma clang diagnostic pop
#endif

#include <cstddef>
#include <string>

namespace stage {

// Deeper arrays and objects than this are refused: RapidJSON parses, copies and frees a document
// recursively, so a file of a few hundred kilobytes of brackets would overflow the stack.
constexpr int kMaxJsonDepth = 64;

// The one way content JSON is read. Parses `size` bytes into `doc`; on failure leaves `doc` null
// and says why in `error` ("<reason> at <offset>").
bool parseJson(rapidjson::Document& doc, const char* data, size_t size, std::string& error);
inline bool parseJson(rapidjson::Document& doc, const std::string& text, std::string& error) {
    return parseJson(doc, text.data(), text.size(), error);
}

} // namespace stage

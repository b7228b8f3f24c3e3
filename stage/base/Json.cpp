#include "stage/base/Json.h"

namespace stage {

namespace {

// Offset of the first bracket that opens level kMaxJsonDepth + 1, or size when there is none.
// Brackets inside strings do not count; what is not JSON at all is left to the parser.
size_t tooDeepAt(const char* data, size_t size) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < size; ++i) {
        const char c = data[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return size;
}

} // namespace

bool parseJson(rapidjson::Document& doc, const char* data, size_t size, std::string& error) {
    const size_t deep = tooDeepAt(data, size);
    if (deep < size) {
        doc.SetNull();
        error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels at " + std::to_string(deep);
        return false;
    }
    doc.Parse(data, size);
    if (doc.HasParseError()) {
        error = std::string(rapidjson::GetParseError_En(doc.GetParseError())) + " at " +
                std::to_string(doc.GetErrorOffset());
        doc.SetNull();
        return false;
    }
    return true;
}

} // namespace stage

/*
 * Reads typed members out of a JSON object, each reader following the same path: look the key up,
 * take the default if it is absent, check the type and range, then store. A failed check leaves
 * the output untouched and goes through fail(), which records the message and returns false for
 * the caller to pass on. The obj argument must be a JSON object, since RapidJSON's FindMember
 * requires one.
 */
#include "stage/base/JsonFields.h"

#include <cmath>

namespace stage {

bool JsonFields::fail(std::string message) {
    // Later failures don't overwrite the first, which is nearest the cause.
    if (error_.empty()) error_ = std::move(message);
    return false;
}

bool JsonFields::number(const rapidjson::Value& obj, const char* key, float def, float& out,
                        const std::string& where) {
    const auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) {
        out = def;
        return true;
    }
    if (!it->value.IsNumber()) return fail(where + ": " + key + " is not a number");
    const double v = it->value.GetDouble();
    // Checked as a double, before narrowing, so that the limit applies to the value as parsed.
    if (!std::isfinite(v) || std::fabs(v) > maxMagnitude_)
        return fail(where + ": " + key + " is out of range");
    out = static_cast<float>(v);
    return true;
}

bool JsonFields::integer(const rapidjson::Value& obj, const char* key, int def, int lo, int hi, int& out,
                         const std::string& where) {
    const auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) {
        out = def;
        return true;
    }
    // IsInt() accepts only integers that fit an int, so 3.0 and 5000000000 are both refused here.
    if (!it->value.IsInt()) return fail(where + ": " + key + " is not an integer");
    const int v = it->value.GetInt();
    if (v < lo || v > hi) return fail(where + ": " + key + " out of range");
    out = v;
    return true;
}

bool JsonFields::flag(const rapidjson::Value& obj, const char* key, bool def, bool& out,
                      const std::string& where) {
    const auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) {
        out = def;
        return true;
    }
    if (!it->value.IsBool()) return fail(where + ": " + key + " is not true or false");
    out = it->value.GetBool();
    return true;
}

bool JsonFields::text(const rapidjson::Value& obj, const char* key, const std::string& def, std::string& out,
                      const std::string& where) {
    const auto it = obj.FindMember(key);
    if (it == obj.MemberEnd() || it->value.IsNull()) {
        out = def;
        return true;
    }
    if (!it->value.IsString()) return fail(where + ": " + key + " is not a string");
    // Copying by length keeps any zero character inside the string, where a plain C string copy
    // would stop.
    out.assign(it->value.GetString(), it->value.GetStringLength());
    return true;
}

} // namespace stage

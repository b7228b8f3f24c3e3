#pragma once

#include "stage/base/Json.h"

#include <climits>
#include <string>

namespace stage {

// Strict reading of the members of a content JSON object, for readers that refuse a damaged file
// as a whole (skeletons, armatures): a missing member takes its default; a member of the wrong
// type or out of range fails, and the first reason is kept for the reader's one log line.
class JsonFields {
  public:
    // Numbers beyond +-maxMagnitude are refused: no content of ours has them, and later float
    // maths would overflow.
    explicit JsonFields(double maxMagnitude) : maxMagnitude_(maxMagnitude) {}

    const std::string& error() const { return error_; }

  protected:
    // Always false, so that `return fail(...)` ends the read.
    bool fail(std::string message);
    bool number(const rapidjson::Value& obj, const char* key, float def, float& out,
                const std::string& where);
    bool integer(const rapidjson::Value& obj, const char* key, int def, int& out, const std::string& where) {
        return integer(obj, key, def, INT_MIN, INT_MAX, out, where);
    }
    bool integer(const rapidjson::Value& obj, const char* key, int def, int lo, int hi, int& out,
                 const std::string& where);
    bool flag(const rapidjson::Value& obj, const char* key, bool def, bool& out, const std::string& where);
    // A null member counts as missing.
    bool text(const rapidjson::Value& obj, const char* key, const std::string& def, std::string& out,
              const std::string& where);
    double maxMagnitude() const { return maxMagnitude_; }

  private:
    double maxMagnitude_;
    std::string error_;
};

} // namespace stage

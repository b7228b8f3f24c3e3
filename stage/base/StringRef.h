#pragma once

#include "stage/base/Ref.h"

#include <string>
#include <utility>

namespace stage {

// A reference-counted string, for texts that must outlive the call that made them (an
// autoreleased one stays valid until the end of the frame).
class StringRef : public Ref {
  public:
    static StringRef* create(std::string text) {
        auto* s = new StringRef(std::move(text));
        s->autorelease();
        return s;
    }
    const std::string& str() const { return text_; }
    const char* getCString() const { return text_.c_str(); }

  private:
    explicit StringRef(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

} // namespace stage

namespace stage {

// A reference-counted integer: the payload of notifications that carry a number.
class IntRef : public Ref {
  public:
    static IntRef* create(int value) {
        auto* v = new IntRef(value);
        v->autorelease();
        return v;
    }
    int value() const { return value_; }

  private:
    explicit IntRef(int value) : value_(value) {}
    int value_;
};

} // namespace stage

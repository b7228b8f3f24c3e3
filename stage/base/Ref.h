#pragma once

#include <cstdint>

namespace stage {

// Intrusive reference count. A new object starts with one reference owned by whoever called `new`;
// `autorelease` hands that reference to the pool, which drops it at the end of the frame.
class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return refCount_; }

  protected:
    Ref() = default;

  private:
    unsigned refCount_ = 1;
};

// Objects handed to `autorelease` since the last drain. The director drains it once per frame.
class AutoreleasePool {
  public:
    static void add(Ref* object);
    static void drain();
    static bool contains(const Ref* object);
};

} // namespace stage

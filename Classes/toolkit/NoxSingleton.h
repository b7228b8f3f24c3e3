#pragma once

#include "stage/base/Ref.h"

#include <type_traits>
#include <utility>

namespace nox {

// Common base of the toolkit's singletons, so that a manager can hold and release them alike.
class SingletonBase {
  public:
    virtual ~SingletonBase() = default;
};

// Lazily created process-wide instance. A reference-counted singleton is let go with release(),
// any other with delete.
template <typename T> class Singleton : public SingletonBase {
  public:
    static T* instance() {
        if (!instance_) instance_ = new T();
        return instance_;
    }
    static T* getInstance() { return instance(); }
    static bool hasInstance() { return instance_ != nullptr; }
    static void destroyInstance() {
        T* old = std::exchange(instance_, nullptr);
        if (!old) return;
        if constexpr (std::is_base_of_v<stage::Ref, T>)
            old->release();
        else
            delete old;
    }

  protected:
    Singleton() = default;

  private:
    static inline T* instance_ = nullptr;
};

} // namespace nox

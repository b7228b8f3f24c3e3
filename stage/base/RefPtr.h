/*
 * Ties a reference count to scope: copies add a reference, moves hand theirs over, and destruction
 * gives it up through reset().
 */
#pragma once

#include <cstddef>
#include <utility>

namespace stage {

// Owning smart pointer over a `Ref`: retains on copy-in, releases when reset or destroyed.
template <typename T> class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Adds a reference of its own and leaves the creator's in place: wrapping a fresh object makes
    // the count 2, so the creator must still release or autorelease.
    RefPtr(T* object) : ptr_(object) {
        if (ptr_) ptr_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.ptr_) {}
    RefPtr(RefPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& other) {
        // Retaining first keeps the object alive when both sides hold its last reference, as in
        // self-assignment.
        if (other.ptr_) other.ptr_->retain();
        reset();
        ptr_ = other.ptr_;
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            reset();
            ptr_ = std::exchange(other.ptr_, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object) { return *this = RefPtr(object); }

    void reset() {
        // The member is cleared before release(), so a destructor that reaches back here finds
        // null and can't release twice.
        if (ptr_) std::exchange(ptr_, nullptr)->release();
    }
    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    bool operator==(const RefPtr& other) const { return ptr_ == other.ptr_; }
    bool operator==(const T* other) const { return ptr_ == other; }

  private:
    T* ptr_ = nullptr;
};

} // namespace stage

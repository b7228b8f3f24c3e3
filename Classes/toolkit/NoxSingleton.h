#pragma once

namespace nox {

// Base of every lazily created manager: released through a virtual call at teardown.
class SingletonBase {
public:
    virtual ~SingletonBase() = default;
    virtual void release() { delete this; }
};

// Created with new on first instance(), kept for the whole process unless destroyed explicitly.
template <typename T> class Singleton : public SingletonBase {
public:
    static T* instance() {
        if (!instance_) instance_ = new T();
        return instance_;
    }
    static T* getInstance() { return instance(); }
    static bool hasInstance() { return instance_ != nullptr; }
    static void destroyInstance() {
        if (T* p = instance_) {
            instance_ = nullptr;
            p->release();
        }
    }

protected:
    Singleton() = default;

private:
    static inline T* instance_ = nullptr;
};

} // namespace nox

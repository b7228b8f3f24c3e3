#include "stage/base/Ref.h"

#include "stage/core/Log.h"

#include <algorithm>
#include <vector>

namespace stage {

namespace {
std::vector<Ref*>& pendingObjects() {
    static std::vector<Ref*> objects;
    return objects;
}
} // namespace

Ref::~Ref() = default;

void Ref::retain() {
    ++refCount_;
}

void Ref::release() {
    STAGE_ASSERT(refCount_ > 0);
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

void AutoreleasePool::add(Ref* object) {
    pendingObjects().push_back(object);
}

void AutoreleasePool::drain() {
    // Releasing may autorelease further objects (a destructor building a new scene, say); those
    // belong to the next frame, so swap the list out first.
    std::vector<Ref*> objects;
    objects.swap(pendingObjects());
    for (Ref* object : objects)
        object->release();
}

bool AutoreleasePool::contains(const Ref* object) {
    const auto& objects = pendingObjects();
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

} // namespace stage

/*
 * Checks reference counting by counting destructor calls, and that an inverted transform undoes
 * the original.
 */
#include "stage/base/Ref.h"
#include "stage/base/Geometry.h"
#include "stage/base/RefPtr.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// The counter lives outside the object, so it can be read after the object is gone.
struct Probe : stage::Ref {
    explicit Probe(int* deaths) : deaths_(deaths) {}
    ~Probe() override { ++*deaths_; }
    int* deaths_;
};

TEST(Ref, AutoreleasedObjectDiesAtDrainUnlessRetained) {
    int deaths = 0;
    auto* kept = new Probe(&deaths);
    kept->autorelease();
    kept->retain();
    (new Probe(&deaths))->autorelease();
    // kept has two references here, one from new and one from retain(); the drain takes one away.
    stage::AutoreleasePool::drain();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

TEST(Ref, RefPtrSharesAndReleasesOwnership) {
    int deaths = 0;
    auto* raw = new Probe(&deaths);
    {
        stage::RefPtr<Probe> a(raw);
        raw->release(); // the RefPtr now holds the only reference
        stage::RefPtr<Probe> b = a;
        EXPECT_EQ(raw->getReferenceCount(), 2u);
        // Moving hands b's reference to c, so the count stays at 2.
        stage::RefPtr<Probe> c = std::move(b);
        EXPECT_FALSE(b);
        EXPECT_EQ(raw->getReferenceCount(), 2u);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(Geometry, AffineInverseUndoesTransform) {
    stage::AffineTransform t{0.5f, 0.8f, -1.2f, 2.0f, 10, -4};
    const stage::Vec2 p{3, 7};
    const stage::Vec2 back = t.inverse().apply(t.apply(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
}

} // namespace

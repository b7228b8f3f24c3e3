#pragma once

#include "stage/base/Ref.h"
#include "stage/base/RefPtr.h"
#include "stage/skeleton/Skeleton.h"
#include "stage/skeleton/SkeletonData.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

// Drains the autorelease pool after each test, as the director would after a frame.
class SkeletonTest : public ::testing::Test {
  protected:
    void TearDown() override { stage::AutoreleasePool::drain(); }
};

inline std::string skeletonFixture(const std::string& name) {
    return testsupport::fixturesDir() + "/skeleton/" + name;
}

// The hand-written figure: root, an arm turned 90 degrees at (10, 0) and a hand 20 along the arm.
inline stage::RefPtr<stage::SkeletonData> loadFigure(float scale = 1) {
    return stage::RefPtr<stage::SkeletonData>(
        stage::SkeletonData::create(skeletonFixture("figure.json"), skeletonFixture("figure.atlas"), scale));
}

inline void expectNear(stage::Vec2 actual, stage::Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

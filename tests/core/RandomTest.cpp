/*
 * Checks the project's random functions: the 48-bit generator against the C library's, and the
 * engine for repeatable draws and kept ranges.
 */
#include "stage/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <set>

namespace {

TEST(Random48, SequencesEqualTheCLibrarys) {
    for (long seed : {0L, 1L, 12345L, -1L, 1767225600L, 0x1234567890L, LONG_MIN}) {
        SCOPED_TRACE(seed);
        stage::srand48(seed);
        ::srand48(seed);
        for (int i = 0; i < 1000; ++i) {
            // Real and integer draws alternate, since in the C library both advance one state; a
            // slip in either would upset the draws after it.
            ASSERT_EQ(stage::drand48(), ::drand48()) << "draw " << i;
            ASSERT_EQ(stage::lrand48(), ::lrand48()) << "draw " << i;
        }
    }
}

TEST(RandomEngine, SeedRepeatsTheDraws) {
    stage::seedEngine(42);
    std::vector<uint32_t> first;
    for (int i = 0; i < 8; ++i)
        first.push_back(stage::randomU32());
    stage::seedEngine(42);
    for (uint32_t value : first)
        EXPECT_EQ(stage::randomU32(), value);
}

TEST(RandomEngine, DrawsStayInTheirRanges) {
    stage::seedEngine(7);
    // The faces drawn so far; a missing 1 or 6 would leave fewer than six.
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        float unit = stage::rand_0_1();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LT(unit, 1.0f);
        int die = stage::random(1, 6);
        ASSERT_GE(die, 1);
        ASSERT_LE(die, 6);
        seen.insert(die);
        // The bounds may come in either order: 3 and -2 give values from -2 to 3.
        int reversed = stage::random(3, -2);
        ASSERT_GE(reversed, -2);
        ASSERT_LE(reversed, 3);
    }
    EXPECT_EQ(seen.size(), 6u); // both ends are reachable
    EXPECT_EQ(stage::random(5, 5), 5);
    stage::random(INT_MIN, INT_MAX); // the whole range does not overflow
}

} // namespace

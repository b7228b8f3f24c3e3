/*
 * Checks the find-the-cat rules as plain functions, with no scene or engine running. Randomness
 * enters through a Draw callable, so a seeded generator or a constant makes each round repeatable.
 * A Shell comes from startRound, then drawSwap proposes two places and applySwap changes the
 * Shell, so the cat's place must be read before each swap is applied.
 */
#include "minigames/FindCatRules.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

using namespace findcat;

namespace {

// The shared pointer keeps the engine alive inside the returned callable, and copies of it go on
// with one sequence. Shifting right by one keeps the 32-bit output within the non-negative range
// of int.
Draw seeded(unsigned seed) {
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine] { return static_cast<int>((*engine)() >> 1); };
}

TEST(FindCatRules, RoundsTableAndItsLastRowBeyondThirty) {
    const RoundRow& first = roundRow(1);
    EXPECT_EQ(first.boxes, 2);
    EXPECT_EQ(first.swaps, 1);
    EXPECT_FLOAT_EQ(first.swapTime, 0.75f);
    for (int round = 1; round <= LEVEL_DATA_COUNT; ++round)
        EXPECT_EQ(roundRow(round).round, round);
    for (int round : {31, 45, 1000}) {
        const RoundRow& r = roundRow(round);
        EXPECT_EQ(r.boxes, 4);
        EXPECT_EQ(r.swaps, 8);
        EXPECT_FLOAT_EQ(r.swapTime, 0.3f);
        EXPECT_EQ(r.coins, 5);
    }
    EXPECT_EQ(roundRow(15).boxes, 3);
    EXPECT_EQ(roundRow(16).boxes, 4);
    EXPECT_FLOAT_EQ(placesFor(roundRow(16).boxes, {640, 960}).scale, 0.8f);
    EXPECT_FLOAT_EQ(placesFor(3, {640, 960}).point[2].y, 576);
    // Ten right picks in a row pass: 18 coins after nine rounds, 21 after ten.
    int coins = 0;
    for (int round = 1; round <= 10; ++round) {
        coins += roundRow(round).coins;
        if (round == 9) EXPECT_EQ(coins, 18);
    }
    EXPECT_EQ(coins, 21);
    EXPECT_GE(coins, PASS_SCORE);
}

TEST(FindCatRules, FirstSwapOfARoundMovesTheCatAndSwapsKeepOneBoxAPlace) {
    auto draw = seeded(11);
    for (int round = 1; round <= 40; ++round) {
        const RoundRow& row = roundRow(round);
        Shell shell = startRound(row.boxes, draw);
        for (int n = 0; n < row.swaps; ++n) {
            const int before = shell.catPlace();
            // The third argument marks the round's first swap, which has to involve the cat's
            // place; later swaps may leave the cat where it is.
            const Swap swap = drawSwap(row.boxes, before, n == 0, draw);
            ASSERT_NE(swap.a, swap.b);
            ASSERT_LT(swap.b, row.boxes);
            ASSERT_TRUE(applySwap(shell, swap));
            if (n == 0) EXPECT_NE(shell.catPlace(), before) << round;
            // With as many places as boxes, two boxes on one place would leave another place
            // empty, and boxAt would show it.
            for (int place = 0; place < row.boxes; ++place)
                EXPECT_GE(shell.boxAt(place), 0);
        }
    }
    // Zero draws give a fixed two-box round on places 0 and 1. Place 3 holds no box, so the swap
    // is refused and the targets stay untouched.
    Shell two = startRound(2, [] { return 0; });
    EXPECT_FALSE(applySwap(two, Swap{0, 3}));
    EXPECT_EQ(two.target, (std::vector<int>{0, 1}));
}

} // namespace

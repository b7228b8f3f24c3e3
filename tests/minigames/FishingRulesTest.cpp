/*
 * Checks the arithmetic behind the fishing game without a scene: reeling time, wave size, the
 * clock, spawn heights, the shares of the sorts and the time text. Most tests run small tables of
 * inputs and results. The spawn test instead chains 2000 draws, handing each fish's height to the
 * next call, because the rule concerns two fish in a row.
 */
#include "minigames/FishingRules.h"
#include "minigames/Fish.h"
#include "minigames/MiniGTools.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(FishingRules, ReelingTakesFiveSecondsPerSevenHundredTimesTheWeight) {
    // Only the line beyond its resting length of 100 takes time: (800 - 100) / 700 * 5 = 5 s, and
    // 450 gives 2.5 s, both multiplied by the weight. At 100 or shorter the result is 0, not
    // negative.
    struct Case {
        float length, weight, seconds;
    } cases[] = {
        {800, 1, 5.0f}, {450, 1, 2.5f}, {450, 2, 5.0f}, {800, 2, 10.0f}, {100, 1, 0}, {80, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(fishing::reelSeconds(c.length, c.weight), c.seconds) << c.length << " x" << c.weight;
}

TEST(FishingRules, EveryThirdWaveBringsTwoOrThreeFish) {
    for (int wave = 0; wave < 13; ++wave) {
        // Wave 0 is divisible by three too, so it has to be excluded by hand. For waves 3, 6, 9
        // and 12 the draw decides: 4 gives two fish, 7 gives three.
        const bool big = wave > 0 && wave % 3 == 0;
        EXPECT_EQ(fishing::waveFishCount(wave, 4), big ? 2 : 1) << wave;
        EXPECT_EQ(fishing::waveFishCount(wave, 7), big ? 3 : 1) << wave;
    }
}

TEST(FishingRules, TheClockStaysBetweenZeroAndTwoMinutes) {
    struct Case {
        // Sums outside the range are held at its ends: 115 + 10 gives 120, and 4 - 5 gives 0.
        int remaining, delta, after;
    } cases[] = {{50, 5, 55}, {115, 10, 120}, {120, 5, 120}, {30, -10, 20}, {4, -5, 0}, {0, -10, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(fishing::clockAfter(c.remaining, c.delta), c.after);
}

TEST(FishingRules, TwoFishSpawnedOneAfterTheOtherNeverOverlapInHeight) {
    std::mt19937 engine(11);
    auto draw = [&engine] { return static_cast<long>(engine() >> 1); };
    const int heights[] = {58, 60, 66, 70, 74, 80, 84, 92, 100};
    // Zeros stand for no earlier fish. The height y is the fish's middle, so a fish 100 high has
    // to lie between 150 and 580 to stay within 100 to 630.
    int last = 0, lastHalf = 0;
    for (int i = 0; i < 2000; ++i) {
        const int h = heights[engine() % 9];
        const int y = fishing::spawnHeight(h, last, lastHalf, draw);
        EXPECT_TRUE(fishing::clearsLastSpawn(y, h, last, lastHalf)) << i;
        EXPECT_GE(y - h / 2, 100);
        EXPECT_LE(y + h / 2, 630);
        last = y;
        lastHalf = h / 2;
    }
}

TEST(FishingRules, TheDrawPicksTheSortsByTheirShares) {
    int counts[_fishDataCounts] = {};
    // Each value from 0 to 99 is drawn exactly once, so the counts are percentages and the shares
    // below add up to 100.
    for (int r = 0; r < 100; ++r)
        ++counts[fishForDraw(r)];
    const int shares[_fishDataCounts] = {10, 20, 10, 10, 5, 15, 10, 15, 5};
    for (int id = 0; id < _fishDataCounts; ++id)
        EXPECT_EQ(counts[id], shares[id]) << id;
}

TEST(MiniTools, TimeReadsMinutesAndTwoDigitSeconds) {
    // Whole hours are dropped: 3661 seconds read as 1:01, like 61 seconds.
    struct Case {
        int seconds;
        const char* text;
    } cases[] = {{120, "2:00"}, {65, "1:05"}, {59, "0:59"}, {0, "0:00"}, {3600 + 61, "1:01"}};
    for (const Case& c : cases)
        EXPECT_EQ(MiniGTools::intToTime(c.seconds), c.text);
}

} // namespace

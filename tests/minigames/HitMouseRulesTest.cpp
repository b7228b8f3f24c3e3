#include "minigames/HitMouseRules.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <set>

using namespace hitmouse;

namespace {

// Draws from a fixed list (then zeros), to follow the rules draw by draw.
struct Scripted {
    std::deque<int> values;
    int used = 0;
    Draw draw() {
        return [this] {
            ++used;
            if (values.empty()) return 0;
            const int v = values.front();
            values.pop_front();
            return v;
        };
    }
};

Draw seeded(unsigned seed) {
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine] { return static_cast<int>((*engine)() >> 1); };
}

TEST(HitMouseRules, LanesSplitTheBoardAndTapsOutsideStrikeNothing) {
    const Lanes l = layoutLanes(320, 600); // board from 20 to 620
    EXPECT_FLOAT_EQ(l.width, 150);
    EXPECT_FLOAT_EQ(l.border[0], 20);
    EXPECT_FLOAT_EQ(l.border[4], 620);
    EXPECT_FLOAT_EQ(l.centre[3], 545);
    EXPECT_EQ(l.strike[2], stage::Rect(320, 540, 150, 100));
    const struct {
        float x;
        int lane;
    } taps[] = {{19.9f, -1}, {20, 0}, {169.9f, 0}, {170, 1}, {320, 2}, {470, 3}, {620, 3}, {620.1f, -1}};
    for (const auto& t : taps)
        EXPECT_EQ(laneAt(l, t.x), t.lane) << t.x;
}

TEST(HitMouseRules, FirstFourWavesBringOnePlainMouseEach) {
    for (int counter = 0; counter < 4; ++counter) {
        Scripted s{{3, 3, 3}};
        const auto wave = planWave(counter, 700, s.draw());
        ASSERT_EQ(wave.size(), 1u);
        EXPECT_EQ(wave[0].kind, 0);
        EXPECT_EQ(wave[0].lane, 3);
        EXPECT_EQ(s.used, 1); // only the lane is drawn
    }
}

TEST(HitMouseRules, TwoMiceOnlyOnMultiplesOfFourAndNeverInOneLane) {
    // Wave 8 with an odd count draw: two mice; the second lane draw repeats the first and is drawn again.
    Scripted s{{1, 10, 2, 85, 2, 2, 0, 40}};
    const auto wave = planWave(8, 700, s.draw());
    ASSERT_EQ(wave.size(), 2u);
    EXPECT_EQ(wave[0].kind, 0);
    EXPECT_EQ(wave[0].lane, 2);
    EXPECT_EQ(wave[1].kind, 2);
    EXPECT_EQ(wave[1].lane, 0);
    EXPECT_FLOAT_EQ(wave[1].delay, 0.6f);
    Scripted even{{2, 10, 1}};
    EXPECT_EQ(planWave(8, 700, even.draw()).size(), 1u);

    auto draw = seeded(5);
    int pairs = 0;
    for (int counter = 4; counter < 400; ++counter) {
        const auto w = planWave(counter, 700, draw);
        if (counter % 4 != 0) ASSERT_EQ(w.size(), 1u) << counter;
        if (w.size() == 2) {
            ++pairs;
            EXPECT_NE(w[0].lane, w[1].lane);
        }
    }
    EXPECT_GT(pairs, 20);
}

TEST(HitMouseRules, KindsByDrawAndSidestepsStayOnTheField) {
    const struct { int r, kind; } kinds[] = {{0, 0}, {49, 0}, {50, 1}, {79, 1}, {80, 2}, {99, 2}};
    for (const auto& k : kinds) {
        Scripted s{{k.r, 1, 0, 0}};
        EXPECT_EQ(planWave(5, 700, s.draw())[0].kind, k.kind) << k.r;
    }
    // A kind-1 mouse in lane 0 steps right and in lane 3 left, whatever the side draw says.
    for (int sideDraw : {0, 1}) {
        Scripted left{{60, 0, 10, sideDraw}};
        const WaveMouse m0 = planWave(5, 700, left.draw())[0];
        EXPECT_EQ(m0.side, 1);
        EXPECT_FLOAT_EQ(m0.sideY, 360);
        Scripted right{{60, 3, 10, sideDraw}};
        EXPECT_EQ(planWave(5, 700, right.draw())[0].side, -1);
    }
    // Its run: up y1, one lane across, up the rest; 3 s of climbing in all.
    WaveMouse m{1, 1, 0, 300, 1};
    const auto legs = runLegs(m, 700, 150);
    ASSERT_EQ(legs.size(), 3u);
    EXPECT_FLOAT_EQ(legs[0].dy + legs[2].dy, 850);
    EXPECT_FLOAT_EQ(legs[1].dx, 150);
    EXPECT_FLOAT_EQ(legs[0].seconds + legs[2].seconds, 3);
    EXPECT_FLOAT_EQ(runLegs(WaveMouse{2, 0}, 700, 150)[0].seconds, 1.5f);
}

TEST(HitMouseRules, EscapesCostTheirSecondsButNeverGoBelowZero) {
    EXPECT_EQ(timeAfterEscape(30, 2), 20);
    EXPECT_EQ(timeAfterEscape(30, 1), 25);
    EXPECT_EQ(timeAfterEscape(30, 0), 28);
    EXPECT_EQ(timeAfterEscape(7, 2), 0);
    EXPECT_EQ(KINDS[2].coins, 3);
    EXPECT_EQ(mouseCollisionRect({100, 600}, {80, 100}), stage::Rect(80, 570, 40, 50));
}

} // namespace

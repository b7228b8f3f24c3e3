#pragma once

#include "stage/base/Geometry.h"

#include <array>
#include <functional>
#include <vector>

// The rules of hit the mouse as plain data and functions: the mouse kinds, the lanes, the waves
// and the clock. The scene draws its random numbers through a `Draw` so tests can feed them.
namespace hitmouse {

// Non-negative random integers, one per call, in the order the rules ask for them.
using Draw = std::function<int()>;

constexpr int GAME_INDEX = 0;
constexpr int PASS_SCORE = 40;
constexpr int GAME_SECONDS = 120;
constexpr int LANES = 4;
constexpr float WAVE_INTERVAL = 4.0f;
// The strike band, the same in every lane (design units).
constexpr float STRIKE_BOTTOM = 540, STRIKE_HEIGHT = 100;
// Mice start below the field and climb it and this much more.
constexpr float START_Y = -100, CLIMB_EXTRA = 150;

// Animation indices of the "HitMouseAni" armature.
constexpr int HAMMER_STRIKE = 0;
constexpr int HAMMER_REST = 1;

struct MouseKind {
    int runAnimation;
    int knockAnimation;
    int coins;         // when knocked out, one per star
    int escapeSeconds; // taken off the clock when it gets through
    const char* escapeLabel;
    float climbSeconds; // the straight run (kind 1: the climbing share of its 3 s run)
};

// Kind 0 plain, 1 sidestepping, 2 quick.
constexpr std::array<MouseKind, 3> KINDS = {{
    {6, 7, 1, 2, "ani_suzi_2s.png", 6.0f},
    {2, 3, 2, 5, "ani_suzi_5s.png", 3.0f},
    {4, 5, 3, 10, "ani_suzi_10s.png", 1.5f},
}};

// The five lane borders x0..x4 round the board, the lane centres and the strike rectangles.
struct Lanes {
    float width = 0;
    std::array<float, LANES + 1> border{};
    std::array<float, LANES> centre{};
    std::array<stage::Rect, LANES> strike{};
};
Lanes layoutLanes(float boardX, float boardWidth);
// The lane a tap at x strikes; -1 left of x0 or right of x4.
int laneAt(const Lanes& lanes, float x);

// One mouse of a wave: its kind, lane and start delay; a kind-1 mouse also climbs y1 before its
// sidestep of `side` lanes (+1 right, -1 left).
struct WaveMouse {
    int kind = 0;
    int lane = 0;
    float delay = 0;
    float sideY = 0;
    int side = 0;
};
// The mice of wave `counter` (0 for the first) on a field of that height. Draws, in order: the
// count (only on multiples of 4 from 4 on), then per mouse its kind (from wave 4 on), its lane
// (again while taken), its delay (second mouse only) and, for kind 1, its climb and side.
std::vector<WaveMouse> planWave(int counter, float fieldHeight, const Draw& draw);

// One leg of a mouse's run: a move by (dx, dy) in `seconds`.
struct RunLeg {
    float dx, dy, seconds;
};
std::vector<RunLeg> runLegs(const WaveMouse& mouse, float fieldHeight, float laneWidth);

// The part of a mouse that a strike must meet: half its width, centred, from 0.3 of its height
// below its position.
stage::Rect mouseCollisionRect(stage::Vec2 position, stage::Size size);

// The clock after a mouse of that kind got through (never below 0).
int timeAfterEscape(int remaining, int kind);

} // namespace hitmouse

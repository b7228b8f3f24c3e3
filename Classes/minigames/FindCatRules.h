#pragma once

#include "stage/base/Geometry.h"

#include <array>
#include <functional>
#include <vector>

// The rules of find the cat as plain data and functions: the rounds table, the box places and the
// swaps. The scene draws its random numbers through a `Draw` so tests can feed them.
namespace findcat {

// Non-negative random integers, one per call.
using Draw = std::function<int()>;

constexpr int GAME_INDEX = 1;
constexpr int PASS_SCORE = 20;
constexpr int MAX_BOXES = 4;
constexpr float SHOW_SECONDS = 2.0f;   // the boxes show their contents before the swaps
constexpr float REVEAL_SECONDS = 2.0f; // after a pick, until the next round or the end

// Animation indices of the "FindCatAni" armature.
constexpr int ANI_SHOW_CAT = 0, ANI_SHOW_EMPTY = 1, ANI_OPEN_CAT = 4, ANI_OPEN_EMPTY = 5, ANI_OPEN_WRONG = 6;

struct RoundRow {
    int round;
    int boxes;
    int swaps;
    float swapTime; // seconds per swap
    int coins;      // for finding the cat
};
constexpr int LEVEL_DATA_COUNT = 30;
extern const std::array<RoundRow, LEVEL_DATA_COUNT> catLevelDatas;
// The row of a round; rounds beyond the table use its last row.
const RoundRow& roundRow(int round);

// Drawing order of the places: the lower row in front.
constexpr std::array<int, MAX_BOXES> Z_ORDERS = {2, 2, 1, 1};
// The order in which places are hit-tested.
constexpr std::array<int, MAX_BOXES> CHECK_SEQ = {0, 1, 2, 3};

struct Places {
    std::array<stage::Vec2, MAX_BOXES> point{};
    float scale = 1;
};
// The places for that many boxes in a window of that size, and the box layer's scale.
Places placesFor(int boxes, stage::Size window);

// Where each box stands (its target place); box i starts on place i.
struct Shell {
    std::vector<int> target;
    int catBox = 0;
    int catPlace() const { return target[catBox]; }
    // The box on a place, or -1.
    int boxAt(int place) const;
};
Shell startRound(int boxes, const Draw& draw);

struct Swap {
    int a, b; // places
};
// The places of a swap: the first of a round takes the cat's place; b differs from a.
Swap drawSwap(int boxes, int catPlace, bool first, const Draw& draw);
// Exchanges the boxes on the two places; false (and nothing changes) when either has none.
bool applySwap(Shell& shell, Swap swap);

} // namespace findcat

/*
 * Keeps one round of the shell game as plain numbers and changes it. roundRow and placesFor give
 * the size and the layout of a round, startRound makes the Shell, and drawSwap then picks two
 * places for applySwap to exchange. Boxes and places are numbered separately: a swap moves boxes
 * between places, while the cat stays in the same box.
 */
#include "minigames/FindCatRules.h"

#include <algorithm>

namespace findcat {

const std::array<RoundRow, LEVEL_DATA_COUNT> catLevelDatas = {{
    {1, 2, 1, 0.75f, 1}, {2, 2, 2, 0.75f, 1}, {3, 2, 3, 0.75f, 1}, {4, 2, 3, 0.75f, 2}, {5, 2, 4, 0.75f, 2},
    {6, 3, 4, 0.5f, 2},  {7, 3, 4, 0.5f, 3},  {8, 3, 5, 0.5f, 3},  {9, 3, 5, 0.5f, 3},  {10, 3, 5, 0.5f, 3},
    {11, 3, 5, 0.5f, 3}, {12, 3, 5, 0.5f, 3}, {13, 3, 5, 0.5f, 3}, {14, 3, 6, 0.5f, 3}, {15, 3, 6, 0.5f, 3},
    {16, 4, 6, 0.3f, 4}, {17, 4, 6, 0.3f, 4}, {18, 4, 6, 0.3f, 4}, {19, 4, 7, 0.3f, 4}, {20, 4, 7, 0.3f, 4},
    {21, 4, 7, 0.3f, 4}, {22, 4, 7, 0.3f, 4}, {23, 4, 7, 0.3f, 4}, {24, 4, 7, 0.3f, 4}, {25, 4, 7, 0.3f, 4},
    {26, 4, 8, 0.3f, 4}, {27, 4, 8, 0.3f, 4}, {28, 4, 8, 0.3f, 4}, {29, 4, 8, 0.3f, 4}, {30, 4, 8, 0.3f, 5},
}};

// Round 0 gives the first row, round 31 the row of round 30.
const RoundRow& roundRow(int round) {
    return catLevelDatas[std::clamp(round, 1, LEVEL_DATA_COUNT) - 1];
}

// Places 0 and 1 are the lower row in every layout, as Z_ORDERS expects; entries beyond the box
// count keep their default point.
Places placesFor(int boxes, stage::Size window) {
    const float w = window.width, h = window.height;
    Places p;
    if (boxes <= 2) {
        p.point = {stage::Vec2(0.25f * w, 0.4f * h), stage::Vec2(0.75f * w, 0.4f * h)};
        p.scale = 1.0f;
    } else if (boxes == 3) {
        p.point = {stage::Vec2(0.25f * w, 0.2f * h), stage::Vec2(0.75f * w, 0.2f * h),
                   stage::Vec2(0.5f * w, 0.6f * h)};
        p.scale = 0.9f;
    } else {
        p.point = {stage::Vec2(0.2f * w, 0.2f * h), stage::Vec2(0.8f * w, 0.2f * h),
                   stage::Vec2(0.2f * w, 0.6f * h), stage::Vec2(0.8f * w, 0.6f * h)};
        p.scale = 0.8f;
    }
    return p;
}

int Shell::boxAt(int place) const {
    for (size_t i = 0; i < target.size(); ++i)
        if (target[i] == place) return static_cast<int>(i);
    return -1;
}

Shell startRound(int boxes, const Draw& draw) {
    Shell s;
    for (int i = 0; i < boxes; ++i)
        s.target.push_back(i);
    s.catBox = draw() % boxes;
    return s;
}

// Needs at least two boxes, since b is redrawn until it differs from a.
Swap drawSwap(int boxes, int catPlace, bool first, const Draw& draw) {
    Swap s;
    s.a = first ? catPlace : draw() % boxes;
    do {
        s.b = draw() % boxes;
    } while (s.b == s.a);
    return s;
}

bool applySwap(Shell& shell, Swap swap) {
    // Both boxes are looked up before either moves: swapping places 0 and 2 turns {0, 1, 2} into
    // {2, 1, 0}.
    const int boxA = shell.boxAt(swap.a), boxB = shell.boxAt(swap.b);
    if (boxA < 0 || boxB < 0) return false;
    shell.target[boxA] = swap.b;
    shell.target[boxB] = swap.a;
    return true;
}

} // namespace findcat

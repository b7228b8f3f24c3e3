/*
 * Plans the mice of a wave and the areas where strikes meet them, keeping no state. layoutLanes
 * cuts the board into the lanes that laneAt searches; planWave decides each mouse, and runLegs
 * turns that plan into moves. Lanes count from 0 at the left throughout.
 */
#include "minigames/HitMouseRules.h"

#include <algorithm>

namespace hitmouse {

Lanes layoutLanes(float boardX, float boardWidth) {
    Lanes l;
    l.width = boardWidth / LANES;
    // boardX is the middle: a board 400 wide at 300 has borders at 100, 200, 300, 400 and 500.
    for (int k = 0; k <= LANES; ++k)
        l.border[k] = boardX - 2 * l.width + k * l.width;
    for (int k = 0; k < LANES; ++k) {
        l.centre[k] = l.border[k] + l.width / 2;
        l.strike[k] = stage::Rect(l.border[k], STRIKE_BOTTOM, l.width, STRIKE_HEIGHT);
    }
    return l;
}

// A tap exactly on an inner border belongs to the lane on its right.
int laneAt(const Lanes& lanes, float x) {
    if (x < lanes.border[0] || x > lanes.border[LANES]) return -1;
    for (int k = 1; k < LANES; ++k)
        if (x < lanes.border[k]) return k - 1;
    return LANES - 1;
}

std::vector<WaveMouse> planWave(int counter, float fieldHeight, const Draw& draw) {
    // The && chain stops before the draw on other waves, which keeps the order of draws.
    const int count = counter >= 1 && counter % 4 == 0 && draw() % 2 == 1 ? 2 : 1;
    std::vector<WaveMouse> wave;
    std::vector<int> used;
    for (int i = 0; i < count; ++i) {
        WaveMouse m;
        if (counter >= 4) {
            const int r = draw() % 100;
            m.kind = r < 50 ? 0 : r < 80 ? 1 : 2;
        }
        do {
            m.lane = draw() % LANES;
        } while (std::find(used.begin(), used.end(), m.lane) != used.end());
        used.push_back(m.lane);
        m.delay = i == 0 ? 0.0f : static_cast<float>(draw() % 100) / 100.0f + 0.2f;
        if (m.kind == 1) {
            // At least 1, so that the % below never divides by 0.
            const int quarter = std::max(1, static_cast<int>(fieldHeight / 4));
            m.sideY = fieldHeight / 2 + static_cast<float>(draw() % quarter);
            m.side = draw() % 2 == 0 ? 1 : -1;
            // The side is drawn even for an outer lane and then overridden, so the mouse steps
            // inwards.
            if (m.lane == 0) m.side = 1;
            if (m.lane == LANES - 1) m.side = -1;
        }
        wave.push_back(m);
    }
    return wave;
}

std::vector<RunLeg> runLegs(const WaveMouse& mouse, float fieldHeight, float laneWidth) {
    const float climb = fieldHeight + CLIMB_EXTRA;
    const MouseKind& kind = KINDS[mouse.kind];
    if (mouse.kind != 1) return {{0, climb, kind.climbSeconds}};
    const float y1 = mouse.sideY;
    const float s = kind.climbSeconds;
    // All legs keep the climbing speed: with climb 1000, y1 500 and lanes 200 wide they take 1.5,
    // 0.6 and 1.5 s.
    return {{0, y1, y1 / climb * s},
            {mouse.side * laneWidth, 0, laneWidth / climb * s},
            {0, climb - y1, (climb - y1) / climb * s}};
}

stage::Rect mouseCollisionRect(stage::Vec2 p, stage::Size s) {
    return stage::Rect(p.x - s.width / 4, p.y - 0.3f * s.height, s.width / 2, s.height / 2);
}

int timeAfterEscape(int remaining, int kind) {
    return std::max(0, remaining - KINDS[kind].escapeSeconds);
}

} // namespace hitmouse

/*
 * Works out reeling times, wave sizes, spawn heights and clock changes from the arguments alone,
 * with the random draws supplied by the caller.
 */
#include "minigames/FishingRules.h"

#include <algorithm>
#include <cstdlib>

namespace fishing {

namespace {
constexpr float HOOK_REST = 100;
constexpr float REEL_SECONDS = 5;
constexpr float REEL_SPAN = 700;
constexpr int FISH_BOTTOM = 100;
constexpr int FISH_BAND = 530;
constexpr int HEIGHT_TRIES = 64;
constexpr int GAME_SECONDS = 120;
} // namespace

// A line of 450 with weight 2 takes 2 * 5 * 350 / 700 = 5 s; one shorter than 100 gives 0.
float reelSeconds(float lineLength, float weight) {
    return std::max(0.0f, weight * REEL_SECONDS * ((lineLength - HOOK_REST) / REEL_SPAN));
}

int waveFishCount(int waveCounter, long draw) {
    if (waveCounter == 0 || waveCounter % 3 != 0) return 1;
    return draw % 2 ? 3 : 2;
}

bool clearsLastSpawn(int y, int fishHeight, int lastHeight, int lastHalfHeight) {
    return std::abs(y - lastHeight) >= lastHalfHeight + fishHeight / 2;
}

int spawnHeight(int fishHeight, int lastHeight, int lastHalfHeight, const std::function<long()>& draw) {
    const int range = FISH_BAND - fishHeight;
    int y = fishHeight / 2 + FISH_BOTTOM;
    for (int tries = 0; tries < HEIGHT_TRIES; ++tries) {
        // A fish 130 high has a range of 400, so y runs from 165 to 564; a range of 0 or less
        // skips the draw, as % 0 is undefined.
        y = (range > 0 ? static_cast<int>(draw() % range) : 0) + fishHeight / 2 + FISH_BOTTOM;
        if (clearsLastSpawn(y, fishHeight, lastHeight, lastHalfHeight)) break;
    }
    return y;
}

int clockAfter(int remaining, int delta) {
    return std::clamp(remaining + delta, 0, GAME_SECONDS);
}

} // namespace fishing

#pragma once

#include <functional>

// The numbers of fishing, as plain functions over plain values.
namespace fishing {

// Seconds to reel the hook in from `lineLength` to its rest at 100: 5 s per 700 units, times the
// weight of what hangs on it (1 for an empty hook). From the full cast of 800 that is 5 s.
float reelSeconds(float lineLength, float weight);

// How many fish wave `waveCounter` (counted from 0) brings: 2 or 3 on waves 3, 6, 9, ... (an odd
// draw gives 3), 1 on all others.
int waveFishCount(int waveCounter, long draw);

// A height for a new fish of height `fishHeight` between 100 and 630, redrawn (with `draw`)
// until it clears the fish spawned before it (at `lastHeight`, half height `lastHalfHeight`).
// After 64 draws it keeps the last one, for fish too tall to leave any room.
int spawnHeight(int fishHeight, int lastHeight, int lastHalfHeight, const std::function<long()>& draw);
bool clearsLastSpawn(int y, int fishHeight, int lastHeight, int lastHalfHeight);

// The clock after a bonus or a penalty of `delta` seconds: never above 120 or below 0.
int clockAfter(int remaining, int delta);

} // namespace fishing

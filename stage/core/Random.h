#pragma once

#include <cstdint>

namespace stage {

// The 48-bit linear congruential generator of POSIX (X' = 0x5DEECE66D * X + 0xB mod 2^48),
// kept by the engine so the game's draws equal a C library's for the same seed on every host.
// srand48 puts the low 32 bits of the seed into the high bits of X and 0x330E into the low 16.
void srand48(long seed);
// Uniform in [0, 1): X / 2^48.
double drand48();
// Uniform in [0, 2^31): the high 31 bits of X.
long lrand48();

// The engine's random engine (std::mt19937), seeded from the system until seedEngine is called
// (the --seed option does so for repeatable runs).
void seedEngine(uint32_t seed);
uint32_t randomU32();
// Uniform float in [0, 1).
float rand_0_1();
// Uniform integer in [min, max], both included (the bounds may come in either order).
int random(int min, int max);

} // namespace stage

#include "stage/core/Random.h"

#include <random>
#include <utility>

namespace stage {

namespace {

constexpr uint64_t LCG_MASK = (uint64_t{1} << 48) - 1;
constexpr uint64_t LCG_A = 0x5DEECE66DULL;
constexpr uint64_t LCG_C = 0xB;

uint64_t lcgState = 0; // what an unseeded C library starts from as well

uint64_t lcgNext() {
    lcgState = (LCG_A * lcgState + LCG_C) & LCG_MASK;
    return lcgState;
}

std::mt19937& engine() {
    static std::mt19937 mt{std::random_device{}()};
    return mt;
}

} // namespace

void srand48(long seed) {
    lcgState = ((static_cast<uint64_t>(seed) & 0xFFFFFFFFULL) << 16) | 0x330E;
}

double drand48() {
    return static_cast<double>(lcgNext()) / static_cast<double>(uint64_t{1} << 48);
}

long lrand48() {
    return static_cast<long>(lcgNext() >> 17);
}

void seedEngine(uint32_t seed) {
    engine().seed(seed);
}

uint32_t randomU32() {
    return static_cast<uint32_t>(engine()());
}

float rand_0_1() {
    // 24 bits fill a float's mantissa exactly, so the result never rounds up to 1.
    return static_cast<float>(randomU32() >> 8) * (1.0f / 16777216.0f);
}

int random(int min, int max) {
    if (min > max) std::swap(min, max);
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
    if (span > 0xFFFFFFFFULL) return static_cast<int>(static_cast<int64_t>(min) + randomU32());
    // Rejects the top sliver of draws so that every value is equally likely.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t draw;
    do {
        draw = randomU32();
    } while (draw >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

} // namespace stage

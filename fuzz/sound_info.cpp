// The header reader that tells a silent run how long a sound plays.
#include "stage/audio/SoundInfo.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto seconds = stage::soundDurationSeconds(data, size);
    if (seconds && !(std::isfinite(*seconds) && *seconds >= 0)) __builtin_trap();
    return 0;
}

// Animation plists: any bytes must give a list or nullopt, never a crash.
#include "stage/core/AnimationList.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto list = stage::parseAnimationList(data, size, &error);
    if (list) {
        for (const auto& a : list->animations) {
            // NaN compares false with 0, so the isfinite test has to be there beside the sign
            // test.
            if (a.frames.empty() || a.loops < 1 || !std::isfinite(a.delayPerUnit) || a.delayPerUnit < 0)
                __builtin_trap();
            // Written as !(x > 0) so that NaN traps as well as zero and negatives.
            for (const auto& f : a.frames)
                if (f.name.empty() || !(f.delayUnits > 0)) __builtin_trap();
        }
    } else if (error.empty()) {
        // A refusal has to come with a reason in error.
        __builtin_trap();
    }
    return 0;
}

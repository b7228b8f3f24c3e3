// Sprite-sheet plists: any bytes must give a sheet or nullopt, never a crash.
#include "stage/render/SpriteSheet.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto sheet = stage::parseSpriteSheet(data, size, &error);
    if (sheet) {
        for (const auto& frame : sheet->frames) {
            if (frame.name.empty() || !(frame.rect.size.width > 0) || !(frame.rect.size.height > 0))
                __builtin_trap();
        }
    }
    return 0;
}

// The number and brace-notation readers on arbitrary text: never crash, never read past the text.
#include "stage/base/Ref.h"
#include "toolkit/NoxString.h"
#include "toolkit/NoxUtils.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The copy adds the closing zero that the raw input lacks. Readers given s see the text up to
    // its first zero byte, while the split functions get the whole string, zeros included.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* s = text.c_str();
    (void)nox::NoxCString::string2Int(s);
    (void)nox::NoxCString::string2Double(s);
    (void)nox::NoxUtils::toPoint(s);
    (void)nox::NoxUtils::toRect(s);
    for (const char* sep : {",", ";", "|"}) {
        (void)nox::NoxUtils::SplitString(text, sep);
        (void)nox::NoxUtils::SplitStringToInt(text, sep);
        (void)nox::NoxUtils::SplitStringToFloat(text, sep);
    }
    (void)nox::NoxUtils::pointToString(nox::NoxUtils::toPoint(s));
    // Empties the pool per input, so autoreleased objects can't build up over a long run.
    stage::AutoreleasePool::drain();
    return 0;
}

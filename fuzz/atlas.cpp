// Text atlas from arbitrary bytes: a null result or consistent regions, never a crash.
#include "stage/skeleton/Atlas.h"
#include "stage/base/Ref.h"
#include "stage/base/RefPtr.h"
#include "stage/core/Log.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        stage::setLogLevel(stage::LogLevel::Error);
        // Set once with the log level, before the first atlas is made.
        stage::Atlas::setTextureLoader({}); // geometry only
        return true;
    }();
    (void)quiet;
    {
        stage::RefPtr<stage::Atlas> atlas(
            stage::Atlas::createWithData(reinterpret_cast<const char*>(data), size, "fuzz/", "fuzz"));
        if (atlas) {
            for (const stage::AtlasRegion& r : atlas->regions()) {
                // Texture coordinates are fractions of the page: u and v may not fall below 0, nor
                // u2 and v2 pass 1.
                if (r.u < 0 || r.u2 > 1 || r.v < 0 || r.v2 > 1) __builtin_trap();
                (void)atlas->textureOf(r);
            }
        }
    }
    // The RefPtr has let go of the atlas by now, so the pool is emptied with no local still
    // holding it.
    stage::AutoreleasePool::drain();
    return 0;
}

// Particle plists come from content makers (and --res folders): any bytes must give a config or
// nothing, and a config must simulate without faults.
#include "stage/core/Log.h"
#include "stage/particles/ParticleConfig.h"
#include "stage/particles/ParticleEmitter.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        stage::setLogLevel(stage::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    auto config = stage::parseParticlePlist(data, size, "fuzz.plist");
    if (!config) return 0;
    stage::ParticleEmitter emitter(*config, 1);
    for (int i = 0; i < 30; ++i)
        emitter.update(1.0f / 60, stage::Vec2(static_cast<float>(i), 0));
    for (const auto& p : emitter.particles())
        (void)emitter.drawPosition(p);
    return 0;
}

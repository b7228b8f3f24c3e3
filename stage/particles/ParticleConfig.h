#pragma once

#include "stage/base/Color.h"
#include "stage/base/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace stage {

// Where live particles sit when the emitter moves: free particles stay in the world where they
// were emitted (a moving emitter leaves a trail), relative ones follow the emitter's parent, grouped
// ones follow the emitter itself.
enum class ParticlePositionType { Free = 0, Relative = 1, Grouped = 2 };
enum class EmitterMode { Gravity = 0, Radius = 1 };

// Everything a particle plist describes. Angles are degrees; rotations are degrees clockwise;
// positions and sizes are design units; times are seconds; colours are 0..1 straight alpha.
struct ParticleConfig {
    static constexpr int MAX_TOTAL_PARTICLES = 10000;

    int totalParticles = 0;
    float duration = -1; // negative: endless
    EmitterMode mode = EmitterMode::Gravity;
    ParticlePositionType positionType = ParticlePositionType::Free;

    float angle = 0, angleVar = 0;
    float life = 0, lifeVar = 0;
    float startSize = 0, startSizeVar = 0;
    float endSize = -1, endSizeVar = 0; // endSize -1: keep the start size
    float startSpin = 0, startSpinVar = 0;
    float endSpin = 0, endSpinVar = 0;
    Color4F startColor, startColorVar{0, 0, 0, 0};
    Color4F endColor, endColorVar{0, 0, 0, 0};
    Vec2 sourcePosition, posVar;
    float emissionRateOverride = 0; // "emissionRate" when the file gives one (bursts), else 0

    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;

    // Radius mode: particles circle the source, their radius going from start to end.
    float startRadius = 0, startRadiusVar = 0; // "maxRadius"
    float endRadius = 0, endRadiusVar = 0;     // "minRadius"
    float rotatePerSecond = 0, rotatePerSecondVar = 0;

    BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    std::string textureFileName;
    std::vector<uint8_t> textureImage; // decoded embedded image (PNG bytes), empty when none

    // Particles born per second: the file's own rate, else all of them once per life.
    float emissionRate() const {
        if (emissionRateOverride > 0) return emissionRateOverride;
        return life > 0 ? static_cast<float>(totalParticles) / life : 0.f;
    }
};

// Reads a particle plist. Missing, truncated or wrong-typed input logs one line naming `source` and
// gives nothing.
std::optional<ParticleConfig> parseParticlePlist(const uint8_t* data, size_t size, const std::string& source);
std::optional<ParticleConfig> loadParticleConfig(const std::string& file);

} // namespace stage

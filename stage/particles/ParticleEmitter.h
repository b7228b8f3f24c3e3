#pragma once

#include "stage/particles/ParticleConfig.h"

#include <cstdint>
#include <random>
#include <vector>

namespace stage {

struct Particle {
    Vec2 pos;      // offset from the emitter's origin, emitter space
    Vec2 startPos; // emitter position at birth (world space when free, parent space when relative)
    Color4F color, deltaColor; // deltas are per second
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
    // Gravity mode.
    Vec2 dir;
    float radialAccel = 0, tangentialAccel = 0;
    // Radius mode (angle in radians).
    float angle = 0, radiansPerSecond = 0, radius = 0, deltaRadius = 0;
};

// The simulation of one particle system as plain data: emission, ageing and motion of its
// particles. The node feeds it the frame time and where the emitter is, and draws what it holds.
// Given the same seed and the same updates it produces the same particles.
class ParticleEmitter {
  public:
    ParticleEmitter() = default;
    ParticleEmitter(ParticleConfig config, uint32_t seed);

    // A seed for a new system, drawn from the engine's random engine (which --seed seeds).
    static uint32_t nextSeed();

    // Advances dt seconds. emitterPosition is the emitter's origin in world space (free) or in
    // its parent's space (relative); grouped systems ignore it.
    void update(float dt, Vec2 emitterPosition);

    // Starts over: active again, elapsed time zero, no particles.
    void resetSystem();
    // Stops emitting; the live particles run out their lives.
    void stopSystem();
    bool isActive() const { return active_; }
    // Stopped (by duration or by stopSystem) with no particle left.
    bool isFinished() const { return !active_ && particles_.empty(); }
    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    double getElapsed() const { return elapsed_; }
    const std::vector<Particle>& particles() const { return particles_; }
    // Where a particle is drawn, in the emitter's own space.
    Vec2 drawPosition(const Particle& p) const;

    const ParticleConfig& config() const { return config_; }

    void setPositionType(ParticlePositionType type) { config_.positionType = type; }
    ParticlePositionType getPositionType() const { return config_.positionType; }
    void setStartColor(Color4F c) { config_.startColor = c; }
    void setStartColorVar(Color4F c) { config_.startColorVar = c; }
    void setEndColor(Color4F c) { config_.endColor = c; }
    void setEndColorVar(Color4F c) { config_.endColorVar = c; }
    Color4F getStartColor() const { return config_.startColor; }
    Color4F getEndColor() const { return config_.endColor; }
    void setEmissionRate(float perSecond);
    float getEmissionRate() const { return emissionRate_; }
    // Capacity; live particles beyond it are dropped.
    void setTotalParticles(int total);
    int getTotalParticles() const { return config_.totalParticles; }
    void setDuration(float seconds) { config_.duration = seconds; }
    float getDuration() const { return config_.duration; }
    void setSourcePosition(Vec2 p) { config_.sourcePosition = p; }
    void setBlendFunc(BlendFunc f) { config_.blend = f; }

  private:
    void emitOne();
    void advance(Particle& p, float dt) const;
    float spread(); // uniform in [-1, 1]

    ParticleConfig config_;
    std::vector<Particle> particles_;
    std::mt19937 random_;
    float emissionRate_ = 0;
    double emitBacklog_ = 0; // particles owed by the emission rate, fractional
    double elapsed_ = 0;
    bool active_ = true;
    Vec2 emitterPosition_;
};

} // namespace stage

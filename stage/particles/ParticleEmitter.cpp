/*
 * Simulates the particles of one emitter: births, motion, ageing and removal, without drawing.
 * Each update adds to a fractional backlog of births, emits the whole ones, checks the duration,
 * then ages every particle and moves the survivors. emitOne draws a particle's random start and
 * end values and stores the change per second, which advance applies frame by frame. Live
 * particles are kept packed in one vector whose order may change at any removal.
 */
#include "stage/particles/ParticleEmitter.h"

#include "stage/core/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace stage {

namespace {
constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.f;

float clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}
} // namespace

uint32_t ParticleEmitter::nextSeed() {
    return randomU32();
}

ParticleEmitter::ParticleEmitter(ParticleConfig config, uint32_t seed)
    : config_(std::move(config)), random_(seed), emissionRate_(config_.emissionRate()) {
    config_.totalParticles = std::clamp(config_.totalParticles, 0, ParticleConfig::MAX_TOTAL_PARTICLES);
    // Room for the full count up front keeps births from reallocating, unless setTotalParticles
    // later raises the limit.
    particles_.reserve(static_cast<size_t>(config_.totalParticles));
}

void ParticleEmitter::setEmissionRate(float perSecond) {
    // Non-finite, zero and negative rates all become 0, which update treats as no births.
    emissionRate_ = std::isfinite(perSecond) && perSecond > 0 ? perSecond : 0.f;
}

void ParticleEmitter::setTotalParticles(int total) {
    // Lowering the total drops particles from the end of the vector at once. The emission rate is
    // left as it was.
    config_.totalParticles = std::clamp(total, 0, ParticleConfig::MAX_TOTAL_PARTICLES);
    if (particles_.size() > static_cast<size_t>(config_.totalParticles))
        particles_.resize(static_cast<size_t>(config_.totalParticles));
}

// Removes live particles at once and starts the duration again. The random sequence continues, so
// a restart does not repeat the previous run.
void ParticleEmitter::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitBacklog_ = 0;
    particles_.clear();
}

// Ends births only; update goes on ageing the live particles until they run out.
void ParticleEmitter::stopSystem() {
    active_ = false;
    emitBacklog_ = 0;
}

// Maps a 32-bit draw to -1..1: 0 gives -1 and 4294967295 gives 1. Each call uses up a draw, so
// reordering or adding calls in emitOne changes what a given seed produces.
float ParticleEmitter::spread() {
    return static_cast<float>(static_cast<double>(random_()) / 4294967295.0 * 2.0 - 1.0);
}

Vec2 ParticleEmitter::drawPosition(const Particle& p) const {
    if (config_.positionType == ParticlePositionType::Grouped) return p.pos;
    // The particle stayed where it was born in its space; the emitter has moved on since.
    return p.pos + (p.startPos - emitterPosition_);
}

void ParticleEmitter::update(float dt, Vec2 emitterPosition) {
    // Written as a negation so that a NaN step is refused along with zero and negative ones.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    emitterPosition_ = emitterPosition;
    const size_t capacity = static_cast<size_t>(config_.totalParticles);

    // Fractions carry over between frames: at 10 per second and a step of 0.25 the backlog reaches
    // 2.5, two particles are born and 0.5 remains.
    if (active_ && emissionRate_ > 0) {
        // The backlog only grows while there is room, so a full system does not burst later.
        if (particles_.size() < capacity)
            emitBacklog_ = std::min(emitBacklog_ + static_cast<double>(dt) * emissionRate_,
                                    static_cast<double>(capacity));
        // The small margin keeps float frame sums from losing a particle at exact multiples.
        while (particles_.size() < capacity && emitBacklog_ >= 1.0 - 1e-6) {
            emitOne();
            emitBacklog_ -= 1.0;
        }
        // The margin lets a backlog just under 1 emit, which leaves it slightly below zero after
        // the subtraction.
        if (emitBacklog_ < 0) emitBacklog_ = 0;
    }
    // Checked after the births, so the final frame still emits; a duration of 0 gives exactly one
    // emitting update. A negative duration never ends.
    if (active_) {
        elapsed_ += static_cast<double>(dt);
        // A duration counts as passed at its last frame, float sums of frame times aside.
        if (config_.duration >= 0 && elapsed_ + 1e-6 >= config_.duration) stopSystem();
    }

    // The index moves on only for a survivor, because a removal puts an unprocessed particle in
    // the same slot. Particles born above also take this full step.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            advance(p, dt);
            ++i;
        } else {
            // Order does not matter to the picture's rules; swap the last one in.
            p = particles_.back();
            particles_.pop_back();
        }
    }
}

void ParticleEmitter::emitOne() {
    const ParticleConfig& c = config_;
    Particle p;
    p.timeToLive = std::max(0.f, c.life + c.lifeVar * spread());
    // Keeps the divisions below finite for a zero lifetime; such a particle is removed later in
    // the same update.
    const float life = std::max(p.timeToLive, 1e-6f);

    p.pos = {c.sourcePosition.x + c.posVar.x * spread(), c.sourcePosition.y + c.posVar.y * spread()};
    p.startPos = emitterPosition_;

    const Color4F start{clamp01(c.startColor.r + c.startColorVar.r * spread()),
                        clamp01(c.startColor.g + c.startColorVar.g * spread()),
                        clamp01(c.startColor.b + c.startColorVar.b * spread()),
                        clamp01(c.startColor.a + c.startColorVar.a * spread())};
    const Color4F end{clamp01(c.endColor.r + c.endColorVar.r * spread()),
                      clamp01(c.endColor.g + c.endColorVar.g * spread()),
                      clamp01(c.endColor.b + c.endColorVar.b * spread()),
                      clamp01(c.endColor.a + c.endColorVar.a * spread())};
    p.color = start;
    // Change per second: red going from 1 to 0 over 2 seconds gives -0.5.
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};

    p.size = std::max(0.f, c.startSize + c.startSizeVar * spread());
    // Exactly -1 means keeping the drawn start size, so deltaSize becomes 0.
    const float endSize = c.endSize == -1 ? p.size : std::max(0.f, c.endSize + c.endSizeVar * spread());
    p.deltaSize = (endSize - p.size) / life;

    p.rotation = c.startSpin + c.startSpinVar * spread();
    const float endSpin = c.endSpin + c.endSpinVar * spread();
    p.deltaRotation = (endSpin - p.rotation) / life;

    const float a = (c.angle + c.angleVar * spread()) * DEG_TO_RAD;
    if (c.mode == EmitterMode::Gravity) {
        const float speed = c.speed + c.speedVar * spread();
        p.dir = Vec2(std::cos(a), std::sin(a)) * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVar * spread();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * spread();
    } else {
        p.radius = std::max(0.f, c.startRadius + c.startRadiusVar * spread());
        const float endRadius = std::max(0.f, c.endRadius + c.endRadiusVar * spread());
        p.deltaRadius = (endRadius - p.radius) / life;
        p.angle = a;
        p.radiansPerSecond = (c.rotatePerSecond + c.rotatePerSecondVar * spread()) * DEG_TO_RAD;
        // Replaces the position drawn above, so posVar has no effect in radius mode.
        p.pos = c.sourcePosition + Vec2(std::cos(a), std::sin(a)) * p.radius;
    }
    particles_.push_back(p);
}

void ParticleEmitter::advance(Particle& p, float dt) const {
    const ParticleConfig& c = config_;
    if (c.mode == EmitterMode::Gravity) {
        // Radial acceleration pushes away from the source, tangential turns around it.
        Vec2 radial;
        const Vec2 offset = p.pos - c.sourcePosition;
        const float distance = offset.length();
        // A particle exactly on the source has no outward direction; radial stays zero there and
        // only gravity accelerates it.
        if (distance > 0) radial = offset / distance;
        // The outward direction turned by 90 degrees: (1, 0) becomes (0, 1).
        const Vec2 tangential = Vec2(-radial.y, radial.x) * p.tangentialAccel;
        const Vec2 accel = radial * p.radialAccel + tangential + c.gravity;
        // Velocity changes before position, so this frame's acceleration already affects this
        // frame's move.
        p.dir += accel * dt;
        p.pos += p.dir * dt;
    } else {
        p.angle += p.radiansPerSecond * dt;
        p.radius = std::max(0.f, p.radius + p.deltaRadius * dt);
        // Recomputed from angle and radius each time, so position errors do not build up along the
        // circle.
        p.pos = c.sourcePosition + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    p.color = {clamp01(p.color.r + p.deltaColor.r * dt), clamp01(p.color.g + p.deltaColor.g * dt),
               clamp01(p.color.b + p.deltaColor.b * dt), clamp01(p.color.a + p.deltaColor.a * dt)};
    p.size = std::max(0.f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

} // namespace stage

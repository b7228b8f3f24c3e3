/*
 * Steps particle emitters through fixed frames of 1/60 s and compares counts, positions, colours
 * and sizes with values worked out by hand. The config helpers leave out speed and random spread,
 * so a test adds just the settings it is about. Time moves only through update, which also takes
 * the emitter's position, and the seed given to the constructor fixes the random draws. Counts
 * follow from rate and life: births add up fractionally from frame to frame, and deaths free slots
 * below the total.
 */
#include "stage/particles/ParticleEmitter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using stage::ParticleConfig;
using stage::ParticleEmitter;
using stage::Vec2;

constexpr float FRAME = 1.0f / 60;

// Still particles: no speed, no spread, so positions and colours are exact.
ParticleConfig stillConfig(int total, float life, float duration) {
    ParticleConfig c;
    // Zero means no override: the rate is then totalParticles / life, for example 1000 / 10 = 100
    // a second.
    c.emissionRateOverride = 0;
    c.totalParticles = total;
    c.life = life;
    c.duration = duration;
    c.startSize = 10;
    return c;
}

// One particle, born in the first frame.
ParticleConfig single(float life) {
    ParticleConfig c = stillConfig(1, life, -1);
    // 60 a second is one birth per frame, and the total of 1 holds back a second particle while
    // the first lives.
    c.emissionRateOverride = 60;
    return c;
}

void runFrames(ParticleEmitter& e, int frames, Vec2 at = {}) {
    for (int i = 0; i < frames; ++i)
        e.update(FRAME, at);
}

TEST(ParticleEmitter, EmitsAtTotalOverLifePerSecond) {
    // 1000 particles living 10 s: 100 a second.
    struct Case {
        int frames;
        int expected;
    };
    // 100 / 60 is 1.67 births a frame, and the fraction carries over: one frame gives 1, two give
    // 3 (from 3.33), six give 10. The longest run is 2.5 s, below the 10 s life and the total of
    // 1000, so no death or cap disturbs the counts.
    const Case cases[] = {{1, 1}, {2, 3}, {6, 10}, {30, 50}, {60, 100}, {150, 250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        ParticleEmitter e(stillConfig(1000, 10, -1), 7);
        EXPECT_FLOAT_EQ(e.getEmissionRate(), 100.f);
        runFrames(e, c.frames);
        EXPECT_EQ(e.getParticleCount(), c.expected);
    }
}

TEST(ParticleEmitter, CountNeverPassesTotalAndRefillsAtTheRateWithoutBurst) {
    ParticleConfig c = stillConfig(20, 1, -1);
    c.emissionRateOverride = 60; // one a frame
    ParticleEmitter e(c, 7);
    runFrames(e, 50);
    EXPECT_EQ(e.getParticleCount(), 20);
    // The first ones die after 60 frames; each frame then one dies and one is born.
    runFrames(e, 30);
    // A slot freed by a death is refilled the next frame, one at a time.
    EXPECT_GE(e.getParticleCount(), 19);
    EXPECT_LE(e.getParticleCount(), 20);
    e.setTotalParticles(5);
    EXPECT_EQ(e.getParticleCount(), 5);
    // Set at run time, zero does mean no births, unlike the zero override in the config. 61 frames
    // outlast the 1 s life, yet an endless emitter stays active while empty.
    e.setEmissionRate(0);
    runFrames(e, 61);
    EXPECT_EQ(e.getParticleCount(), 0);
    EXPECT_TRUE(e.isActive());
}

TEST(ParticleEmitter, FiniteDurationStopsThenFinishesWhenTheLastParticleDies) {
    ParticleEmitter e(stillConfig(100, 1, 0.5f), 7); // 100 a second for half a second
    runFrames(e, 29);
    EXPECT_TRUE(e.isActive());
    runFrames(e, 1);
    EXPECT_FALSE(e.isActive());
    const int emitted = e.getParticleCount();
    EXPECT_EQ(emitted, 50);
    EXPECT_FALSE(e.isFinished());
    // At frame 50 even the oldest particle is younger than 1 s, so the count holds; by frame 110
    // the last one, born at frame 30, is gone. Finished means inactive and empty at once.
    runFrames(e, 20);
    EXPECT_EQ(e.getParticleCount(), emitted);
    runFrames(e, 60);
    EXPECT_EQ(e.getParticleCount(), 0);
    EXPECT_TRUE(e.isFinished());

    e.resetSystem();
    EXPECT_TRUE(e.isActive());
    runFrames(e, 6);
    EXPECT_EQ(e.getParticleCount(), 10);
}

TEST(ParticleEmitter, EndlessSystemKeepsGoingUntilStopped) {
    ParticleEmitter e(stillConfig(50, 0.5f, -1), 7);
    runFrames(e, 60 * 120);
    EXPECT_TRUE(e.isActive());
    EXPECT_GT(e.getParticleCount(), 45);
    e.stopSystem();
    runFrames(e, 31);
    EXPECT_TRUE(e.isFinished());
}

TEST(ParticleEmitter, ColourAndSizeGoFromStartToEndOverALife) {
    ParticleConfig c = single(1);
    c.startColor = {1, 0, 0, 1};
    c.endColor = {0, 0.5f, 1, 0};
    c.startSize = 10;
    c.endSize = 30;
    c.startSpin = 0;
    c.endSpin = 90;
    ParticleEmitter e(c, 7);
    // Half of the 1 s life, birth frame included, so each value should stand midway: size 10 + (30
    // - 10) / 2 = 20. Being one frame off would shift red by 0.017, beyond the tolerance.
    runFrames(e, 30);
    ASSERT_EQ(e.getParticleCount(), 1);
    const stage::Particle& p = e.particles()[0];
    EXPECT_NEAR(p.color.r, 0.5f, 1e-3);
    EXPECT_NEAR(p.color.g, 0.25f, 1e-3);
    EXPECT_NEAR(p.color.b, 0.5f, 1e-3);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3);
    EXPECT_NEAR(p.size, 20.f, 1e-2);
    EXPECT_NEAR(p.rotation, 45.f, 1e-2);

    // Run-time colours apply to the particles born after the change; -1 keeps the start size.
    e.setStartColor({0, 1, 0, 1});
    e.setEndColor({0, 1, 0, 1});
    ParticleConfig same = single(1);
    same.startSize = 12;
    same.endSize = -1;
    ParticleEmitter f(same, 7);
    runFrames(f, 30);
    EXPECT_NEAR(f.particles()[0].size, 12.f, 1e-4);
    // The first particle dies after 60 frames; by frame 62 its successor has taken the only slot.
    // Equal start and end colours make its colour exact at whatever age.
    runFrames(e, 31);
    runFrames(e, 1);
    ASSERT_EQ(e.getParticleCount(), 1);
    EXPECT_EQ(e.particles()[0].color, stage::Color4F(0, 1, 0, 1));
}

TEST(ParticleEmitter, FreeParticlesStayWhereBornAndGroupedOnesFollowTheEmitter) {
    struct Case {
        stage::ParticlePositionType type;
        Vec2 expectedWorld;
    };
    const Case cases[] = {{stage::ParticlePositionType::Free, {100, 100}},
                          {stage::ParticlePositionType::Relative, {100, 100}},
                          {stage::ParticlePositionType::Grouped, {250, 40}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        ParticleEmitter e(single(5), 7);
        e.setPositionType(c.type);
        runFrames(e, 1, {100, 100});
        runFrames(e, 10, {250, 40});
        ASSERT_EQ(e.getParticleCount(), 1);
        // drawPosition is an offset from the emitter. A free particle left at (100, 100) must
        // therefore give (-150, 60) once the emitter stands at (250, 40), and a grouped one (0,
        // 0).
        const Vec2 world = Vec2(250, 40) + e.drawPosition(e.particles()[0]);
        EXPECT_FLOAT_EQ(world.x, c.expectedWorld.x);
        EXPECT_FLOAT_EQ(world.y, c.expectedWorld.y);
    }
}

TEST(ParticleEmitter, GravityModeMovesAlongTheAngleAndRadiusModeCircles) {
    ParticleConfig g = single(5);
    g.angle = 90;
    g.speed = 60;
    ParticleEmitter up(g, 7);
    runFrames(up, 60);
    EXPECT_NEAR(up.particles()[0].pos.x, 0.f, 1e-3);
    EXPECT_NEAR(up.particles()[0].pos.y, 60.f, 1e-2);

    ParticleConfig r = single(1);
    r.mode = stage::EmitterMode::Radius;
    r.angle = 0;
    r.startRadius = 0;
    r.endRadius = 100;
    r.rotatePerSecond = 90;
    ParticleEmitter circle(r, 7);
    runFrames(circle, 30);
    const stage::Particle& p = circle.particles()[0];
    // After half a life the radius is 50, and 90 degrees a second have turned the particle by 45
    // degrees, a quarter of pi, so both coordinates are about 35.36.
    EXPECT_NEAR(p.radius, 50.f, 1e-2);
    EXPECT_NEAR(p.pos.x, 50.f * std::cos(0.25f * 3.14159265f), 1e-2);
    EXPECT_NEAR(p.pos.y, 50.f * std::sin(0.25f * 3.14159265f), 1e-2);
}

TEST(ParticleEmitter, SameSeedGivesTheSameParticles) {
    ParticleConfig c = stillConfig(40, 1, -1);
    c.angleVar = 180;
    c.speed = 100;
    c.speedVar = 50;
    c.lifeVar = 0.5f;
    c.startColorVar = {0.5f, 0.5f, 0.5f, 0};
    ParticleEmitter a(c, 42), b(c, 42), other(c, 43);
    runFrames(a, 45);
    runFrames(b, 45);
    runFrames(other, 45);
    ASSERT_EQ(a.getParticleCount(), b.getParticleCount());
    bool differs = false;
    for (size_t i = 0; i < a.particles().size(); ++i) {
        EXPECT_EQ(a.particles()[i].pos, b.particles()[i].pos);
        EXPECT_EQ(a.particles()[i].color, b.particles()[i].color);
        if (i < other.particles().size() && !(other.particles()[i].pos == a.particles()[i].pos))
            differs = true;
    }
    // Without this check an emitter that ignored its seed would pass as well.
    EXPECT_TRUE(differs);
}

} // namespace

// The particle pass: bursts and rates, lifetimes, the cap on live particles, hidden emitters, and
// the same particles for the same seed.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "host/animation/ParticleSystem.h"
#include "host/scene/SceneRunner.h"
#include "platform/ParticleEmitter.h"
#include "platform/SceneObject.h"
#include "support/MemoryStore.h"

namespace {

// The tests step a particle system by hand over emitters that live in the runner's scene; the
// runner itself never runs a frame here. An emitter is set up through the reference AddEmitter
// returns, before the first step that sees it. Emission progress is kept with the emitter while
// the live particles are kept in the system, which matters wherever a test uses a second system.
class ParticleSystemTest : public testing::Test {
protected:
    ParticleEmitter& AddEmitter(int burst, float rate = 0.0f, float lifetime = 1.0f) {
        SceneObject& object = runner.CreateObject("Emitter");
        object.SetPosition({1.0f, 2.0f, 3.0f});
        ParticleEmitter& emitter = object.AddComponent<ParticleEmitter>();
        emitter.burstCount = burst;
        emitter.rate = rate;
        emitter.lifetime = lifetime;
        emitter.sprite = Sprite{"spark"};
        return emitter;
    }

    // The result is the number alive after the step. A step of 0 seconds still fires a waiting
    // burst.
    std::size_t Advance(float seconds) {
        particles.Advance(runner.GetParticleEmitters(), seconds);
        return particles.GetParticles().size();
    }

    MemoryStore store;
    SceneRunner runner{store, 1};
    // The first number is the seed, the second the cap on live particles.
    ParticleSystem particles{7, 100};
};

TEST_F(ParticleSystemTest, ABurstSendsItsCountAtOnceFromTheEmitterAndTheyDieAfterTheirLifetime) {
    AddEmitter(25);
    // No time passes in this step, so the particles are still exactly where the emitter stands.
    EXPECT_EQ(Advance(0.0f), 25u);
    for (const LiveParticle& particle : particles.GetParticles()) {
        EXPECT_EQ(particle.position, (Vec3{1.0f, 2.0f, 3.0f}));
        EXPECT_EQ(particle.sprite.name, "spark");
    }
    EXPECT_EQ(Advance(0.9f), 25u);
    EXPECT_EQ(Advance(0.2f), 0u);
    EXPECT_EQ(Advance(5.0f), 0u) << "a one-shot emitter bursts once";
}

TEST_F(ParticleSystemTest, TheRateEmitsForTheDurationAndALoopingEmitterStartsOverWithItsBurst) {
    struct Case {
        bool looping;
        std::size_t afterTwoSeconds;
    };
    // Bursts of 5, then 16 a second for a second; lifetime 10 keeps every particle alive.
    for (const Case& c : {Case{false, 21}, Case{true, 42}}) {
        // A system of its own for each case keeps the first case's long-lived particles out of the
        // second count.
        ParticleSystem fresh{7, 1000};
        ParticleEmitter& emitter = AddEmitter(5, 16.0f, 10.0f);
        emitter.looping = c.looping;
        // 32 steps of 1/16 s make 2 s, and 1/16 is exact in binary, so no rounding shifts the
        // count. One run gives 5 + 16 = 21, and the looping emitter makes two runs, 42.
        for (int frame = 0; frame < 32; ++frame) {
            fresh.Advance(runner.GetParticleEmitters(), 1.0f / 16.0f);
        }
        EXPECT_EQ(fresh.GetParticles().size(), c.afterTwoSeconds) << "looping " << c.looping;
        // The runner still lists this emitter in the next case, where it would add its own
        // particles if left enabled.
        emitter.SetEnabled(false);
    }
}

TEST_F(ParticleSystemTest, TheCapHoldsAcrossEmitters) {
    AddEmitter(80);
    AddEmitter(80, 500.0f, 5.0f);
    // The two bursts ask for 160. In the next step none has reached its lifetime and the rate asks
    // for 250 more, yet the count stays at 100.
    EXPECT_EQ(Advance(0.0f), 100u);
    EXPECT_EQ(Advance(0.5f), 100u);
}

TEST_F(ParticleSystemTest, AHiddenEmitterLosesItsParticlesAndBurstsAgainWhenShown) {
    ParticleEmitter& emitter = AddEmitter(10, 0.0f, 5.0f);
    // With a lifetime of 5 s, only hiding can explain the particles being gone a moment later.
    Advance(0.1f);
    emitter.GetObject().SetActive(false);
    EXPECT_EQ(Advance(0.1f), 0u);
    emitter.GetObject().SetActive(true);
    EXPECT_EQ(Advance(0.1f), 10u);
}

TEST_F(ParticleSystemTest, ParticlesFallFadeAndShrinkOverTheirLife) {
    ParticleEmitter& emitter = AddEmitter(1, 0.0f, 2.0f);
    emitter.speed = 0.0f;
    emitter.gravity = -2.0f;
    emitter.startColor = {200, 100, 0, 255};
    emitter.endColor = {0, 100, 200, 55};
    emitter.startSize = 1.0f;
    emitter.endSize = 0.5f;
    // The first step creates the particle at age 0, the second brings it to half its life, where
    // each colour channel and the size are midway.
    Advance(0.0f);
    Advance(1.0f);
    const LiveParticle& particle = particles.GetParticles().at(0);
    // Gravity changes the speed first and the new speed then moves the particle: 2 - 2 * 1 = 0.
    // Splitting the second into smaller steps would give another height.
    EXPECT_FLOAT_EQ(particle.position.y, 0.0f);
    EXPECT_EQ(particle.color, (Color{100, 100, 100, 155}));
    EXPECT_FLOAT_EQ(particle.size, 0.75f);
}

TEST_F(ParticleSystemTest, TheSameSeedSendsTheSameParticlesAndAnotherSeedOthers) {
    ParticleEmitter& emitter = AddEmitter(40, 30.0f, 2.0f);
    emitter.spread = 180.0f;
    emitter.speed = 3.0f;
    emitter.boxSize = {1.0f, 1.0f, 1.0f};
    auto positions = [&](std::uint64_t seed) {
        // The emitter remembers that it has already burst, so without this reset the second and
        // third systems would get no burst.
        emitter.GetRun() = {};
        ParticleSystem system{seed};
        for (int frame = 0; frame < 30; ++frame) {
            system.Advance(runner.GetParticleEmitters(), 1.0f / 60.0f);
        }
        std::vector<Vec3> seen;
        for (const LiveParticle& particle : system.GetParticles()) {
            seen.push_back(particle.position);
        }
        return seen;
    };
    const std::vector<Vec3> first = positions(3);
    // A burst of 40 and half a second at 30 a second make 55, none of them old enough to die.
    EXPECT_EQ(first.size(), 55u);
    EXPECT_EQ(positions(3), first);
    EXPECT_NE(positions(4), first);
}

}  // namespace

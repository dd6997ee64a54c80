// ParticleSystem: simple CPU particles for the emitters on shown objects, moved in scaled time
// and drawn from a seeded generator of their own, so that a run replays the same particles
// without taking numbers from the game's dice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/scene/SeededRandom.h"
#include "platform/Color.h"
#include "platform/ParticleEmitter.h"
#include "platform/Sprite.h"
#include "platform/Vec3.h"

// What the renderer draws for one particle: a camera-facing sprite in the world.
struct LiveParticle {
    Vec3 position;
    float size = 0.0f;
    Color color;
    Sprite sprite;
};

class ParticleSystem {
public:
    static constexpr std::size_t DefaultMaxParticles = 2000;

    explicit ParticleSystem(std::uint64_t seed, std::size_t maxParticles = DefaultMaxParticles);

    // Ages, moves and culls the particles of every one of the emitters that is enabled and on an
    // active object, then emits what is due while fewer than the cap are alive. An emitter that
    // is hidden or disabled loses its particles and starts over when shown again.
    void Advance(const std::vector<ParticleEmitter*>& emitters, float seconds);

    // The particles alive after the last Advance, emitter by emitter in object order.
    const std::vector<LiveParticle>& GetParticles() const { return _live; }

private:
    void Emit(ParticleEmitter& emitter, std::size_t count);

    SeededRandom _random;
    std::size_t _maxParticles;
    std::vector<LiveParticle> _live;
};

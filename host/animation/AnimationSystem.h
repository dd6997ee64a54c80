// AnimationSystem: the host's once-a-frame pass over the effects of the scene: it plays the
// animation players' states and moves the particles, both in scaled time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/animation/ParticleSystem.h"

class SceneObject;

class AnimationSystem {
public:
    explicit AnimationSystem(std::uint64_t seed,
                             std::size_t maxParticles = ParticleSystem::DefaultMaxParticles);

    // Every enabled player on an active object advances by that many seconds and shows its
    // playing state at the time reached; then the particles move on.
    void Advance(const std::vector<SceneObject*>& objects, float seconds);

    const std::vector<LiveParticle>& GetParticles() const { return _particles.GetParticles(); }

private:
    ParticleSystem _particles;
};

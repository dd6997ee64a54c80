// AnimationSystem: the host's once-a-frame pass over the effects of the scene: it plays the
// animation players' states and moves the particles, both in scaled time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/animation/ParticleSystem.h"

class AnimationPlayer;
class ParticleEmitter;
class SceneObject;

class AnimationSystem {
public:
    explicit AnimationSystem(std::uint64_t seed,
                             std::size_t maxParticles = ParticleSystem::DefaultMaxParticles);

    // Every enabled one of the players on an active object advances by that many seconds and
    // shows its playing state at the time reached; then the emitters' particles move on.
    void Advance(const std::vector<AnimationPlayer*>& players,
                 const std::vector<ParticleEmitter*>& emitters, float seconds);

    const std::vector<LiveParticle>& GetParticles() const { return _particles.GetParticles(); }

    // True when the next Advance over these would change what they show: a player that
    // still has to start its state, or an emitter its first burst; and, while game time runs
    // (timeRuns), a state that loops or has not reached its end, live particles, or an emission
    // still in progress or due to repeat.
    bool HasMotion(const std::vector<AnimationPlayer*>& players,
                   const std::vector<ParticleEmitter*>& emitters, bool timeRuns) const;

private:
    ParticleSystem _particles;
};

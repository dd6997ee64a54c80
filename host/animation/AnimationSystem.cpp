// Players advance before they are posed, so a state started during this frame's hooks shows its
// first frame of motion when the frame is drawn.
#include "host/animation/AnimationSystem.h"

#include <algorithm>

#include "host/animation/KeyframeSampler.h"
#include "host/animation/StatePose.h"
#include "platform/AnimationPlayer.h"
#include "platform/ParticleEmitter.h"
#include "platform/SceneObject.h"

namespace {

const AnimationState* FindState(const AnimationPlayer& player) {
    auto found = std::find_if(
        player.states.begin(), player.states.end(),
        [&](const AnimationState& state) { return state.name == player.GetPlayingState(); });
    // Points into the player's own list of states, so it holds only while that list is unchanged.
    return found != player.states.end() ? &*found : nullptr;
}

void Step(AnimationPlayer& player, float seconds) {
    // Auto-play starts only while the play count is 0, so a state that was already played is not
    // replaced by it.
    if (player.GetPlayCount() == 0 && !player.autoPlay.empty()) {
        player.Play(player.autoPlay);
    }
    player.Advance(seconds);
    if (const AnimationState* state = FindState(player)) {
        ApplyStatePose(player.GetObject(), *state, StateTime(*state, player.GetElapsed()));
    }
}

// Mirrors Step: a pending auto-play counts as motion even while time stands still, because Step
// starts it and poses its first frame even for zero seconds.
bool IsMoving(const AnimationPlayer& player, bool timeRuns) {
    if (player.GetPlayCount() == 0 && !player.autoPlay.empty()) {
        return true;
    }
    const AnimationState* state = FindState(player);
    // A state that does not loop stops counting exactly at its end: with a length of 1.5, an
    // elapsed 1.5 is still, since StateTime holds the same pose from there on.
    return timeRuns && state != nullptr &&
           (state->loop || player.GetElapsed() < StateLength(*state));
}

bool IsMoving(const ParticleEmitter& emitter, bool timeRuns) {
    const ParticleEmitter::Run& run = emitter.GetRun();
    // The first burst is handed out on the emitter's first pass whatever the seconds, so it is
    // pending motion even with time stopped.
    if (!run.started) {
        return true;
    }
    // A looping emitter counts even at rate 0, because its burst repeats. One that does not loop
    // has only its rate left after the first burst, and only until its duration is used up.
    const bool emitting =
        emitter.looping || (emitter.rate > 0.0f && run.emissionTime < emitter.duration);
    return timeRuns && (!run.particles.empty() || emitting);
}

}  // namespace

AnimationSystem::AnimationSystem(std::uint64_t seed, std::size_t maxParticles)
    : _particles(seed, maxParticles) {}

void AnimationSystem::Advance(const std::vector<AnimationPlayer*>& players,
                              const std::vector<ParticleEmitter*>& emitters, float seconds) {
    // Players go first, so that emitters read their object's position after this frame's poses are
    // applied.
    for (AnimationPlayer* player : players) {
        if (player->IsEnabled() && player->GetObject().IsActive()) {
            Step(*player, seconds);
        }
    }
    // Hidden emitters are passed on too: the particle system has to see them to reset their run.
    _particles.Advance(emitters, seconds);
}

bool AnimationSystem::HasMotion(const std::vector<AnimationPlayer*>& players,
                                const std::vector<ParticleEmitter*>& emitters,
                                bool timeRuns) const {
    // Shown the way Advance sees them: enabled, on an active object.
    auto shown = [](const Component& component) {
        return component.IsEnabled() && component.GetObject().IsActive();
    };
    return std::any_of(players.begin(), players.end(),
                       [&](const AnimationPlayer* player) {
                           return shown(*player) && IsMoving(*player, timeRuns);
                       }) ||
           std::any_of(emitters.begin(), emitters.end(), [&](const ParticleEmitter* emitter) {
               return shown(*emitter) && IsMoving(*emitter, timeRuns);
           });
}

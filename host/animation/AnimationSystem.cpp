// Players advance before they are posed, so a state started during this frame's hooks shows its
// first frame of motion when the frame is drawn.
#include "host/animation/AnimationSystem.h"

#include <algorithm>

#include "host/animation/KeyframeSampler.h"
#include "host/animation/StatePose.h"
#include "platform/AnimationPlayer.h"
#include "platform/SceneObject.h"

namespace {

const AnimationState* FindState(const AnimationPlayer& player) {
    auto found = std::ranges::find(player.states, player.GetPlayingState(), &AnimationState::name);
    return found != player.states.end() ? &*found : nullptr;
}

void Step(AnimationPlayer& player, float seconds) {
    if (player.GetPlayCount() == 0 && !player.autoPlay.empty()) {
        player.Play(player.autoPlay);
    }
    player.Advance(seconds);
    if (const AnimationState* state = FindState(player)) {
        ApplyStatePose(player.GetObject(), *state, StateTime(*state, player.GetElapsed()));
    }
}

}  // namespace

AnimationSystem::AnimationSystem(std::uint64_t seed, std::size_t maxParticles)
    : _particles(seed, maxParticles) {}

void AnimationSystem::Advance(const std::vector<SceneObject*>& objects, float seconds) {
    for (SceneObject* object : objects) {
        if (!object->IsActive()) {
            continue;
        }
        for (const auto& component : object->GetComponents()) {
            auto* player = dynamic_cast<AnimationPlayer*>(component.get());
            if (player != nullptr && player->IsEnabled()) {
                Step(*player, seconds);
            }
        }
    }
    _particles.Advance(objects, seconds);
}

// The dice's impact sounds: surface, loudness, take, pitch, pan and the cap on voices.
#include "dice/DiceImpacts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "match/GameManager.h"
#include "menu/AudioManager.h"
#include "platform/Clock.h"
#include "platform/Physics.h"
#include "platform/SceneObject.h"
#include "platform/SoundPlayer.h"

namespace {

constexpr const char* DieTag = "Dice";
constexpr const char* FeltTag = "Ground";
constexpr std::array<const char*, DiceImpacts::SurfaceCount> SurfaceFiles{
    "impactFelt", "impactWood", "impactDie"};
// How long each surface's takes ring at their own rate, in seconds.
constexpr std::array<double, DiceImpacts::SurfaceCount> TakeSeconds{0.06, 0.08, 0.045};
// Under every other effect: a throw's knocks never take a stream from a click or a fanfare.
constexpr int ImpactPriority = 0;
constexpr int PlayOnce = 0;
// The far side still hears a blow, as a room carries it.
constexpr float FarSide = 0.35f;

bool IsDie(const SceneObject* object) {
    return object != nullptr && object->GetTag() == DieTag;
}

}  // namespace

void DiceImpacts::OnBegin() {
    _gm = GetObject().GetComponent<GameManager>();
    SoundPlayer& sound = GetHost().GetSound();
    for (std::size_t surface = 0; surface < SurfaceFiles.size(); ++surface) {
        for (std::size_t take = 0; take < Takes; ++take) {
            _takes[surface][take] =
                sound.Load(std::string(SurfaceFiles[surface]) + std::to_string(take + 1) + ".wav");
        }
    }
}

void DiceImpacts::OnFrame() {
    if (_gm == nullptr || _gm->am == nullptr || !_gm->am->sfxBool) {
        return;
    }
    _heard.clear();
    for (const PhysicsImpact& impact : GetHost().GetPhysics().GetImpacts()) {
        if ((IsDie(impact.first) || IsDie(impact.second)) && VolumeOf(impact.impulse) > 0.0f) {
            _heard.push_back(&impact);
        }
    }
    // The hardest blows of the frame take the voices first.
    std::sort(_heard.begin(), _heard.end(),
              [](const auto* a, const auto* b) { return a->impulse > b->impulse; });
    for (const PhysicsImpact* impact : _heard) {
        Play(*impact, VolumeOf(impact->impulse));
    }
}

DiceImpacts::Surface DiceImpacts::SurfaceOf(const PhysicsImpact& impact) {
    const SceneObject* other = IsDie(impact.first) ? impact.second : impact.first;
    if (IsDie(other)) {
        return Surface::Die;
    }
    return other != nullptr && other->GetTag() == FeltTag ? Surface::Felt : Surface::Wood;
}

float DiceImpacts::VolumeOf(float impulse) {
    if (!(impulse >= QuietestImpulse)) {
        return 0.0f;
    }
    return std::min(1.0f, std::sqrt(impulse / LoudestImpulse));
}

std::array<float, 2> DiceImpacts::Panned(float volume, float x, float width) {
    const float across = width > 0.0f ? std::clamp(x / width, -1.0f, 1.0f) : 0.0f;
    const float far = 1.0f - (1.0f - FarSide) * std::abs(across);
    return across < 0.0f ? std::array{volume, volume * far} : std::array{volume * far, volume};
}

void DiceImpacts::Play(const PhysicsImpact& impact, float volume) {
    const double now = GetHost().GetClock().GetUnscaledTime();
    auto voice = std::find_if(_voiceEnds.begin(), _voiceEnds.end(),
                              [now](double endsAt) { return endsAt <= now; });
    if (voice == _voiceEnds.end()) {
        return;
    }
    const auto surface = static_cast<std::size_t>(SurfaceOf(impact));
    // Never the same take twice running on one surface: two knocks in a row sound like two.
    int take = static_cast<int>(NextVariety() * (Takes - 1));
    if (take >= _lastTake[surface]) {
        ++take;
    }
    take = std::min(take, Takes - 1);
    _lastTake[surface] = take;
    const float rate = 1.0f + PitchSpread * (2.0f * NextVariety() - 1.0f);
    const std::array<float, 2> sides = Panned(volume, impact.point.x, halfWidth);
    GetHost().GetSound().Play(_takes[surface][static_cast<std::size_t>(take)], sides[0], sides[1],
                              ImpactPriority, PlayOnce, rate);
    *voice = now + TakeSeconds[surface] / rate;
}

float DiceImpacts::NextVariety() {
    // xorshift32: cheap, and apart from the host's generator.
    _variety ^= _variety << 13;
    _variety ^= _variety >> 17;
    _variety ^= _variety << 5;
    return static_cast<float>(_variety >> 8) / static_cast<float>(1u << 24);
}

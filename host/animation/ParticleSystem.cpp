// Particles live in world space: once sent they no longer follow their emitter.
#include "host/animation/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/SceneObject.h"

namespace {

// A looping emitter with a tiny emission time cannot start more emissions than this in a frame.
constexpr int MaxEmissionsPerFrame = 64;

bool IsRunning(const ParticleEmitter& emitter) {
    return emitter.IsEnabled() && emitter.GetObject().IsActive();
}

void Age(ParticleEmitter& emitter, float seconds) {
    auto& particles = emitter.GetRun().particles;
    for (ParticleEmitter::Particle& particle : particles) {
        particle.age += seconds;
        // Velocity changes before position, so this step's gravity already shows in its move: from
        // rest, gravity -10 over 0.1 s gives velocity -1 and a move of -0.1.
        particle.velocity.y += emitter.gravity * seconds;
        particle.position = particle.position + particle.velocity * seconds;
    }
    std::erase_if(particles, [&](const ParticleEmitter::Particle& particle) {
        return particle.age >= emitter.lifetime;
    });
}

// The burst of each emission that starts and the particles the rate has earned meanwhile.
int DueCount(ParticleEmitter& emitter, float seconds) {
    ParticleEmitter::Run& run = emitter.GetRun();
    int due = 0;
    if (!run.started) {
        run.started = true;
        due += emitter.burstCount;
    }
    // A looping emitter without a duration must not repeat: its emission would be over on every
    // pass, and each pass would add another burst.
    const bool repeats = emitter.looping && emitter.duration > 0.0f;
    float left = seconds;
    for (int emissions = 0; emissions < MaxEmissionsPerFrame; ++emissions) {
        // A frame may span several emissions. With duration 1, emission time 0.9 and 0.3 s to
        // spend, the first pass uses 0.1, then the second restarts at 0, adds a burst and uses the
        // other 0.2.
        if (repeats && run.emissionTime >= emitter.duration) {
            run.emissionTime = 0.0f;
            due += emitter.burstCount;
        }
        // Limited to what remains of the emission, so the rate earns nothing after the end of an
        // emitter that does not repeat.
        const float step = std::min(left, std::max(emitter.duration - run.emissionTime, 0.0f));
        run.owed += emitter.rate * step;
        run.emissionTime += step;
        left -= step;
        if (left <= 0.0f || !repeats) {
            break;
        }
    }
    // The fraction is carried over, so slow rates still emit: at rate 30 and 0.05 s a frame, 1.5
    // is owed, 1 is sent, and the 0.5 kept makes 2 the next time.
    const float whole = std::floor(run.owed);
    run.owed -= whole;
    return due + static_cast<int>(whole);
}

std::uint8_t Mix(std::uint8_t from, std::uint8_t to, float t) {
    // The difference is taken as int, so fading down works: from 200 to 100 at 0.25 gives 175. The
    // result fits a byte only because t lies in 0 to 1.
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * t));
}

LiveParticle Show(const ParticleEmitter& emitter, const ParticleEmitter::Particle& particle) {
    // The lifetime is above zero for any particle that gets here: Age removes them all otherwise,
    // and Advance emits none.
    const float t = std::clamp(particle.age / emitter.lifetime, 0.0f, 1.0f);
    const Color a = emitter.startColor;
    const Color b = emitter.endColor;
    return {particle.position, emitter.startSize + (emitter.endSize - emitter.startSize) * t,
            Color{Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)},
            emitter.sprite};
}

}  // namespace

ParticleSystem::ParticleSystem(std::uint64_t seed, std::size_t maxParticles)
    : _random(seed), _maxParticles(maxParticles) {}

void ParticleSystem::Advance(const std::vector<ParticleEmitter*>& emitters, float seconds) {
    std::vector<ParticleEmitter*> running;
    for (ParticleEmitter* emitter : emitters) {
        if (IsRunning(*emitter)) {
            running.push_back(emitter);
        } else {
            // Dropping the whole run also clears its started mark, which is what brings the first
            // burst again.
            emitter->GetRun() = {};
        }
    }

    // All emitters age before any emits, so the cap is measured against the total still alive and
    // expired particles have made room.
    std::size_t alive = 0;
    for (ParticleEmitter* emitter : running) {
        Age(*emitter, seconds);
        alive += emitter->GetRun().particles.size();
    }
    for (ParticleEmitter* emitter : running) {
        // DueCount runs even when nothing can be emitted, as it also moves the emission clock.
        // What finds no room is lost, not postponed. A negative count is raised to 0 before it
        // could wrap to a huge unsigned one.
        const auto due = static_cast<std::size_t>(std::max(DueCount(*emitter, seconds), 0));
        const std::size_t room = alive < _maxParticles ? _maxParticles - alive : 0;
        // Earlier emitters take the room first: with a cap of 2000 and 1990 alive, 25 due become
        // 10, and the emitters after it get none.
        const std::size_t count = std::min(due, room);
        if (emitter->lifetime > 0.0f) {
            Emit(*emitter, count);
            alive += count;
        }
    }

    // Rebuilt after emission, so new particles are listed in the frame that sends them.
    _live.clear();
    for (const ParticleEmitter* emitter : running) {
        for (const ParticleEmitter::Particle& particle : emitter->GetRun().particles) {
            _live.push_back(Show(*emitter, particle));
        }
    }
}

// Each particle takes six random numbers in a fixed order: three for the offset, then cone angle,
// turn and speed. Changing the order or the number of draws changes what a seed replays.
void ParticleSystem::Emit(ParticleEmitter& emitter, std::size_t count) {
    const SceneObject& object = emitter.GetObject();
    const Vec3 origin = object.GetPosition();
    const Quat rotation = object.GetRotation();
    // The angle is measured from the object's own y axis to the cone's edge: 0 sends everything
    // along that axis, while 180 makes the cosine range -1 to 1, the whole sphere.
    const float spread = std::clamp(emitter.spread, 0.0f, 180.0f) * std::numbers::pi_v<float> / 180;
    const Vec3 box = emitter.boxSize;
    auto& particles = emitter.GetRun().particles;
    for (std::size_t i = 0; i < count; ++i) {
        const Vec3 offset{box.x * _random.RangeFloat(-0.5f, 0.5f),
                          box.y * _random.RangeFloat(-0.5f, 0.5f),
                          box.z * _random.RangeFloat(-0.5f, 0.5f)};
        // Uniform over the cap of the sphere that the cone cuts out.
        const float cosAngle = _random.RangeFloat(std::cos(spread), 1.0f);
        // Rounding could push the difference just below zero, and its square root would be NaN.
        const float sinAngle = std::sqrt(std::max(0.0f, 1.0f - cosAngle * cosAngle));
        const float around = _random.RangeFloat(0.0f, 2.0f * std::numbers::pi_v<float>);
        const Vec3 direction{sinAngle * std::cos(around), cosAngle, sinAngle * std::sin(around)};
        const float speed = emitter.speed * _random.RangeFloat(0.5f, 1.0f);
        // Offset and direction are turned by the object's rotation once, here. Age has already run
        // for this frame, so the particle first moves on the next one.
        particles.push_back(
            {origin + rotation.Rotate(offset), rotation.Rotate(direction) * speed, 0.0f});
    }
}

// ParticleEmitter: sends out small tinted sprites from its object; the host simulates and draws
// them while the object is shown, and starts the emission over each time it is shown again.
#pragma once

#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Sprite.h"
#include "platform/Vec3.h"

class ParticleEmitter : public Component {
public:
    // Particles a second during each emission of `duration` seconds.
    float rate = 0.0f;
    // Particles sent at once when an emission starts.
    int burstCount = 0;
    float duration = 1.0f;
    // A looping emitter starts a new emission (with its burst) when one ends; else it goes quiet.
    bool looping = false;
    // Seconds each particle lives.
    float lifetime = 1.0f;
    // The fastest start speed in world units a second; each particle leaves at half to all of it.
    float speed = 1.0f;
    // Half-angle in degrees of the cone around the object's up axis that particles leave in;
    // 180 sends them every way.
    float spread = 30.0f;
    // Particles start anywhere in a box of this size centred on the object (zero: at its centre).
    Vec3 boxSize;
    // Colour and world size over a particle's life, from birth to death.
    Color startColor;
    Color endColor;
    float startSize = 0.1f;
    float endSize = 0.1f;
    // World units a second squared along the world's y axis (negative pulls down).
    float gravity = 0.0f;
    Sprite sprite;

    // What the host's particle pass keeps for this emitter, held here so that it ends with it.
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0.0f;
    };
    struct Run {
        std::vector<Particle> particles;
        bool started = false;
        float emissionTime = 0.0f;
        // Particles due from the rate but not yet sent, as a fraction carried between frames.
        float owed = 0.0f;
    };
    Run& GetRun() { return _run; }
    const Run& GetRun() const { return _run; }

private:
    Run _run;
};

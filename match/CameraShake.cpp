// The shake moves the camera only sideways, so the view of the table stays level.
#include "match/CameraShake.h"

#include "platform/Clock.h"
#include "platform/Random.h"

Sequence CameraShake::Shake(float duration, float magnitude) {
    SceneObject& camera = GetObject();
    Vec3 start = camera.GetLocalPosition();
    float elapsed = 0.0f;
    while (elapsed < duration) {
        float r = GetHost().GetRandom().RangeFloat(-1.0f, 1.0f);
        camera.SetLocalPosition({r * magnitude, 0.0f, start.z});
        elapsed += GetHost().GetClock().GetDeltaTime();
        co_await NextFrame{};
    }
    camera.SetLocalPosition(start);
}

// A turn interpolates the Euler angles, not the rotation, and ends by setting its target outright
// so that the yaw never drifts from the quarter turns.
#include "menu/MenuRotCam.h"

#include <algorithm>

#include "menu/MenuManager.h"
#include "platform/Clock.h"

namespace {

Vec3 Lerp(Vec3 from, Vec3 to, float t) {
    return from + (to - from) * t;
}

}  // namespace

void MenuRotCam::OnBegin() {
    ShowSpot(spotTen);
}

void MenuRotCam::OnFrame() {
    const float y = GetObject().GetEulerAngles().y;
    // Exactly on a boundary the spot stays as it was.
    if ((y > 0.0f && y < 45.0f) || (y > 315.0f && y < 360.0f)) {
        ShowSpot(spotTen);
    } else if (y > 45.0f && y < 135.0f) {
        ShowSpot(spotPlayers);
    } else if (y > 135.0f && y < 225.0f) {
        ShowSpot(spotRules);
    } else if (y > 225.0f && y < 315.0f) {
        ShowSpot(spotDices);
    }
}

void MenuRotCam::RightArrow() {
    StartTurn(_rotRight);
}

void MenuRotCam::LeftArrow() {
    StartTurn(_rotLeft);
}

void MenuRotCam::StartTurn(Vec3 rotation) {
    if (_isRunning) {
        return;
    }
    if (mm != nullptr) {
        mm->PlaySound();
    }
    StartSequence(Turn(rotation));
}

Sequence MenuRotCam::Turn(Vec3 rotation) {
    Clock& clock = GetHost().GetClock();
    SceneObject& camera = GetObject();
    _isRunning = true;
    const double endTime = clock.GetTime() + Speed;
    const Vec3 fromAngle = camera.GetEulerAngles();
    const Vec3 targetRot = fromAngle + rotation;
    float t = 0.0f;
    while (clock.GetTime() <= endTime) {
        t += clock.GetDeltaTime();
        camera.SetEulerAngles(Lerp(fromAngle, targetRot, std::clamp(t / Speed, 0.0f, 1.0f)));
        co_await NextFrame{};
    }
    camera.SetEulerAngles(targetRot);
    _isRunning = false;
}

void MenuRotCam::ShowSpot(SceneObject* spot) {
    for (SceneObject* each : {spotTen, spotPlayers, spotRules, spotDices}) {
        if (each != nullptr) {
            each->SetActive(each == spot);
        }
    }
}

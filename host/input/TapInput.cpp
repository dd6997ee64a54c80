// The tap path: blockers first, then the camera ray into Bullet, then the hit object's OnTap.
#include "host/input/TapInput.h"

#include <cstddef>

#include "host/scene/SceneRunner.h"
#include "platform/Behaviour.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"

namespace {

// The collider a finger aims at: the first solid one of the object.
const BoxCollider* SolidCollider(const SceneObject& object) {
    for (const auto& component : object.GetComponents()) {
        auto* collider = dynamic_cast<const BoxCollider*>(component.get());
        // Trigger colliders are passed over. When only those exist the result is null, and
        // TapObject aims at the object's position instead.
        if (collider != nullptr && !collider->isTrigger) {
            return collider;
        }
    }
    return nullptr;
}

void SendTap(SceneObject& object) {
    // A behaviour's OnTap may add components to its object; those wait for the next tap.
    std::size_t count = object.GetComponents().size();
    for (std::size_t i = 0; i < count; ++i) {
        // The list is read afresh by index in each round, because an OnTap that adds a component
        // may move the list's storage and leave an iterator dangling.
        auto* behaviour = dynamic_cast<Behaviour*>(object.GetComponents()[i].get());
        if (behaviour != nullptr && behaviour->IsEnabled()) {
            behaviour->OnTap();
        }
    }
}

}  // namespace

TapInput::TapInput(SceneRunner& runner) : _runner(runner) {}

TapResult TapInput::TapScreen(Vec2 pixel) {
    // The pixel plays no part in this check: one shown blocker anywhere stops every tap on the
    // world. It comes before the camera search, so a scene with a blocker and no camera reports
    // Blocked, not NoCamera.
    if (IsBlockerShown()) {
        return {TapResult::Outcome::Blocked, nullptr};
    }
    Camera* camera = FindActiveCamera();
    if (camera == nullptr) {
        return {TapResult::Outcome::NoCamera, nullptr};
    }
    CameraRay view = CameraRay::Of(*camera, _screen);
    if (!view.IsOnScreen(pixel)) {
        return {TapResult::Outcome::Missed, nullptr};
    }
    Ray ray = view.Through(pixel);
    auto hit = _runner.GetBulletWorld().Raycast(ray.origin, ray.direction, ray.length);
    if (!hit) {
        return {TapResult::Outcome::Missed, nullptr};
    }
    // The result is Tapped even when the object has no enabled behaviour to receive the call.
    SendTap(*hit->object);
    return {TapResult::Outcome::Tapped, hit->object};
}

TapResult TapInput::TapObject(const SceneObject& object) {
    Camera* camera = FindActiveCamera();
    if (camera == nullptr) {
        return {TapResult::Outcome::NoCamera, nullptr};
    }
    const BoxCollider* collider = SolidCollider(object);
    // The collider's centre is relative to its object, so it is transformed into the world before
    // being projected.
    Vec3 aim = collider != nullptr ? object.TransformPoint(collider->center) : object.GetPosition();
    std::optional<Vec2> pixel = CameraRay::Of(*camera, _screen).Project(aim);
    if (!pixel) {
        return {TapResult::Outcome::Missed, nullptr};
    }
    // The tap takes the full screen path, so it can still be Blocked, and the object in the result
    // may be another one that stands in front. A caller that needs this very object must compare
    // the two.
    return TapScreen(*pixel);
}

Camera* TapInput::FindActiveCamera() const {
    for (SceneObject* object : _runner.GetObjects()) {
        Camera* camera = object->GetComponent<Camera>();
        if (camera != nullptr && camera->IsEnabled() && object->IsActive()) {
            return camera;
        }
    }
    return nullptr;
}

bool TapInput::IsBlockerShown() const {
    for (SceneObject* object : _runner.GetObjects()) {
        if (!object->IsActive()) {
            continue;
        }
        // Walks all the components, so a blocking image counts even when it is not the object's
        // first Image.
        for (const auto& component : object->GetComponents()) {
            auto* image = dynamic_cast<const Image*>(component.get());
            if (image != nullptr && image->blocksTaps && image->IsEnabled()) {
                return true;
            }
        }
    }
    return false;
}

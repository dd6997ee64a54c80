// The rig stands over the middle of the board and carries the tilt; the camera sits back along
// the rig's view axis, at a local position of (0, 0, z) that its shake moves sideways.
#include "authoring/MatchCamera.h"

#include "authoring/WorldLayout.h"
#include "match/CameraShake.h"
#include "platform/Camera.h"
#include "platform/SceneHost.h"
#include "platform/SceneObject.h"

namespace {

// Far back and narrow, so that the back of the board shows its dice nearly as large as the front:
// the board fills a portrait's width and a die on it stands some 66 pixels across at 540 × 960.
constexpr Vec3 CameraTarget{0.0f, 2.0f, -1.5f};
constexpr float CameraDistance = 21.0f;
constexpr float CameraFieldOfView = 40.0f;
// A wide window has no bars above and below the view, so the same framing fills its height.
constexpr float WideFieldOfView = 30.0f;

}  // namespace

CameraShake& AddMatchCamera(SceneHost& host) {
    SceneObject& rig = AddWorldObject(host, "CameraRig", CameraTarget);
    rig.SetEulerAngles(FacingMatchCamera);
    SceneObject& camera = AddWorldObject(host, "MainCamera", {0.0f, 0.0f, -CameraDistance}, &rig);
    Camera& lens = camera.AddComponent<Camera>();
    lens.fieldOfView = CameraFieldOfView;
    lens.wideFieldOfView = WideFieldOfView;
    return camera.AddComponent<CameraShake>();
}

// The camera matrices on GLM, and the two ways through them: a pixel into the world and back.
#include "host/view/CameraRay.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>

#include "platform/Camera.h"
#include "platform/SceneObject.h"

namespace {

glm::vec3 ToGlm(Vec3 v) {
    return {v.x, v.y, v.z};
}

Vec3 FromGlm(glm::vec3 v) {
    return {v.x, v.y, v.z};
}

// The scenes are authored for a 9:16 portrait; a narrower window would crop the sides, so the
// vertical field opens until the horizontal one matches what 9:16 shows.
float FittedFieldOfView(float fieldOfViewDegrees, float aspect) {
    if (aspect >= AuthoredAspect) {
        return glm::radians(fieldOfViewDegrees);
    }
    float halfTan = std::tan(glm::radians(fieldOfViewDegrees) / 2) * AuthoredAspect / aspect;
    return 2 * std::atan(halfTan);
}

glm::vec3 Unproject(const glm::mat4& inverseViewProjection, float x, float y, float depth) {
    glm::vec4 point = inverseViewProjection * glm::vec4(x, y, depth, 1.0f);
    return glm::vec3(point) / point.w;
}

}  // namespace

CameraRay::CameraRay(Vec3 position, Quat rotation, float fieldOfView, float nearPlane,
                     float farPlane, ScreenSize screen)
    : _screen(screen), _nearPlane(nearPlane) {
    Quat unit = rotation.Normalized();
    glm::mat4 pose = glm::translate(glm::mat4(1.0f), ToGlm(position)) *
                     glm::mat4_cast(glm::quat(unit.w, unit.x, unit.y, unit.z));
    // OpenGL looks down -z; the camera looks down its +z.
    _view = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
    float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    _projection =
        glm::perspective(FittedFieldOfView(fieldOfView, aspect), aspect, nearPlane, farPlane);
    _inverseViewProjection = glm::inverse(_projection * _view);
}

CameraRay CameraRay::Of(const Camera& camera, ScreenSize screen) {
    const SceneObject& object = camera.GetObject();
    const bool wide = screen.width > screen.height && camera.wideFieldOfView > 0.0f;
    return CameraRay(object.GetPosition(), object.GetRotation(),
                     wide ? camera.wideFieldOfView : camera.fieldOfView, camera.nearPlane,
                     camera.farPlane, screen);
}

Ray CameraRay::Through(Vec2 pixel) const {
    float x = 2.0f * pixel.x / static_cast<float>(_screen.width) - 1.0f;
    float y = 1.0f - 2.0f * pixel.y / static_cast<float>(_screen.height);
    glm::vec3 nearPoint = Unproject(_inverseViewProjection, x, y, -1.0f);
    glm::vec3 farPoint = Unproject(_inverseViewProjection, x, y, 1.0f);
    glm::vec3 along = farPoint - nearPoint;
    float length = glm::length(along);
    return {FromGlm(nearPoint), FromGlm(along / length), length};
}

std::optional<Vec2> CameraRay::Project(Vec3 world) const {
    glm::vec4 clip = _projection * _view * glm::vec4(ToGlm(world), 1.0f);
    // With a perspective projection clip w is the depth in front of the camera.
    if (clip.w < _nearPlane) {
        return std::nullopt;
    }
    float x = clip.x / clip.w;
    float y = clip.y / clip.w;
    return Vec2{(x + 1.0f) * 0.5f * static_cast<float>(_screen.width),
                (1.0f - y) * 0.5f * static_cast<float>(_screen.height)};
}

bool CameraRay::IsOnScreen(Vec2 pixel) const {
    return pixel.x >= 0.0f && pixel.y >= 0.0f && pixel.x <= static_cast<float>(_screen.width) &&
           pixel.y <= static_cast<float>(_screen.height);
}

// The scene's lossy scale ignores the parents' rotations, as the physics and the taps do.
#include "host/render/WorldTransform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/SceneObject.h"

glm::mat4 WorldTransform(const SceneObject& object) {
    Vec3 p = object.GetPosition();
    Quat q = object.GetRotation().Normalized();
    Vec3 s = object.GetLossyScale();
    return glm::translate(glm::mat4(1.0f), {p.x, p.y, p.z}) *
           glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z)) *
           glm::scale(glm::mat4(1.0f), {s.x, s.y, s.z});
}

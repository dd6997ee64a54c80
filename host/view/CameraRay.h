// CameraRay: the link between screen pixels and the world through a perspective camera, shared by
// taps (a pixel to a ray) and by anything that needs a world point on the screen (the reverse).
//
// The camera looks along its local +z, with its local +x to the right of the screen and +y up, as
// in a scene editor: a turn of +90 degrees about y turns the view to the right. The matrices map
// that view onto OpenGL's clip space, which mirrors it; a renderer that draws with them sees
// front faces wound clockwise.
#pragma once

#include <optional>

#include <glm/mat4x4.hpp>

#include "platform/Quat.h"
#include "platform/ScreenRect.h"
#include "platform/Vec3.h"

class Camera;

// A window's drawable size in pixels.
struct ScreenSize {
    int width = 1080;
    int height = 1920;
};

// The width over height the scenes are framed for.
inline constexpr float AuthoredAspect = 9.0f / 16.0f;

struct Ray {
    Vec3 origin;
    // Unit length.
    Vec3 direction;
    // From the near plane to the far plane along the direction.
    float length = 0.0f;
};

class CameraRay {
public:
    // A camera at that world pose; fieldOfView is vertical, in degrees, as seen at 9:16 or wider.
    // On a narrower screen the vertical field widens so the horizontal one never shrinks.
    CameraRay(Vec3 position, Quat rotation, float fieldOfView, float nearPlane, float farPlane,
              ScreenSize screen);
    // The camera component seen through its object's world transform, with its wide field of
    // view on a screen wider than it is tall.
    static CameraRay Of(const Camera& camera, ScreenSize screen);

    // The ray from the near plane through that pixel (from the top left corner, y down).
    Ray Through(Vec2 pixel) const;
    // The pixel where a world point appears; empty for a point that is not in front of the near
    // plane. The pixel may lie outside the screen.
    std::optional<Vec2> Project(Vec3 world) const;
    bool IsOnScreen(Vec2 pixel) const;

    const glm::mat4& GetView() const { return _view; }
    const glm::mat4& GetProjection() const { return _projection; }

private:
    ScreenSize _screen;
    float _nearPlane;
    glm::mat4 _view;
    glm::mat4 _projection;
    glm::mat4 _inverseViewProjection;
};

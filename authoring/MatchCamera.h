// MatchCamera: the match's camera, which frames in a portrait view the stands in front, the
// table, the wall behind it and the players' labels above the wall, and in a wide window the same
// over its whole height; it shakes for a five of a kind. World labels turned by FacingMatchCamera
// face it squarely.
#pragma once

#include "platform/Vec3.h"

class CameraShake;
class SceneHost;

inline constexpr float MatchCameraPitch = 30.0f;
inline constexpr Vec3 FacingMatchCamera{MatchCameraPitch, 0.0f, 0.0f};

CameraShake& AddMatchCamera(SceneHost& host);

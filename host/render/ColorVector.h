// ColorVector: a colour of bytes as the 0..1 vector that shaders take.
#pragma once

#include <glm/vec4.hpp>

#include "platform/Color.h"

inline glm::vec4 ToVec4(Color c) {
    return glm::vec4(c.r, c.g, c.b, c.a) / 255.0f;
}

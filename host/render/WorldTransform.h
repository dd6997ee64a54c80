// WorldTransform: an object's local-to-world matrix, composed from its world position, rotation
// and scale as the scene reports them.
#pragma once

#include <glm/mat4x4.hpp>

class SceneObject;

glm::mat4 WorldTransform(const SceneObject& object);

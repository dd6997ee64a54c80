// LightRig: the lights that a frame is lit by. The key light is the active Light on the object
// named "KeyLight" or, failing that, the first active Light on an object without a parent; it
// shines as a directional light from its position towards the world's origin. Every other active
// Light is a point light (the stands', the wall's spots), the first MaxPointLights in scene order.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

class SceneObject;

struct KeyLight {
    // Unit length, from the lit surfaces towards the light.
    glm::vec3 toward{0.3f, 0.9f, -0.3f};
    // Colour × intensity.
    glm::vec3 color{0.8f, 0.8f, 0.8f};
    glm::vec3 position{0.0f, 10.0f, 0.0f};
    bool found = false;

    friend bool operator==(const KeyLight&, const KeyLight&) = default;
};

struct PointLight {
    glm::vec3 position;
    glm::vec3 color;
    float range;

    friend bool operator==(const PointLight&, const PointLight&) = default;
};

struct LightSet {
    KeyLight key;
    std::vector<PointLight> points;

    friend bool operator==(const LightSet&, const LightSet&) = default;
};

LightSet CollectLights(const std::vector<SceneObject*>& objects);

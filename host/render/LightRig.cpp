// Only lights whose component is enabled and whose object is shown count, so that a stand's
// light goes on with its object.
#include "host/render/LightRig.h"

#include <glm/geometric.hpp>

#include "host/render/ShaderSources.h"
#include "platform/Light.h"
#include "platform/SceneObject.h"

namespace {

// Scales 0 to 255 channels to shares of one before the intensity, with no upper clamp: a channel
// of 255 at intensity 2 gives 2.0.
glm::vec3 Radiance(const Light& light) {
    return glm::vec3(light.color.r, light.color.g, light.color.b) / 255.0f * light.intensity;
}

const Light* ShownLight(const SceneObject& object) {
    const Light* light = object.GetComponent<Light>();
    return light != nullptr && light->IsEnabled() && object.IsActive() ? light : nullptr;
}

const Light* FindKey(const std::vector<SceneObject*>& objects) {
    for (const SceneObject* object : objects) {
        if (object->GetName() == "KeyLight") {
            if (const Light* light = ShownLight(*object)) {
                return light;
            }
        }
    }
    // A second pass, so that a shown "KeyLight" wins even when a parentless light comes before it
    // in the list.
    for (const SceneObject* object : objects) {
        if (object->GetParent() == nullptr) {
            if (const Light* light = ShownLight(*object)) {
                return light;
            }
        }
    }
    return nullptr;
}

}  // namespace

LightSet CollectLights(const std::vector<SceneObject*>& objects) {
    LightSet set;
    const Light* key = FindKey(objects);
    // With no key light, set.key keeps its default direction and colour, and found stays false.
    if (key != nullptr) {
        Vec3 p = key->GetObject().GetPosition();
        glm::vec3 position{p.x, p.y, p.z};
        set.key.position = position;
        // A light at the origin has no direction, and normalizing a zero vector would give NaNs,
        // so it shines from straight above.
        set.key.toward =
            glm::length(position) > 1e-4f ? glm::normalize(position) : glm::vec3(0, 1, 0);
        set.key.color = Radiance(*key);
        set.key.found = true;
    }
    for (const SceneObject* object : objects) {
        const Light* light = ShownLight(*object);
        // The key is skipped by pointer, or it would light the scene twice.
        if (light == nullptr || light == key) {
            continue;
        }
        // Tested after the skips, so hidden lights and the key take up none of the MaxPointLights
        // places.
        if (set.points.size() == static_cast<std::size_t>(MaxPointLights)) {
            break;
        }
        Vec3 p = object->GetPosition();
        set.points.push_back({{p.x, p.y, p.z}, Radiance(*light), light->range});
    }
    return set;
}

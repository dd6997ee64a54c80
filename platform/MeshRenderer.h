// MeshRenderer: draws one of the game's meshes with a material.
#pragma once

#include <string>
#include <utility>

#include "platform/Component.h"
#include "platform/Material.h"

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::string meshName, Material drawnWith)
        : mesh(std::move(meshName)), material(std::move(drawnWith)) {}

    // A mesh the renderer knows by name ("box", "die", "stand", ...), sized by the object's scale.
    std::string mesh = "box";
    Material material;
    bool castsShadow = true;
};

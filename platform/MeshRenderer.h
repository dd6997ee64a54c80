// MeshRenderer: draws one of the game's meshes with a material.
#pragma once

#include <string>
#include <utility>

#include "platform/Component.h"
#include "platform/Material.h"

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::string mesh, Material material)
        : mesh(std::move(mesh)), material(std::move(material)) {}

    // A mesh the renderer knows by name ("box", "die", "stand", ...), sized by the object's scale.
    std::string mesh = "box";
    Material material;
    bool castsShadow = true;
};

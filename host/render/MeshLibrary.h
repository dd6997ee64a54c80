// MeshLibrary: the game's meshes on the GPU, made once at start-up; each draws with one call.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "host/render/GlBuffer.h"
#include "host/render/GlVertexArray.h"

class MeshLibrary {
public:
    // The smallest box in the mesh's own space that holds all its vertices.
    struct Bounds {
        glm::vec3 low{0.0f};
        glm::vec3 high{0.0f};
    };

    MeshLibrary();

    // Draws the named mesh (a box for a name it does not know) with the bound program.
    void Draw(std::string_view name) const;
    // The bounds of the mesh that Draw draws for that name.
    Bounds GetBounds(std::string_view name) const;

private:
    struct GpuMesh {
        GlVertexArray layout;
        GlBuffer vertices;
        GlBuffer indices;
        GLsizei indexCount = 0;
        Bounds bounds;
    };

    const GpuMesh& Find(std::string_view name) const;

    std::map<std::string, GpuMesh, std::less<>> _meshes;
};

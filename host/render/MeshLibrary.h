// MeshLibrary: the game's meshes on the GPU, made once at start-up; each draws with one call.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "host/render/GlBuffer.h"
#include "host/render/GlVertexArray.h"

class MeshLibrary {
public:
    MeshLibrary();

    // Draws the named mesh (a box for a name it does not know) with the bound program.
    void Draw(std::string_view name) const;

private:
    struct GpuMesh {
        GlVertexArray layout;
        GlBuffer vertices;
        GlBuffer indices;
        GLsizei indexCount = 0;
    };

    std::map<std::string, GpuMesh, std::less<>> _meshes;
};

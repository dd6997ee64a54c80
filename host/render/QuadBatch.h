// QuadBatch: textured quads gathered on the CPU and drawn with one call: the glyphs of a label, or
// one image.
#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "host/render/GlBuffer.h"
#include "host/render/GlVertexArray.h"

class QuadBatch {
public:
    QuadBatch();

    void Clear() { _vertices.clear(); }
    bool IsEmpty() const { return _vertices.empty(); }
    // Corners in order top left, top right, bottom right, bottom left; uv0 at the top left.
    void Add(const glm::vec3 (&corners)[4], glm::vec2 uv0, glm::vec2 uv1);
    // Draws what was added with the bound program; false when there was nothing to draw.
    bool Draw();

private:
    struct Vertex {
        float position[3];
        float uv[2];
    };

    GlVertexArray _layout;
    GlBuffer _buffer;
    std::vector<Vertex> _vertices;
};

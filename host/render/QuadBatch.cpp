// The buffer is refilled for every batch: a frame's labels change freely, and there are few.
#include "host/render/QuadBatch.h"

#include <cstddef>

// Turns each quad into two triangles in a CPU list, then uploads the whole list and draws it. Draw
// leaves the list as it was, so a caller starting another batch calls Clear first; otherwise the
// old quads are drawn again.
QuadBatch::QuadBatch() : _layout(GlVertexArray::Create()), _buffer(GlBuffer::Create()) {
    glBindVertexArray(_layout.Get());
    glBindBuffer(GL_ARRAY_BUFFER, _buffer.Get());
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glBindVertexArray(0);
}

void QuadBatch::Add(const glm::vec3 (&corners)[4], glm::vec2 uv0, glm::vec2 uv1) {
    auto vertex = [](glm::vec3 p, float u, float v) { return Vertex{{p.x, p.y, p.z}, {u, v}}; };
    Vertex topLeft = vertex(corners[0], uv0.x, uv0.y);
    Vertex topRight = vertex(corners[1], uv1.x, uv0.y);
    Vertex bottomRight = vertex(corners[2], uv1.x, uv1.y);
    Vertex bottomLeft = vertex(corners[3], uv0.x, uv1.y);
    // Both triangles share the diagonal from top left to bottom right; without indices that takes
    // six vertices a quad, so three quads draw 18.
    _vertices.insert(_vertices.end(),
                     {topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft});
}

bool QuadBatch::Draw() {
    if (_vertices.empty()) {
        return false;
    }
    glBindVertexArray(_layout.Get());
    // Binding the vertex array does not restore this binding, which glBufferData writes through;
    // the attributes go on reading the same buffer after its refill.
    glBindBuffer(GL_ARRAY_BUFFER, _buffer.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)),
                 _vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
    glBindVertexArray(0);
    return true;
}

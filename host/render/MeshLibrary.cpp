// Attribute 0 is the position, 1 the normal, 2 the texture coordinate, in every program.
#include "host/render/MeshLibrary.h"

#include <cstddef>

#include <glm/common.hpp>

#include "host/render/MeshBuilder.h"

// Builds every mesh in MeshNames once, uploads its vertices and indices, and files it under its
// name with its index count and bounds. Draw and GetBounds both look meshes up through Find, so an
// unknown name gets the same fallback from each. A GL context must be current before construction,
// since the constructor already makes GL calls.
MeshLibrary::MeshLibrary() {
    for (std::string_view name : MeshNames) {
        MeshData data = BuildMesh(name);
        GpuMesh mesh{GlVertexArray::Create(),
                     GlBuffer::Create(),
                     GlBuffer::Create(),
                     static_cast<GLsizei>(data.indices.size()),
                     {}};
        if (!data.vertices.empty()) {
            // Starting from a real vertex rather than the zero default keeps the origin from
            // stretching the box: x values from 1 to 2 would otherwise give a low of 0.
            const float* first = data.vertices.front().position;
            mesh.bounds.low = mesh.bounds.high = glm::vec3(first[0], first[1], first[2]);
        }
        for (const MeshVertex& vertex : data.vertices) {
            const glm::vec3 at(vertex.position[0], vertex.position[1], vertex.position[2]);
            mesh.bounds.low = glm::min(mesh.bounds.low, at);
            mesh.bounds.high = glm::max(mesh.bounds.high, at);
        }
        glBindVertexArray(mesh.layout.Get());
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices.Get());
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        // The bound vertex array records this binding, so it has to be bound first; Draw then
        // needs only the vertex array to find its indices.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.Get());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
        glBindVertexArray(0);
        _meshes.emplace(name, std::move(mesh));
    }
}

const MeshLibrary::GpuMesh& MeshLibrary::Find(std::string_view name) const {
    auto found = _meshes.find(name);
    if (found == _meshes.end()) {
        // The constructor stores every name in MeshNames, "box" among them, so this second lookup
        // finds an entry.
        found = _meshes.find("box");
    }
    return found->second;
}

void MeshLibrary::Draw(std::string_view name) const {
    const GpuMesh& mesh = Find(name);
    glBindVertexArray(mesh.layout.Get());
    // With an index buffer bound, the null pointer means offset zero into it.
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr);
    glBindVertexArray(0);
}

MeshLibrary::Bounds MeshLibrary::GetBounds(std::string_view name) const {
    return Find(name).bounds;
}

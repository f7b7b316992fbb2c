#pragma once

#include "render/mesh_data.h"

#include <epoxy/gl.h>

namespace render {

// Triangles on the GPU in the Vertex layout: position, normal, uv, colour at attribute
// locations 0 to 3.
class GpuMesh {
public:
    GpuMesh();
    explicit GpuMesh(const MeshData& mesh) : GpuMesh() { Upload(mesh); }
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Replaces the contents; buffers only grow, so meshes rebuilt every frame cost no allocations.
    void Upload(const MeshData& mesh);
    void Draw(GLenum mode = GL_TRIANGLES) const;
    size_t vertexCount() const { return count_; }
    // How far the farthest corner lies from the mesh's origin.
    float boundRadius() const { return boundRadius_; }

private:
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    size_t count_ = 0;
    size_t capacity_ = 0;
    float boundRadius_ = 0;
};

}  // namespace render

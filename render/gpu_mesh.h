#pragma once

#include "render/mesh_data.h"

#include <epoxy/gl.h>

namespace render {

// Triangles on the GPU in the Vertex layout: position, normal, uv, colour at attribute
// locations 0 to 3.
class GpuMesh {
public:
    // A mesh drawn for many frames keeps each distinct corner once, with the triangles as
    // indices into them, so the software renderer shades every corner once, not once per
    // triangle it belongs to. One refilled every frame goes as listed: sharing would cost
    // more to find than it saves.
    enum class Lifetime { kOneFrame, kKept };

    GpuMesh();
    explicit GpuMesh(const MeshData& mesh) : GpuMesh() { Upload(mesh, Lifetime::kKept); }
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Replaces the contents; buffers only grow, so meshes rebuilt every frame cost no allocations.
    void Upload(const MeshData& mesh, Lifetime lifetime = Lifetime::kOneFrame);
    void Draw(GLenum mode = GL_TRIANGLES) const;
    // Corners drawn: three a triangle, shared or not.
    size_t vertexCount() const { return count_; }
    // Corners kept on the GPU: fewer than drawn where triangles share them.
    size_t storedVertexCount() const { return stored_; }
    // A sphere round every corner: its centre, in the mesh's own space, and its radius.
    const engine::Vector3& boundCentre() const { return boundCentre_; }
    float boundRadius() const { return boundRadius_; }

private:
    void Fill(GLenum target, GLuint buffer, size_t& capacity, const void* data, size_t bytes);

    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint ibo_ = 0;
    size_t count_ = 0;
    size_t stored_ = 0;
    size_t capacity_ = 0;
    size_t indexCapacity_ = 0;
    bool indexed_ = false;
    GLenum indexType_ = GL_UNSIGNED_SHORT;
    engine::Vector3 boundCentre_;
    float boundRadius_ = 0;
};

}  // namespace render

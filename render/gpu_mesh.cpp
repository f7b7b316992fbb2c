/*
 * Stores a mesh in GL buffers and draws it in one call. Upload measures the bounding sphere, then
 * takes one of two paths: kept meshes are reduced to distinct corners plus indices, while
 * one-frame meshes are copied as listed. It records the path in indexed_, which Draw reads to pick
 * the matching GL call. Both paths go through Fill, which reuses a buffer while the data fits.
 */
#include "render/gpu_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace render {

namespace {

// Corners are the same when every byte is: a corner shared by faces of different normals,
// colours or texture places stays apart. No padding, so no stray bytes tell equal ones apart.
static_assert(sizeof(Vertex) == 12 * sizeof(float));
std::string_view BytesOf(const Vertex& v) { return {reinterpret_cast<const char*>(&v), sizeof(Vertex)}; }

struct SharedCorners {
    std::vector<Vertex> corners;
    std::vector<uint32_t> indices;
};

// Keeps the first of each set of identical corners and writes one index per listed corner, so the
// triangle order survives. Two triangles listed as A B C, A C D become corners A B C D and indices
// 0 1 2 0 2 3.
SharedCorners Share(const std::vector<Vertex>& listed) {
    SharedCorners shared;
    shared.indices.reserve(listed.size());
    std::unordered_map<std::string_view, uint32_t> seen;
    seen.reserve(listed.size());
    for (const Vertex& v : listed) {
        // The keys view the bytes in `listed`, which stays put; views into shared.corners would
        // dangle once that vector grew.
        const auto [at, added] = seen.try_emplace(BytesOf(v), static_cast<uint32_t>(shared.corners.size()));
        if (added) shared.corners.push_back(v);
        shared.indices.push_back(at->second);
    }
    return shared;
}

}  // namespace

GpuMesh::GpuMesh() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array records this binding, so Draw only has to bind the array to find its
    // indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &ibo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::Upload(const MeshData& mesh, Lifetime lifetime) {
    count_ = mesh.vertices.size();
    if (count_ > 0) {
        engine::Vector3 low = mesh.vertices.front().position, high = low;
        for (const Vertex& v : mesh.vertices) {
            low = engine::Vector3::Min(low, v.position);
            high = engine::Vector3::Max(high, v.position);
        }
        boundCentre_ = (low + high) * 0.5f;
        float farthest = 0;
        // Squared distances are enough to find the farthest corner and leave a single square root
        // for the end.
        for (const Vertex& v : mesh.vertices) farthest = std::max(farthest, (v.position - boundCentre_).sqrMagnitude());
        boundRadius_ = std::sqrt(farthest);
    } else {
        boundCentre_ = engine::Vector3::zero();
        boundRadius_ = 0;
    }
    indexed_ = lifetime == Lifetime::kKept && count_ > 0;
    if (!indexed_) {
        stored_ = count_;
        Fill(GL_ARRAY_BUFFER, vbo_, capacity_, mesh.vertices.data(), count_ * sizeof(Vertex));
        return;
    }
    const SharedCorners shared = Share(mesh.vertices);
    stored_ = shared.corners.size();
    Fill(GL_ARRAY_BUFFER, vbo_, capacity_, shared.corners.data(), stored_ * sizeof(Vertex));
    // The index buffer binding belongs to the bound vertex array, so this mesh's own must be bound
    // before Fill touches it.
    glBindVertexArray(vao_);
    // Indices start at 0, so 65535 corners reach only 65534 and fit in 16 bits.
    if (stored_ <= std::numeric_limits<uint16_t>::max()) {
        indexType_ = GL_UNSIGNED_SHORT;
        const std::vector<uint16_t> narrow(shared.indices.begin(), shared.indices.end());
        Fill(GL_ELEMENT_ARRAY_BUFFER, ibo_, indexCapacity_, narrow.data(), narrow.size() * sizeof(uint16_t));
    } else {
        indexType_ = GL_UNSIGNED_INT;
        Fill(GL_ELEMENT_ARRAY_BUFFER, ibo_, indexCapacity_, shared.indices.data(), shared.indices.size() * sizeof(uint32_t));
    }
    glBindVertexArray(0);
}

// Capacity is in bytes. Smaller data overwrites the front of the buffer and leaves old bytes
// behind it, which count_ keeps from being drawn.
void GpuMesh::Fill(GLenum target, GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
    glBindBuffer(target, buffer);
    if (bytes > capacity) {
        capacity = bytes;
        glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_DYNAMIC_DRAW);
    } else if (bytes > 0) {
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    }
}

void GpuMesh::Draw(GLenum mode) const {
    if (count_ == 0) return;
    glBindVertexArray(vao_);
    // Share writes one index per listed corner, so count_ is the right count for both calls.
    if (indexed_)
        glDrawElements(mode, static_cast<GLsizei>(count_), indexType_, nullptr);
    else
        glDrawArrays(mode, 0, static_cast<GLsizei>(count_));
    glBindVertexArray(0);
}

}  // namespace render

/*
 * Keeps uploaded copies of mesh assets, keyed by address and checked against a weak reference, so
 * the cache does not keep an asset alive. A lookup uploads on a miss, and pruning drops the
 * entries whose asset has gone.
 */
#include "render/model_meshes.h"

namespace render {

// Colour is not copied, so the vertices keep their default white.
MeshData ModelMeshes::PartData(const engine::Mesh::Part& part) {
    MeshData data;
    data.vertices.reserve(part.vertices.size());
    for (const engine::Mesh::Vertex& v : part.vertices) {
        Vertex vertex;
        vertex.position = v.position;
        vertex.normal = v.normal;
        vertex.uv = v.uv;
        data.vertices.push_back(vertex);
    }
    return data;
}

const std::vector<std::unique_ptr<GpuMesh>>& ModelMeshes::Get(const std::shared_ptr<const engine::Mesh>& mesh) {
    // A first lookup creates an entry with an empty weak reference, which counts as expired and so
    // takes the upload path below.
    Entry& entry = meshes_[mesh.get()];
    // The same address may come back for a new mesh once the old one is gone.
    if (entry.source.expired() || entry.source.lock() != mesh) {
        entry.source = mesh;
        entry.parts.clear();
        for (const engine::Mesh::Part& part : mesh->parts) entry.parts.push_back(std::make_unique<GpuMesh>(PartData(part)));
    }
    return entry.parts;
}

void ModelMeshes::Prune() {
    // Erasing returns the next iterator, because the erased one can no longer be advanced.
    for (auto it = meshes_.begin(); it != meshes_.end();) it = it->second.source.expired() ? meshes_.erase(it) : std::next(it);
}

}  // namespace render

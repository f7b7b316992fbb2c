#pragma once

#include "core/graphics/mesh.h"
#include "render/gpu_mesh.h"

#include <map>
#include <memory>
#include <vector>

namespace render {

// The GPU copies of mesh assets, one buffer per part, uploaded the first time a mesh is
// drawn and dropped once nothing holds the mesh any more.
class ModelMeshes {
public:
    const std::vector<std::unique_ptr<GpuMesh>>& Get(const std::shared_ptr<const engine::Mesh>& mesh);
    // Frees the buffers of meshes that are gone; once a frame.
    void Prune();
    size_t size() const { return meshes_.size(); }

    static MeshData PartData(const engine::Mesh::Part& part);

private:
    struct Entry {
        std::weak_ptr<const engine::Mesh> source;
        std::vector<std::unique_ptr<GpuMesh>> parts;
    };
    std::map<const engine::Mesh*, Entry> meshes_;
};

}  // namespace render

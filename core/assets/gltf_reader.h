#pragma once

#include "core/assets/model.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// Reads a glTF 2.0 file (.gltf with embedded or neighbouring buffers, or .glb) into a Model.
// glTF's right-handed axes become ours by mirroring x; node transforms are composed down the
// hierarchy, so every node is placed in the model's space. Triangle lists only; each
// primitive's material gives the colour (base colour, brightened by its emission, which
// also makes it unlit) and its base colour texture. Files the model names must lie in its
// own folder. Safe on any thread.
class GltfReader {
public:
    // Null on failure, with the reason in `error` (naming the file).
    static std::shared_ptr<const Model> Read(const std::filesystem::path& path, std::string* error);
};

}  // namespace engine

/*
 * Keeps one process-wide table of models by path, filled on first request and guarded by one
 * mutex. Load holds the lock while it reads, so a second caller for the same file waits and then
 * gets the stored result instead of reading it again.
 */
#include "core/assets/model_library.h"

#include "core/assets/gltf_reader.h"
#include "core/system/logger.h"

#include <map>
#include <mutex>

namespace engine {

namespace {

struct Library {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const Model>> models;
    size_t reads = 0;
};

Library& TheLibrary() {
    static Library library;
    return library;
}

}  // namespace

std::shared_ptr<const Model> ModelLibrary::Load(const std::filesystem::path& path) {
    Library& library = TheLibrary();
    // Text only: "a/./b.glb" and "a/b.glb" share a key, a relative and an absolute path do not.
    const std::string key = path.lexically_normal().string();
    std::lock_guard lock(library.mutex);
    auto found = library.models.find(key);
    if (found != library.models.end()) return found->second;
    std::string error;
    auto model = GltfReader::Read(path, &error);
    // Failed reads count too.
    ++library.reads;
    if (!model) Logger::Error("Model not loaded: " + error);
    // Null is stored as well, so a bad file is not retried until Clear.
    library.models.emplace(key, model);
    return model;
}

void ModelLibrary::Clear() {
    Library& library = TheLibrary();
    std::lock_guard lock(library.mutex);
    library.models.clear();
    library.reads = 0;
}

size_t ModelLibrary::readCount() {
    Library& library = TheLibrary();
    std::lock_guard lock(library.mutex);
    return library.reads;
}

}  // namespace engine

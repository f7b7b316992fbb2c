#pragma once

#include "core/assets/model.h"

#include <filesystem>
#include <memory>

namespace engine {

// Models read once per file and shared by everything that draws them. Scene preparation
// loads them on its worker, so building the scene on the main thread finds them read.
// A file that fails is logged once and stays null. Safe on any thread.
class ModelLibrary {
public:
    static std::shared_ptr<const Model> Load(const std::filesystem::path& path);
    // Forgets every model (tests; a model already handed out lives on with its holders).
    static void Clear();
    static size_t readCount();  // files read since the start (or the last Clear)
};

}  // namespace engine

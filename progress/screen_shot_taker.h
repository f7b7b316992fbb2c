#pragma once

#include "core/scene/behaviour.h"

#include <filesystem>

namespace game {

// Developer aid: while present, the L key saves a screenshot named after the stored "ssNo"
// (0.png, 1.png, …) in the data folder's screenshots folder and stores "ssNo" + 1.
class ScreenShotTaker : public engine::Behaviour {
public:
    void Update() override;
    void TakeScreenshot();

    static std::filesystem::path Folder();
};

}  // namespace game

#pragma once

#include "content/game_scenes.h"
#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "core/scene/scene_manager.h"
#include "core/storage/settings.h"
#include "core/ui/ui_queries.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

namespace game::testing {

// The game's own scenes in an engine on a data folder that outlives it, so a later launch
// sees what an earlier one stored. Buttons are pressed by name through the event system,
// as a player's taps arrive.
class GameScenesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() / ("game-scenes-" + std::to_string(getpid()));
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override {
        engine.reset();
        std::filesystem::remove_all(dataDir);
    }

    // A new run of the game opening `scene`; `adjust` changes the content the menu is built with.
    void Launch(const char* scene, const std::function<void(GameContent&)>& adjust = nullptr) {
        engine.reset();
        auto options = engine::EngineOptions::WithDataDir(dataDir);
        options.settings = settings;
        engine = std::make_unique<engine::Engine>(std::move(options));
        content = RegisterGameScenes(*engine, ST_ASSETS_DIR);
        if (adjust) {
            adjust(content);
            RegisterMenu();
        }
        engine::SceneManager::LoadScene(scene);
        Frames(2);  // built at the end of the first, started in the second
    }
    void Frames(int count) { engine->RunFrames(count, 1.0 / 60.0); }
    // Frames until `done`, giving the preparation worker time; false when `limit` frames pass first.
    bool RunUntil(const std::function<bool()>& done, int limit = 3000) {
        for (int frame = 0; frame < limit; ++frame) {
            if (done()) return true;
            engine->Frame(1.0 / 60.0);
            if (engine->scenes().IsPreparing()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    bool RunUntilScene(const std::string& name) { return RunUntil([&] { return ActiveScene() == name; }); }

    static std::string ActiveScene() {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        return scene ? scene->name() : "";
    }
    // A shown object by name, or by a path "Panel/Child/..." from a shown object down.
    static engine::GameObject* FindShown(const std::string& path);
    static bool Shown(const std::string& path) { return FindShown(path) != nullptr; }
    static bool Press(const std::string& button) { return engine::UiQueries::PressButton(button); }
    // The plain text of the first label on a shown object or its children.
    static std::string LabelOf(const std::string& path);

    void RegisterMenu();

    std::filesystem::path dataDir;
    engine::Settings settings;  // what the operator set, for the next launch
    std::unique_ptr<engine::Engine> engine;
    GameContent content;
};

}  // namespace game::testing

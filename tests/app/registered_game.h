#pragma once

#include "content/game_scenes.h"
#include "core/scene/engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace game::testing {

// An engine with the game's scenes and templates from the shipped assets, its progress in a
// fresh data folder.
class RegisteredGame : public ::testing::Test {
protected:
    static inline const std::filesystem::path kAssets = ST_ASSETS_DIR;

    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("game-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions::WithDataDir(dir_));
        content_ = RegisterGameScenes(*engine_, kAssets);
    }
    void TearDown() override {
        engine_.reset();
        std::filesystem::remove_all(dir_);
    }

    // Lines of a transcript, each looked for in turn: true when all appear in this order.
    static bool InOrder(const std::vector<std::string>& transcript, const std::vector<std::string>& phases) {
        size_t at = 0;
        for (const std::string& phase : phases) {
            while (at < transcript.size() && transcript[at].find(phase) == std::string::npos) ++at;
            if (at == transcript.size()) return false;
        }
        return true;
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
    GameContent content_;
};

}  // namespace game::testing

#include "content/game_scenes.h"
#include "core/engine.h"
#include "core/scene_manager.h"
#include "gameplay/game_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace game {
namespace {

// The environment is prepared on the loading worker while frames run.
TEST(StartSceneThreads, TheStartSceneHandsOverToTheStoredMissionLevel) {
    engine::Engine engine;
    RegisterGameScenes(engine, ST_ASSETS_DIR);
    engine::SceneManager::LoadScene(kStartSceneName);
    for (int frame = 0; frame < 3000 && !(GameManager::instance && GameManager::instance->vehicleObj); ++frame) {
        engine.Frame(1.0 / 60.0);
        if (engine.scenes().IsPreparing()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(GameManager::instance);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "GamePlay");
    EXPECT_TRUE(GameManager::instance->vehicleObj);
    EXPECT_GE(engine.time().time, 3.0);  // not before the loading screen's minimum time
}

}  // namespace
}  // namespace game

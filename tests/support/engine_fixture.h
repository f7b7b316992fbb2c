#pragma once

#include "core/scene/engine.h"
#include "core/scene/game_object.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine::testing {

// A headless engine stepped at exact 60 Hz frames.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine_ = std::make_unique<Engine>(Options()); }
    // engineOptions (headless by default); a fixture that needs the window's background
    // loading says so.
    virtual EngineOptions Options() const { return engineOptions; }
    static EngineOptions WindowOptions() {
        EngineOptions options;
        options.headless = false;
        return options;
    }
    void TearDown() override { engine_.reset(); }

    Engine& engine() { return *engine_; }
    void Frames(int count, double delta = 1.0 / 60.0) { engine_->RunFrames(count, delta); }
    GameObject* Make(const char* name = "object", Transform* parent = nullptr) {
        return GameObject::Create(name, parent);
    }

    EngineOptions engineOptions;  // what SetUp makes the engine with
    std::unique_ptr<Engine> engine_;
};

}  // namespace engine::testing

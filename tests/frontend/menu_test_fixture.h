#pragma once

#include "core/audio/audio_clip.h"
#include "core/audio/audio_log.h"
#include "core/audio/audio_source.h"
#include "frontend/sound_manager.h"
#include "progress/data_container.h"
#include "progress/database_manager.h"
#include "tests/support/engine_fixture.h"

#include <memory>

namespace game::testing {

// The run-wide objects every menu screen talks to: the progress store, the coin hub and the
// sound hub with its click and purchase clips.
class MenuTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        database = Make("DatabaseManager")->AddComponent<DatabaseManager>();
        coins = Make("DataContainer")->AddComponent<Data_Container>();
        engine::GameObject* sounds = Make("SoundManager");
        auto* effects = Make("Effects", sounds->transform())->AddComponent<engine::AudioSource>();
        effects->playOnAwake = false;
        sounds->AddComponent<SoundManager>();
        SoundManager::instance->soundsAudioSource = effects;
        SoundManager::instance->buttonClickClip = std::make_shared<engine::AudioClip>("click", 0.1f);
        SoundManager::instance->purchaseClip = std::make_shared<engine::AudioClip>("purchase", 0.5f);
    }

    static size_t Clicks() { return engine::AudioLog::Current().Count("click"); }
    static size_t Purchases() { return engine::AudioLog::Current().Count("purchase"); }

    // A panel as a scene holds it, shown or hidden.
    engine::GameObject* Panel(const char* name, bool shown = false, engine::Transform* parent = nullptr) {
        engine::GameObject* panel = Make(name, parent);
        panel->SetActive(shown);
        return panel;
    }

    DatabaseManager* database = nullptr;
    Data_Container* coins = nullptr;
};

}  // namespace game::testing

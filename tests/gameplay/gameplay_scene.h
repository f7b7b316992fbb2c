/*
 * Gives tests of the driving rules a small physics world in which the bus, the trigger volumes and
 * the level controllers are real scene objects. SetUp builds the recording controllers, the sound
 * hub, the hidden panel and bar, and last the bus. A test places a Zone, moves the bus with Park
 * and advances the world with Steps. What the car controller does in response shows up as strings
 * in the recorders' call lists, as causes in their explained lists, and as changes to the objects
 * the recorders hand out.
 */
#pragma once

#include "core/audio/audio_clip.h"
#include "core/audio/audio_log.h"
#include "core/audio/audio_source.h"
#include "core/ui/image.h"
#include "frontend/sound_manager.h"
#include "gameplay/m_car_controller.h"
#include "gameplay/mission_events.h"
#include "gameplay/parking_events.h"
#include "progress/static_objects.h"
#include "tests/support/physics_scene.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game::testing {

using Calls = std::vector<std::string>;

// A mission controller that writes down what the rules ask of it and holds real scene pieces.
class RecordingMission : public engine::Behaviour, public MissionEvents {
public:
    // Registers the recorder as it wakes, so no test has to hand it to the car controller.
    void Awake() override { SetCurrent(this); }

    void WaterEnter() override { calls.push_back("WaterEnter"); }
    void LevelCutScene() override { calls.push_back("LevelCutScene"); }
    // The flag is written into the entry, so comparing strings is enough to tell a pick-up report
    // (true) from a drop-off report (false).
    void TruckParked(bool loading) override { calls.push_back(loading ? "TruckParked(true)" : "TruckParked(false)"); }
    void MissionFail(int reason) override { calls.push_back("MissionFail(" + std::to_string(reason) + ")"); }
    void ExplainFailure(FailCause cause, const engine::Vector3& where) override { explained.push_back({cause, where}); }

    // These accessors hand out whatever is stored in the fields below. SetUp fills the panel, the
    // bar and the vehicle; truckEndPos stays null until a test sets it.
    engine::GameObject* MissionFailPanel() const override { return failPanel; }
    engine::Image* ParkingFillBar() const override { return fillBar; }
    engine::Transform* TruckEndPos() const override { return truckEndPos; }
    engine::GameObject* VehicleObj() const override { return vehicle; }

    Calls calls;
    std::vector<std::pair<FailCause, engine::Vector3>> explained;  // apart from calls, in order
    engine::GameObject* failPanel = nullptr;
    engine::Image* fillBar = nullptr;
    engine::Transform* truckEndPos = nullptr;
    engine::GameObject* vehicle = nullptr;
};

// Keeps its own call list beside the mission recorder's, so a test can check which of the two
// controllers a rule reported to.
class RecordingParking : public engine::Behaviour, public ParkingEvents {
public:
    void Awake() override { SetCurrent(this); }

    void MissionComplete() override { calls.push_back("MissionComplete"); }
    void MissionFail(int reason) override { calls.push_back("MissionFail(" + std::to_string(reason) + ")"); }
    void ExplainFailure(FailCause cause, const engine::Vector3& where) override { explained.push_back({cause, where}); }
    // An index outside the list gives null instead of reading past the vector: with three hearts,
    // 0 to 2 give a heart and -1 or 3 give null. The list starts empty, and a test that needs
    // hearts adds them.
    engine::GameObject* Heart(int index) const override {
        return index >= 0 && index < static_cast<int>(hearts.size()) ? hearts[static_cast<size_t>(index)] : nullptr;
    }

    Calls calls;
    std::vector<std::pair<FailCause, engine::Vector3>> explained;
    std::vector<engine::GameObject*> hearts;
};

// A Bullet world with a weightless bus tagged "Player" (its box collider on a child part, as
// on the vehicle templates), its contact rules, recording level controllers and the sound hub.
class GameplayScene : public engine::testing::PhysicsTest {
public:
    using PhysicsTest::Steps;

    void SetUp() override {
        PhysicsTest::SetUp();
        engine::GameObject* controllers = Make("Controllers");
        mission = controllers->AddComponent<RecordingMission>();
        parking = controllers->AddComponent<RecordingParking>();
        engine::GameObject* hub = Make("Sounds");
        effects = hub->AddComponent<engine::AudioSource>();
        effects->playOnAwake = false;
        sounds = hub->AddComponent<SoundManager>();
        sounds->soundsAudioSource = effects;
        // Walks pointers to the clip members and names each clip after its member, so Played can
        // count by that name and a voice prompt's tag can serve as its clip name too. The first
        // entry is a written-out std::pair, which fixes the element type for the braced ones after
        // it.
        for (auto [clip, name] : {std::pair{&SoundManager::turnleft, "turnleft"}, {&SoundManager::turnright, "turnright"},
                                  {&SoundManager::stayforward, "stayforward"}, {&SoundManager::beepClip, "beepClip"},
                                  {&SoundManager::hitClip, "hitClip"}})
            sounds->*clip = std::make_shared<engine::AudioClip>(name, 0.5f);

        engine::GameObject* canvas = Make("Canvas");
        mission->failPanel = Make("MissionFailPanel", canvas->transform());
        // The panel and the bar start hidden, and the bar empty, so that finding one shown or
        // filled later points to a rule having acted.
        mission->failPanel->SetActive(false);
        engine::GameObject* barObject = Make("ParkingFillBar", canvas->transform());
        mission->fillBar = barObject->AddComponent<engine::Image>();
        mission->fillBar->SetFillAmount(0);
        barObject->SetActive(false);

        bus = Make("Bus");
        bus->tag = StaticObjects::PlayerTag;
        Make("BusBody", bus->transform())->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 4});
        body = bus->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        car = bus->AddComponent<M_CarController>();
        mission->vehicle = bus;
        // At z = -20 the bus stands clear of volumes placed around the origin, so nothing is
        // entered before the test moves it.
        Park({0, 0, -20});
    }

    // Moves the transform and nothing else. A test that has given the bus speed has to clear the
    // velocity itself, as Hit in the barrier tests does.
    void Park(const engine::Vector3& position) { bus->transform()->SetPosition(position); }

    // A trigger volume tagged as the rules expect.
    engine::GameObject* Zone(const char* tag, const engine::Vector3& position, const engine::Vector3& size = {6, 4, 8}) {
        engine::GameObject* zone = TriggerBox(tag, position, size);
        zone->tag = tag;
        return zone;
    }

    static size_t Played(std::string_view clip) { return engine::AudioLog::Current().Count(clip); }

    // Plain pointers to objects that live in the scene. A test that destroys one of them must not
    // use its pointer afterwards.
    RecordingMission* mission = nullptr;
    RecordingParking* parking = nullptr;
    engine::AudioSource* effects = nullptr;
    SoundManager* sounds = nullptr;
    engine::GameObject* bus = nullptr;
    engine::Rigidbody* body = nullptr;
    M_CarController* car = nullptr;
};

}  // namespace game::testing

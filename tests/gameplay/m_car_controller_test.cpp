/*
 * Drives the bus through tagged volumes, into barriers and by key presses, and checks how its car
 * controller responds. CarControllerTest adds step counting and the release after boarding,
 * BarrierTest adds hearts and two barriers, and EntryRules and VoicePrompts run one test body over
 * several tags. A test moves or pushes the bus, steps the physics, then reads the recorders, the
 * body, the scene objects or the audio log. Many expected values are frame counts at 50 steps a
 * second, so they depend on that rate.
 */
#include "gameplay/m_car_controller.h"

#include "core/graphics/animator.h"
#include "core/input/input_state.h"
#include "core/system/logger.h"
#include "core/graphics/mesh_renderer.h"
#include "core/flow/time.h"
#include "tests/gameplay/gameplay_scene.h"

#include <functional>

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing::Calls;
using testing::GameplayScene;

class CarControllerTest : public GameplayScene {
protected:
    // Steps until the controller has been told of `calls` more events; -1 when it never is.
    int StepsUntilCalls(size_t calls, int limit = 300) {
        // The result counts the steps taken, so an event on the very next step gives 1. `calls` is
        // compared with the full length of the list, so the second report of a run is awaited with
        // 2.
        for (int frames = 1; frames <= limit; ++frames) {
            Steps(1);
            if (mission->calls.size() >= calls) return frames;
        }
        return -1;
    }
    // Boarding's release of the vehicle after the pick-up hold, as the level run does it.
    void ReleaseAfterBoarding() {
        // With isloading cleared the next report is expected as TruckParked(false), with isParked
        // cleared a new hold can begin, and with the body no longer kinematic the bus can move.
        car->isloading = false;
        car->isParked = false;
        body->SetIsKinematic(false);
    }
};

TEST_F(CarControllerTest, PickUpHoldStopsTheBusFillsTheBarAndReportsOnceThenTheDropOffReportsOnce) {
    Zone("ParkingPoint", {0, 0, 0});
    // The bus is 4 long, so its front is at z = -6 and the zone begins at -4. At 10 units a second
    // it rolls for about 2 units, some 10 steps, before it enters.
    Park({0, 0, -8});
    body->SetVelocity({0, 0, 10});
    Steps(1);
    while (!body->isKinematic()) Steps(1);  // rolled into the zone
    // Turning kinematic marks the entry step, from which the frames below are counted.
    EXPECT_EQ(body->velocity(), Vector3::zero());
    EXPECT_TRUE(mission->fillBar->gameObject()->activeSelf());

    Steps(49);
    EXPECT_NEAR(mission->fillBar->fillAmount(), 0.50f, 0.011f);  // 0.01 a frame
    EXPECT_TRUE(mission->calls.empty());
    // The 49 frames already run and the 50 still needed make 99. Together with the entry step that
    // is 100 frames, which at 0.01 a frame is a full bar.
    EXPECT_EQ(49 + StepsUntilCalls(1), 99);  // frames after the one it rolled in
    EXPECT_EQ(mission->calls, (Calls{"TruckParked(true)"}));
    EXPECT_TRUE(car->isParked);
    // Waits longer than a whole hold, so a hold that started over while the bus stood in the zone
    // would report again here.
    Steps(120);
    EXPECT_EQ(mission->calls, (Calls{"TruckParked(true)"}));

    // Passengers board, the bus is released and driven to the drop-off zone.
    ReleaseAfterBoarding();
    // The bar is emptied by hand, because a bar left full would complete the next hold on its
    // first step.
    mission->fillBar->SetFillAmount(0);
    Zone("ParkingPoint", {30, 0, 0});
    Park({30, 0, 0});
    EXPECT_EQ(StepsUntilCalls(2), 1 + 99);  // the entry step, then 99 frames
    Steps(120);
    EXPECT_EQ(mission->calls, (Calls{"TruckParked(true)", "TruckParked(false)"}));
}

TEST_F(CarControllerTest, LeavingTheZoneEmptiesAndHidesTheBarAndTheNextEntryStartsAfresh) {
    Zone("ParkingPoint", {0, 0, 0});
    Park({0, 0, 0});
    // One entry step and 40 more, which at 0.01 a frame fill the bar to about 0.40.
    Steps(41);
    EXPECT_NEAR(mission->fillBar->fillAmount(), 0.40f, 0.011f);

    Park({0, 0, -20});  // the game moves the bus away
    Steps(2);
    EXPECT_EQ(mission->fillBar->fillAmount(), 0.0f);
    EXPECT_FALSE(mission->fillBar->gameObject()->activeSelf());
    EXPECT_FALSE(car->isParkingHoldRunning());
    // Longer than a full hold, so one that had merely been hidden and kept counting would report
    // here.
    Steps(120);
    EXPECT_TRUE(mission->calls.empty());

    Park({0, 0, 0});
    // The whole length is needed again, not the 60 or so frames that would remain if the earlier
    // 0.40 had been kept.
    EXPECT_EQ(StepsUntilCalls(1), 1 + 99);
}

TEST_F(CarControllerTest, PickPointExitAlsoResetsTheHold) {
    // The parking zone reaches 10 units to each side and the pick area only 2. At x = 7 the bus
    // spans 6 to 8, inside the first and outside the second, so the reset can come only from
    // leaving the PickPoint.
    Zone("ParkingPoint", {0, 0, 0}, {20, 4, 20});
    Zone("PickPoint", {0, 0, 0}, {4, 4, 6});
    Park({0, 0, 0});
    Steps(30);
    Park({7, 0, 0});  // still in the parking zone, out of the pick area
    Steps(2);
    EXPECT_EQ(mission->fillBar->fillAmount(), 0.0f);
    EXPECT_FALSE(car->isParkingHoldRunning());
}

TEST_F(CarControllerTest, CompletedHoldOnlyFreezesOnANewEntryAndAFullBarCompletesAtOnce) {
    Zone("ParkingPoint", {0, 0, 0});
    // Marked as parked beforehand, so the entry must still freeze the body but neither show the
    // bar nor report.
    car->isParked = true;
    Park({0, 0, 0});
    Steps(150);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_TRUE(mission->calls.empty());
    EXPECT_FALSE(mission->fillBar->gameObject()->activeSelf());

    car->isParked = false;
    body->SetIsKinematic(false);
    Park({0, 0, -20});
    // Steps taken outside the zone make the return count as a new entry.
    Steps(2);
    mission->fillBar->SetFillAmount(1);  // left full by the scene
    Park({0, 0, 0});
    // A full bar has nothing left to fill, so the report comes on the entry step itself instead of
    // 99 frames later.
    EXPECT_EQ(StepsUntilCalls(1), 1);
}

// One volume per case: the bus drives in, stays, and is moved out again.
struct EntryCase {
    // Becomes part of the generated test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    const char* tag;
    std::function<void(GameplayScene&, GameObject* zone)> prepare;
    // Called without a null check, so every case has to supply it; prepare and afterExit may be
    // null.
    std::function<void(GameplayScene&, GameObject* zone)> inside;
    std::function<void(GameplayScene&, GameObject* zone)> afterExit;
};

class EntryRules : public CarControllerTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EntryRules, ReactAsTheirTagSays) {
    const EntryCase& c = GetParam();
    GameObject* zone = Zone(c.tag, {0, 0, 0});
    if (c.prepare) c.prepare(*this, zone);
    Park({0, 0, 0});
    // The bus stays inside for a few steps, so a rule that repeated itself during the stay would
    // show up as extra calls.
    Steps(3);
    c.inside(*this, zone);
    Park({0, 0, -20});
    Steps(3);
    if (c.afterExit) c.afterExit(*this, zone);
}

// Expects the zone to have a child. The AreaTrigger case creates Marker first, which puts it at
// index 0.
GameObject* FirstChild(GameObject* zone) { return zone->transform()->GetChild(0)->gameObject(); }

const EntryCase kEntryCases[] = {
    {"AreaTriggerShowsAndHidesItsFirstChild", "AreaTrigger",
     [](GameplayScene&, GameObject* zone) {
         GameObject* marker = GameObject::Create("Marker", zone->transform());
         marker->SetActive(false);
         // A second hidden child that must stay hidden, since the rule shows the first child and
         // not the whole group.
         GameObject::Create("Other", zone->transform())->SetActive(false);
     },
     [](GameplayScene&, GameObject* zone) {
         EXPECT_TRUE(FirstChild(zone)->activeSelf());
         EXPECT_FALSE(zone->transform()->GetChild(1)->gameObject()->activeSelf());
     },
     [](GameplayScene&, GameObject* zone) { EXPECT_FALSE(FirstChild(zone)->activeSelf()); }},
    {"WaterReportsEveryEntry", "Water", nullptr,
     [](GameplayScene& s, GameObject*) {
         EXPECT_EQ(s.mission->calls, (Calls{"WaterEnter"}));
     },
     [](GameplayScene& s, GameObject*) {
         // A second visit has to add a second call: water entries are not limited to one, unlike
         // the cut scene further down.
         s.Park({0, 0, 0});
         s.Steps(3);
         EXPECT_EQ(s.mission->calls, (Calls{"WaterEnter", "WaterEnter"}));
     }},
    {"FailZoneShowsOnlyTheFailureOverlay", "LevelFail", nullptr,
     [](GameplayScene& s, GameObject*) {
         // The overlay is expected to be switched on directly: neither recorder is called, and the
         // bus is not frozen.
         EXPECT_TRUE(s.mission->failPanel->activeSelf());
         EXPECT_TRUE(s.mission->calls.empty());
         EXPECT_TRUE(s.parking->calls.empty());
         EXPECT_FALSE(s.body->isKinematic());
     },
     nullptr},
    {"SprayZoneShowsTheSprayWhileInside", "WaterParticles",
     [](GameplayScene& s, GameObject*) {
         s.car->WaterParticles = GameObject::Create("Spray", s.car->transform());
         s.car->WaterParticles->SetActive(false);
     },
     [](GameplayScene& s, GameObject*) { EXPECT_TRUE(s.car->WaterParticles->activeSelf()); },
     [](GameplayScene& s, GameObject*) { EXPECT_FALSE(s.car->WaterParticles->activeSelf()); }},
    {"HurdleCarSwitchesOnItsAnimator", "HurdleCar",
     [](GameplayScene&, GameObject* zone) { zone->AddComponent<engine::Animator>()->SetEnabled(false); },
     [](GameplayScene&, GameObject* zone) { EXPECT_TRUE(zone->GetComponent<engine::Animator>()->enabled()); },
     nullptr},
    {"CutSceneStartsOnceAndHidesItsTrigger", "CutScene", nullptr,
     [](GameplayScene& s, GameObject* zone) {
         EXPECT_EQ(s.mission->calls, (Calls{"LevelCutScene"}));
         // An inactive trigger can no longer be entered, which the second visit below bears out.
         EXPECT_FALSE(zone->activeSelf());
     },
     [](GameplayScene& s, GameObject*) {
         s.Park({0, 0, 0});
         s.Steps(3);
         EXPECT_EQ(s.mission->calls, (Calls{"LevelCutScene"}));
     }},
    {"FinishLineCompletesTheParkingLevel", "Finish_Point", nullptr,
     [](GameplayScene& s, GameObject*) {
         // The finish is reported to the parking controller; the mission recorder in the same
         // scene must hear nothing.
         EXPECT_EQ(s.parking->calls, (Calls{"MissionComplete"}));
         EXPECT_TRUE(s.mission->calls.empty());
     },
     nullptr},
    {"UnknownTagChangesNothing", "Road", nullptr,
     [](GameplayScene& s, GameObject*) {
         EXPECT_TRUE(s.mission->calls.empty());
         EXPECT_TRUE(s.parking->calls.empty());
         EXPECT_FALSE(s.body->isKinematic());
     },
     nullptr},
};

// The last argument puts the case's own name in the test's name instead of its index.
INSTANTIATE_TEST_SUITE_P(CarController, EntryRules, ::testing::ValuesIn(kEntryCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(CarControllerTest, RulesWithoutTheirControllerLogAndGoOn) {
    engine::LogCapture capture;
    // Destroyed at once, while the parking recorder and the bus stay. `mission` must not be used
    // after this, so the log is what the test reads.
    engine::Object::DestroyImmediate(mission);
    Zone("Water", {0, 0, 0});
    Park({0, 0, 0});
    Steps(3);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "no mission controller for water entry"));
}

class VoicePrompts : public CarControllerTest, public ::testing::WithParamInterface<const char*> {};

// Entries at 0 s and 2 s play one prompt; the first entry's 3-second wait clears the quiet
// time, so an entry at 3.5 s speaks again although the latest entry was 1.5 s before.
TEST_P(VoicePrompts, PlayTheirClipOnceWithinThreeSeconds) {
    const char* tag = GetParam();
    Zone(tag, {0, 0, 0});
    // One visit takes two steps inside and two outside. Those 4 are taken off the waits below, so
    // the visits begin at steps 0, 100 and 175, which at 0.02 s a step is 0, 2 and 3.5 s.
    auto enter = [&] {
        Park({0, 0, 0});
        Steps(2);
        Park({0, 0, -20});
        Steps(2);
    };
    enter();
    EXPECT_EQ(Played(tag), 1u);
    Steps(100 - 4);  // t = 2 s
    enter();
    EXPECT_EQ(Played(tag), 1u);
    Steps(50 - 4);  // t = 3 s
    Steps(25);      // t = 3.5 s
    enter();
    EXPECT_EQ(Played(tag), 2u);
    EXPECT_EQ(engine::AudioLog::Current().entries().size(), 2u);  // no other clip
}

INSTANTIATE_TEST_SUITE_P(CarController, VoicePrompts, ::testing::Values("turnleft", "turnright", "stayforward"),
                         [](const auto& param) { return std::string(param.param); });

// A parking course: hearts, and a barrier that shares its material with a second one.
class BarrierTest : public CarControllerTest {
protected:
    void SetUp() override {
        CarControllerTest::SetUp();
        // The order matters: the tests expect the heart at the end of this list to go first.
        for (const char* name : {"Heart1", "Heart2", "Heart3"}) parking->hearts.push_back(Make(name));
        shared = std::make_shared<engine::Material>("Barrier");
        shared->color = kOwn;
        barrier = Barrier("Barrier", {0, 0, 5});
        other = Barrier("OtherBarrier", {20, 0, 5});
        // From here the bus's front is at z = 2 and the barrier's near face at 4.5, which leaves a
        // gap of 2.5 units. The other barrier, 20 units to the side, is out of its way.
        Park({0, 0, 0});
    }

    GameObject* Barrier(const char* name, const Vector3& position) {
        GameObject* object = Make(name);
        object->tag = "Barrier";
        object->transform()->SetPosition(position);
        object->AddComponent<engine::BoxCollider>()->SetSize({6, 4, 1});
        object->AddComponent<engine::MeshRenderer>()->SetMaterial(shared);
        return object;
    }

    // Reads the colour through the renderer and not from `shared`, because the flash shows on the
    // barrier's own material.
    engine::Color Colour(GameObject* object) const {
        return object->GetComponent<engine::MeshRenderer>()->material()->color;
    }

    // Drives into the barrier until it is hit, then puts the bus back. Each starts from a bus
    // that has been clear of the barrier long enough to part from it: a bump that never
    // parted is no new hit.
    void Hit() {
        // This is the parting time: 15 steps, or 0.3 s.
        Steps(15);
        const int before = car->count;
        body->SetVelocity({0, 0, 10});
        // At 10 units a second the bus covers 0.2 units a step, so it crosses the gap in about 13
        // steps. The cap of 60 ends the loop if no hit is ever counted.
        for (int i = 0; i < 60 && car->count == before; ++i) Steps(1);
        // A failed ASSERT returns from this helper alone; the calling test carries on, with the
        // bus left where it is.
        ASSERT_EQ(car->count, before + 1);
        // Cleared before the bus is put back, or it would roll straight into the barrier again.
        body->SetVelocity({});
        Park({0, 0, 0});
        Steps(1);
    }

    std::vector<bool> HeartsShown() const {
        std::vector<bool> shown;
        for (GameObject* heart : parking->hearts) shown.push_back(heart->activeSelf());
        return shown;
    }

    static constexpr engine::Color kOwn{0.2f, 0.6f, 0.3f, 1};
    std::shared_ptr<engine::Material> shared;
    GameObject* barrier = nullptr;
    GameObject* other = nullptr;
};

TEST_F(BarrierTest, ThreeHitsTakeTheHeartsFromTheLastTheFourthFailsAndAFifthOnlyFlashes) {
    Hit();
    EXPECT_EQ(HeartsShown(), (std::vector<bool>{true, true, false}));
    Hit();
    EXPECT_EQ(HeartsShown(), (std::vector<bool>{true, false, false}));
    Hit();
    EXPECT_EQ(HeartsShown(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(parking->calls.empty());  // the run goes on
    EXPECT_TRUE(parking->explained.empty());
    Hit();
    EXPECT_EQ(parking->calls, (Calls{"MissionFail(0)"}));
    // The overlay is told it was the barriers, at the one hit last.
    ASSERT_EQ(parking->explained.size(), 1u);
    EXPECT_EQ(parking->explained[0].first, FailCause::Barriers);
    EXPECT_EQ(parking->explained[0].second, barrier->transform()->position());
    Hit();
    EXPECT_EQ(parking->calls, (Calls{"MissionFail(0)"}));
    // The count and the beep go on with each hit after the failure; the report is what is limited
    // to one.
    EXPECT_EQ(car->count, 5);
    EXPECT_EQ(Played("beepClip"), 5u);
}

TEST_F(BarrierTest, PressingOnAgainstTheBarrierAfterAHitTakesNoMoreHearts) {
    // Driven by hand and not through Hit, which would put the bus back after the first contact and
    // so end the pressing.
    body->SetVelocity({0, 0, 10});
    for (int i = 0; i < 60 && car->count == 0; ++i) Steps(1);
    ASSERT_EQ(car->count, 1);
    // A second and a half of pushing on, the bus shuddering off the barrier and back.
    for (int i = 1; i <= 75; ++i) {
        // On every 15th frame, five times in all, the bus backs off for one step at 1.5 units a
        // second, about 0.03 units. Such a short parting must still count as the same bump.
        body->SetVelocity({0, 0, i % 15 == 0 ? -1.5f : 2.0f});
        Steps(1);
    }
    EXPECT_EQ(car->count, 1);
    EXPECT_EQ(HeartsShown(), (std::vector<bool>{true, true, false}));
}

TEST_F(BarrierTest, FlashBlinksRedFourTimesOnItsOwnMaterialAndEndsOnItsColourAfterTwoSeconds) {
    Hit();
    // Hit runs one more step after the contact, so this time is 0.02 s late; the lower bound below
    // allows for that.
    const double hitTime = engine::Time::timeAsDouble();
    std::vector<std::pair<double, bool>> changes;  // (seconds since the hit, red)
    bool red = false;
    // 150 steps are 3 s, a full second past the last expected change, so a fifth blink would be
    // noticed.
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        bool now = Colour(barrier) == engine::Color::red();
        if (!now) {
            EXPECT_EQ(Colour(barrier), kOwn);
        }
        // Stores only the changes, starting from not red, so four blinks leave eight entries.
        if (now != red) changes.emplace_back(engine::Time::timeAsDouble() - hitTime, now);
        red = now;
        EXPECT_EQ(Colour(other), kOwn);  // shares the template material, stays put
    }
    ASSERT_EQ(changes.size(), 8u);
    for (size_t i = 0; i < changes.size(); ++i) {
        // Even entries turn red, at about 0.25, 0.75, 1.25 and 1.75 s; odd ones return to the
        // barrier's colour, the last at about 2 s.
        EXPECT_EQ(changes[i].second, i % 2 == 0);
        // Each 0.25 s wait ends on the first 50 Hz frame past it.
        const double due = 0.25 * static_cast<double>(i + 1);
        EXPECT_GE(changes[i].first, due - 0.02) << i;
        // A wait of 0.25 s is 12.5 steps and so ends on the 13th, 0.01 s late. The delays add up,
        // which is why the bound grows with i: the eighth change may come as late as 2.08 s.
        EXPECT_LE(changes[i].first, due + 0.01 * static_cast<double>(i + 1)) << i;
    }
    EXPECT_EQ(Colour(barrier), kOwn);
    EXPECT_EQ(shared->color, kOwn);
}

TEST_F(BarrierTest, HitDuringAFlashStillEndsOnTheBarriersOwnColour) {
    Hit();
    // With the step Hit ran after the contact this makes 15 steps, 0.3 s: past the first change at
    // about 0.26 s and before the next at about 0.52 s.
    Steps(14);  // red now
    ASSERT_EQ(Colour(barrier), engine::Color::red());
    // Hit waits 15 steps and then needs about 13 to arrive, so the second contact falls near 0.86
    // s, within the first flash. A flash that took the colour of that moment for the barrier's own
    // could end on red.
    Hit();
    Steps(150);
    EXPECT_EQ(Colour(barrier), kOwn);
}

TEST_F(CarControllerTest, DoorsStepTowardsTheirPositionsOnlyWhileOneFlagIsSet) {
    auto transformAt = [&](const char* name, const Vector3& p) {
        GameObject* object = Make(name);
        object->transform()->SetPosition(p);
        return object->transform();
    };
    car->door1 = Make("Door1");
    car->door2 = Make("Door2");
    car->dooropnPos1 = transformAt("Open1", {1, 0, 0});
    car->dooropnPos2 = transformAt("Open2", {0, 0, 1});
    car->doorClosePos1 = transformAt("Close1", {0, 0, 0});
    car->doorClosePos2 = transformAt("Close2", {0, 0, 0});
    auto door1At = [&] { return car->door1->transform()->position(); };
    auto door2At = [&] { return car->door2->transform()->position(); };

    auto& keys = engine::InputState::Current();
    keys.PressKey(engine::KeyCode::F);
    // The key is down for a single step, so the door has to keep moving on the flag and not on the
    // key.
    Steps(1);
    keys.ReleaseKey(engine::KeyCode::F);
    EXPECT_TRUE(car->isDoorOpen);
    Steps(4);
    // The step with the key press moves the door as well: 1 + 4 frames of 0.1 make 0.5.
    EXPECT_NEAR(door1At().x, 0.5f, 1e-4f);  // 0.1 a frame
    EXPECT_EQ(door2At(), Vector3::zero());  // no second door
    Steps(20);
    // Twenty more frames could carry the door 2 units further; exact equality shows that it stops
    // on its open position.
    EXPECT_EQ(door1At(), (Vector3{1, 0, 0}));

    car->Is2ndDoor = true;
    // The second door joins in only from here, so it has made 3 steps of 0.1 while the first
    // already stands open.
    Steps(3);
    EXPECT_NEAR(door2At().z, 0.3f, 1e-4f);
    car->isDoorClose = true;  // both set: still
    Steps(5);
    EXPECT_NEAR(door2At().z, 0.3f, 1e-4f);
    // With only the close flag left, two frames take both doors back by 0.2: the first from 1 to
    // 0.8, the second from 0.3 to 0.1.
    car->isDoorOpen = false;
    Steps(2);
    EXPECT_NEAR(door1At().x, 0.8f, 1e-4f);
    EXPECT_NEAR(door2At().z, 0.1f, 1e-4f);
    Steps(20);
    EXPECT_EQ(door1At(), Vector3::zero());
    EXPECT_EQ(door2At(), Vector3::zero());
}

TEST_F(CarControllerTest, KeyMPlacesTheBusAtTheUnloadingSpot) {
    GameObject* end = Make("TruckEndPos");
    // The spot is turned as well as moved, so a placement that copied only the position would
    // fail.
    end->transform()->SetPositionAndRotation({12, 0, 4}, engine::Quaternion::Euler(0, 90, 0));
    mission->truckEndPos = end->transform();
    engine::InputState::Current().PressKey(engine::KeyCode::M);
    Steps(1);
    EXPECT_EQ(bus->transform()->position(), (Vector3{12, 0, 4}));
    // Compared as an angle, because quaternions for the same rotation may differ by rounding or in
    // overall sign.
    EXPECT_LT(engine::Quaternion::Angle(bus->transform()->rotation(), end->transform()->rotation()), 0.01f);
}

TEST_F(CarControllerTest, FirstLiveVehicleIsTheSharedInstance) {
    EXPECT_EQ(M_CarController::instance.get(), car);
    GameObject* second = Make("SecondBus");
    second->AddComponent<M_CarController>();
    EXPECT_EQ(M_CarController::instance.get(), car);
    // Destroying the first bus frees the shared slot. The second, which woke while it was taken,
    // does not move up; the next vehicle to wake takes it.
    engine::Object::DestroyImmediate(bus);
    auto* third = Make("ThirdBus")->AddComponent<M_CarController>();
    EXPECT_EQ(M_CarController::instance.get(), third);
}

}  // namespace
}  // namespace game

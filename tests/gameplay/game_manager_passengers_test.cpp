/*
 * Plays the passenger stops of a level step by step: boarding at the pick-up, walking out at the
 * drop-off, and the cut scene on the way. Most tests reach the stop through ReachPickUp, then open
 * the door with DoorController or report the drop-off with TruckParked(false), and let frames or
 * seconds pass. Some rules are counted in frames and others in seconds, so the two ways of
 * advancing are not interchangeable. Tests that change setup do so before the level starts. The
 * last test takes the base fixture and completes the parking hold through a trigger zone, which
 * the others bypass.
 */
#include "core/input/input_state.h"
#include "core/input/key_code.h"
#include "progress/preference_keys.h"
#include "tests/gameplay/mission_level.h"

#include <algorithm>

namespace game::testing {
namespace {

class PassengerStopTest : public MissionLevelTest {
protected:
    // Which passengers are walking right now, one 0/1 per passenger.
    std::string walking() {
        std::string state;
        // The string is as long as setup.passengers, so patterns such as "110" fit only the layout
        // of three; with no passengers it is empty.
        for (int k = 0; k < setup.passengers; ++k) state += walker(k)->isFollowing() ? '1' : '0';
        return state;
    }
    // Frames until the predicate holds; false if it never does within the limit.
    bool RunUntil(const std::function<bool()>& done, int limit = 2000) {
        // The predicate is checked before each frame and once more after the last, so a condition
        // that already holds costs no frame. It may be called up to limit + 1 times, which matters
        // for predicates that record things.
        for (int frame = 0; frame < limit; ++frame) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // Skips the drive and the hold by reporting the stop directly. TruckParked(true) stands for
    // the pick-up and TruckParked(false) for the drop-off. Any change to setup has to come before
    // this call, because it starts the level.
    void ReachPickUp() {
        StartLevel();
        level().StartGame();
        car().isParked = true;  // as the completed parking hold leaves it
        level().TruckParked(true);
    }
};

// The finished hold moves the markers on by one leg: the pick-up and the route to it go dark, and
// the route to the drop-off lights up.
TEST_F(PassengerStopTest, PickUpHoldShowsTheDoorButtonAndTheRouteOn) {
    ReachPickUp();
    EXPECT_TRUE(level().doorButton->activeSelf());
    EXPECT_FALSE(car().isloading);
    EXPECT_FALSE(level().levelInfo->pickUpPoint->activeSelf());
    EXPECT_FALSE(level().levelInfo->starttoPick->activeSelf());
    EXPECT_TRUE(level().levelInfo->picktodrop->activeSelf());
    EXPECT_FALSE(level().parkingFillBar->gameObject()->activeSelf());
}

TEST_F(PassengerStopTest, ThreePassengersBoardOneAfterAnotherAndTakeSeatsInOrder) {
    ReachPickUp();
    level().DoorController();
    EXPECT_TRUE(car().isDoorOpen);
    EXPECT_FALSE(level().doorButton->activeSelf());
    // Opening the door places the bus exactly on the boarding spot and holds it kinematic, so it
    // cannot roll while passengers walk to it.
    EXPECT_EQ(level().vehicleObj->transform()->position(), kBoarding);
    EXPECT_TRUE(vehicleBody()->isKinematic());
    EXPECT_TRUE(level().levelInfo->camStartPos->activeSelf());
    EXPECT_FALSE(level().followCamera->gameObject()->activeSelf());
    EXPECT_FALSE(level().gameplayPanel->activeSelf());
    // Passengers hang under the bus's cageObj from the moment the door opens; unloading detaches
    // them again.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(passenger(k)->transform()->parent(), car().cageObj.get());

    // Each sets off only when the one before has reached the first waypoint.
    EXPECT_EQ(walking(), "100");
    // Passenger 0 is already walking, as the check above shows, so the list starts with it and the
    // loop below looks only for 1 and 2.
    std::vector<int> started{0};
    ASSERT_TRUE(RunUntil([&] {
        // The predicate also works as an observer that runs once per frame. A passenger walks for
        // many frames, so the search in started records only its first one.
        for (int k = 1; k < 3; ++k)
            if (walker(k)->isFollowing() && std::find(started.begin(), started.end(), k) == started.end()) {
                started.push_back(k);
                // The one before may already have arrived and stopped following, so either
                // condition is accepted.
                EXPECT_TRUE(walker(k - 1)->nextWaypoint() >= 1 || !walker(k - 1)->isFollowing()) << k;
            }
        // j counts the seated passengers, so 3 means that the boarding is complete.
        return level().j == 3;
    }));
    EXPECT_EQ(started, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(walking(), "000");

    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(passenger(k)->transform()->position(), car().animalPositions[static_cast<size_t>(k)]->position());
        // The state name is compared letter for letter, so this spelling has to stay in step with
        // the animator's.
        EXPECT_EQ(passenger(k)->GetComponent<engine::Animator>()->currentState(), "Sittng idle");
        EXPECT_FALSE(walker(k)->enabled());
    }
    // Seating the last passenger is what releases the bus: the door closes, the body moves freely
    // again, the driving panel returns and navigation points to the drop-off.
    EXPECT_TRUE(car().isDoorClose);
    EXPECT_FALSE(car().isDoorOpen);
    EXPECT_FALSE(car().isParked);
    EXPECT_FALSE(vehicleBody()->isKinematic());
    EXPECT_TRUE(level().gameplayPanel->activeSelf());
    EXPECT_TRUE(level().levelInfo->parkingPoint->activeSelf());
    EXPECT_EQ(level().navarget.get(), level().levelInfo->parkingPoint->transform());
}

// Three passengers take over 20 s to board with nothing to press; Escape seats the rest.
TEST_F(PassengerStopTest, EscapeSeatsThePassengersStillOnTheirWay) {
    ReachPickUp();
    level().DoorController();
    // "110" is the mixed case: two are walking and the third has not set off, so Escape has to
    // seat walking and waiting passengers alike.
    ASSERT_TRUE(RunUntil([&] { return walking() == "110"; }));
    ASSERT_TRUE(level().boarding());
    engine::InputState::Current().PressKey(engine::KeyCode::Escape);
    // One frame with the key down is enough for the whole skip; j goes straight to 3.
    Frames(1);
    engine::InputState::Current().ReleaseKey(engine::KeyCode::Escape);
    EXPECT_FALSE(level().boarding());
    EXPECT_EQ(level().j, 3);
    EXPECT_EQ(walking(), "000");
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(passenger(k)->transform()->position(), car().animalPositions[static_cast<size_t>(k)]->position()) << k;
    EXPECT_TRUE(level().gameplayPanel->activeSelf());
    EXPECT_TRUE(level().followCamera->gameObject()->activeSelf());
    EXPECT_FALSE(level().levelInfo->camStartPos->activeSelf());
    EXPECT_FALSE(vehicleBody()->isKinematic());
    EXPECT_TRUE(level().levelInfo->parkingPoint->activeSelf());
    // The drop-off's camera, should the bus be there within the boarding's 15 s, is not undone.
    level().levelInfo->camEndPos->SetActive(true);
    // Half a second beyond the 15 s at which the boarding's camera would normally switch back, so
    // a switch still pending after the skip would show here.
    Seconds(15.5);
    EXPECT_TRUE(level().levelInfo->camEndPos->activeSelf());
}

TEST_F(PassengerStopTest, TheBusStaysHeldUntilTheLastPassengerIsSeated) {
    ReachPickUp();
    level().DoorController();
    // Two are seated and the third is still on its way, so nothing may be released yet.
    ASSERT_TRUE(RunUntil([&] { return level().j == 2; }));
    EXPECT_TRUE(vehicleBody()->isKinematic());
    EXPECT_FALSE(level().levelInfo->parkingPoint->activeSelf());
    EXPECT_FALSE(car().isDoorClose);
    // Called directly in place of the third passenger's arrival, so the release can be seen
    // without waiting for the walk.
    level().AssignPosition();  // the third is seated
    level().AssignPosition();  // and a call beyond the passengers is ignored
    EXPECT_EQ(level().j, 3);
    EXPECT_TRUE(level().levelInfo->parkingPoint->activeSelf());
}

TEST_F(PassengerStopTest, FollowCameraReturnsFifteenSecondsAfterTheDoorEvenWhileBoarding) {
    setup.walkSpeed = 0.2f;  // a slow boarding
    ReachPickUp();
    level().DoorController();
    // 14.9 s and then 0.2 s more bracket the 15 s mark. As j is still below 3 at the end, the
    // camera's return is timed from the door and not from the last seat.
    Seconds(14.9);
    EXPECT_FALSE(level().followCamera->gameObject()->activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(level().followCamera->gameObject()->activeSelf());
    EXPECT_FALSE(level().levelInfo->camStartPos->activeSelf());
    EXPECT_LT(level().j, 3);
}

TEST_F(PassengerStopTest, LayoutWithoutPassengersReleasesTheBusAtOnce) {
    setup.passengers = 0;
    ReachPickUp();
    // With nobody to seat, no arrival could trigger the release, so DoorController has to do it
    // within the call; no frame runs before the checks.
    level().DoorController();
    EXPECT_FALSE(vehicleBody()->isKinematic());
    EXPECT_TRUE(level().levelInfo->parkingPoint->activeSelf());
    EXPECT_TRUE(car().isDoorClose);
}

TEST_F(PassengerStopTest, UnloadingWalksTwoHundredFramesThenTheLevelIsWon) {
    setup.walkOutDistance = 12;  // too far for 100 steps of 0.1
    engine::PlayerPrefs::SetInt(PreferenceKeys::kCoins, 40);
    ReachPickUp();
    // 3.05 is not a multiple of 0.1: thirty steps cover 3.0 and the last one has only 0.05 to go.
    // The exact comparison further down therefore shows that a step stops at its target instead of
    // passing it.
    level().levelInfo->animalEndPos[1]->SetPosition(level().levelInfo->animalUnloadingPos[1]->position() +
                                                    Vector3{0, 0, 3.05f});
    level().TruckParked(false);
    EXPECT_TRUE(level().blackScreen->activeSelf());
    EXPECT_TRUE(vehicleBody()->isKinematic());
    EXPECT_FALSE(level().levelInfo->parkingPoint->activeSelf());
    // The bus and the passengers are moved while the black screen covers the picture; it is gone
    // half a second later.
    Seconds(0.5);
    EXPECT_EQ(level().vehicleObj->transform()->position(), kUnloading);
    EXPECT_TRUE(level().levelInfo->camEndPos->activeSelf());
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(passenger(k)->transform()->parent(), nullptr);
        EXPECT_EQ(passenger(k)->transform()->position(), level().levelInfo->animalUnloadingPos[static_cast<size_t>(k)]->position());
        EXPECT_EQ(passenger(k)->GetComponent<engine::Animator>()->currentState(), "Walk");
    }
    Seconds(0.5);
    EXPECT_FALSE(level().blackScreen->activeSelf());
    // 199 frames and then 2 more bracket the 200 frames of the walk, leaving one frame of slack on
    // each side.
    Frames(199);
    EXPECT_FALSE(level().isGameOver);
    Frames(2);
    EXPECT_TRUE(level().isGameOver);
    // Starting from 40 coins shows that the reward is added to the balance and does not replace
    // it.
    EXPECT_EQ(Coins(), 40 + setup.levelReward);
    // 100 steps of 0.1: two units short of a point 12 away; one 3.05 away is reached exactly.
    EXPECT_NEAR(Vector3::Distance(passenger(0)->transform()->position(), level().levelInfo->animalEndPos[0]->position()), 2, 1e-3);
    EXPECT_EQ(passenger(1)->transform()->position(), level().levelInfo->animalEndPos[1]->position());
    for (int k = 0; k < 3; ++k) EXPECT_EQ(passenger(k)->GetComponent<engine::Animator>()->GetInteger("AnimeNum"), 0);
    Seconds(1.1);
    EXPECT_TRUE(level().followCamera->gameObject()->activeSelf());
    EXPECT_FALSE(level().levelInfo->camEndPos->activeSelf());
}

// What a player saw once in mission 1: a window drawing under 8 frames a second (the software
// renderer on a busy machine) makes the frame-counted walk-out last 26 s with no driving panel
// while the clock runs. Escape (or a press) skips it: the passengers are where the walk would
// have left them and the level is won at once.
TEST_F(PassengerStopTest, AtEightFramesASecondTheWalkOutIsLongAndEscapeSkipsIt) {
    setup.walkOutDistance = 12;
    ReachPickUp();
    const int clockAtTheDropOff = level().timeLeft;
    level().TruckParked(false);
    constexpr double kSlowFrame = 0.13;  // 200 frames: 26 s
    // 120 frames of 0.13 s are 15.6 s, yet fewer than the 200 frames of the walk, so the
    // passengers are still walking.
    Frames(120, kSlowFrame);
    ASSERT_TRUE(level().walkingOut());
    EXPECT_FALSE(level().isGameOver);
    EXPECT_FALSE(level().gameplayPanel->activeSelf());
    // The countdown holds its first value for a while, so of the 15.6 s elapsed only 13 are
    // required to have been counted.
    EXPECT_LE(level().timeLeft, clockAtTheDropOff - 13) << "the countdown ran on through the 15 s";
    engine::InputState::Current().PressKey(engine::KeyCode::Escape);
    Frames(1, kSlowFrame);
    engine::InputState::Current().ReleaseKey(engine::KeyCode::Escape);
    Frames(1, kSlowFrame);
    EXPECT_FALSE(level().walkingOut());
    EXPECT_TRUE(level().isGameOver) << "won";
    EXPECT_FALSE(level().missionFailPanel->activeSelf());
    // As after the whole walk: 100 steps of 0.1, two units short of a point 12 away.
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(Vector3::Distance(passenger(k)->transform()->position(),
                                      level().levelInfo->animalEndPos[static_cast<size_t>(k)]->position()),
                    2, 1e-3);
}

TEST_F(PassengerStopTest, MidRouteCutSceneHoldsTheBusForFifteenSecondsInShot) {
    StartLevel();
    level().StartGame();
    vehicleBody()->SetVelocity({0, 0, 6});
    // The velocity is read after half a second of driving, so the later comparison uses what the
    // bus was really doing and not the 6 that was set.
    Seconds(0.5);
    const Vector3 going = vehicleBody()->velocity();
    const int timeBefore = level().timeLeft;
    level().LevelCutScene();
    EXPECT_TRUE(vehicleBody()->isKinematic());
    EXPECT_TRUE(level().levelInfo->cutScene->activeSelf());
    EXPECT_FALSE(level().followCamera->gameObject()->activeSelf());
    EXPECT_FALSE(level().gameplayPanel->activeSelf());
    // The scene's camera looks at the bus, from within its reach.
    engine::Transform& camera = *level().levelInfo->cutScene->transform();
    // Aims 1.5 above the bus's origin, the point the camera is expected to look at.
    const Vector3 toBus = level().vehicleObj->transform()->position() + Vector3{0, 1.5f, 0} - camera.position();
    EXPECT_LE(toBus.magnitude(), GameManager::kCutSceneReach);
    // The dot product of two unit vectors is the cosine of the angle between them; 0.999 allows
    // about 2.6 degrees.
    EXPECT_GT(Vector3::Dot(camera.forward(), toBus.normalized()), 0.999f);
    Seconds(15.1);
    EXPECT_FALSE(vehicleBody()->isKinematic());
    EXPECT_FALSE(level().levelInfo->cutScene->activeSelf());
    EXPECT_TRUE(level().followCamera->gameObject()->activeSelf());
    EXPECT_TRUE(level().gameplayPanel->activeSelf());
    EXPECT_GT(vehicleBody()->velocity().z, going.z * 0.8f) << "it drives on as it was going";
    // 15.1 s have passed, but the clock may have lost one second at most.
    EXPECT_GE(level().timeLeft, timeBefore - 1) << "the seconds of the scene are given back";
}

TEST_F(PassengerStopTest, EscapeSkipsTheMidRouteCutScene) {
    StartLevel();
    level().StartGame();
    const int timeBefore = level().timeLeft;
    level().LevelCutScene();
    Seconds(3);
    engine::InputState::Current().PressKey(engine::KeyCode::Escape);
    Frames(1);
    engine::InputState::Current().ReleaseKey(engine::KeyCode::Escape);
    EXPECT_FALSE(level().cutSceneShowing());
    EXPECT_FALSE(level().levelInfo->cutScene->activeSelf());
    EXPECT_TRUE(level().gameplayPanel->activeSelf());
    EXPECT_FALSE(vehicleBody()->isKinematic());
    EXPECT_GE(level().timeLeft, timeBefore - 1);
    // The skip came 3 s in, so the scene's own end would fall 12 s later; 15 s go well past it.
    Seconds(15);
    EXPECT_TRUE(level().gameplayPanel->activeSelf()) << "the scene's own end does not come again";
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(MissionLevelTest, ParkingHoldInThePickUpZoneBringsUpTheDoorButton) {
    StartLevel();
    level().StartGame();
    GameObject* zone = engine::GameObject::Create("pick-up zone");
    zone->tag = "ParkingPoint";
    // The zone lies on the bus's start position, so the bus is inside it without driving. As a
    // trigger, the box reports the overlap without pushing the bus.
    zone->transform()->SetPosition(kStart);
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->SetSize({6, 4, 10});
    box->SetIsTrigger(true);
    // After 60 frames the bus is held but the button is not up; after 120 it is, so the hold ends
    // somewhere between.
    Frames(60);
    EXPECT_TRUE(vehicleBody()->isKinematic());
    EXPECT_FALSE(level().doorButton->activeSelf());
    Frames(60);
    EXPECT_TRUE(level().doorButton->activeSelf());
    EXPECT_FALSE(car().isloading);
    // Here the hold itself sets the flag that ReachPickUp sets by hand.
    EXPECT_TRUE(car().isParked);
}

}  // namespace
}  // namespace game::testing

#include "content/game_scenes.h"
#include "content/garage_builder.h"
#include "content/level_panels.h"
#include "content/level_selection_builder.h"
#include "content/menu_panels_builder.h"
#include "content/start_scene_builder.h"
#include "core/scene/find_objects.h"
#include "core/scene/game_object.h"
#include "core/ui/rect_transform.h"
#include "core/scene/scene_manager.h"
#include "core/math/vector3.h"
#include "gameplay/level_controller.h"
#include "render/ui_painter.h"
#include "tests/render/game_window_fixture.h"
#include "tests/render/xvfb_fixture.h"
#include "tests/support/keyboard_probe.h"

#include <string>
#include <utility>
#include <vector>

namespace render::test {
namespace {

using engine::Vector3;
using Moves = std::vector<std::pair<SDL_Scancode, const char*>>;

// A player with the keyboard alone, from the first launch into a level: every press is a key
// through the window, the test only looks at where the focus is.
class KeyboardWindowTest : public GameWindowTest {
protected:
    void Tap(SDL_Scancode key) {
        Key(key, true);
        RunFrames(2);
        Key(key, false);
        RunFrames(2);
    }
    static std::string Focused() { return engine::testing::FocusedButtonName(); }
    // Waits for the screen whose first button is `first`, takes the moves (each key, then the
    // button it should land on) and presses Return (or `submit`).
    void Choose(const char* first, const Moves& moves, int patience = 600, SDL_Scancode submit = SDL_SCANCODE_RETURN) {
        ASSERT_TRUE(RunUntil([&] { return Focused() == first; }, patience)) << "the focus is on " << Focused() << ", not " << first;
        for (const auto& [key, to] : moves) {
            Tap(key);
            ASSERT_EQ(Focused(), to) << "after " << SDL_GetScancodeName(key);
        }
        Tap(submit);
    }
    // Consent, policy and the main panel's PLAY, as on the very first launch.
    void ThroughTheFirstLaunchToTheModeChoice() {
        engine::SceneManager::LoadScene(game::kStartSceneName);
        using S = game::StartSceneBuilder;
        Choose(S::kConsentNoButton, {{SDL_SCANCODE_LEFT, S::kConsentYesButton}});
        using M = game::MenuPanelsBuilder;
        Choose(M::kReadPolicyButton, {{SDL_SCANCODE_RIGHT, M::kAcceptPolicyButton}}, 2000);
        Choose(M::kRemindersNoButton, {});  // Return alone: no reminders
        // The main panel opens on PLAY; the arrows and W/A/S/D walk the buttons.
        Choose(M::kPlayButton, {{SDL_SCANCODE_LEFT, M::kQuitButton},
                                {SDL_SCANCODE_UP, M::kFreeCoinsButton},
                                {SDL_SCANCODE_W, M::kAchievementsButton},
                                {SDL_SCANCODE_S, M::kFreeCoinsButton},
                                {SDL_SCANCODE_DOWN, M::kQuitButton},
                                {SDL_SCANCODE_RIGHT, M::kPlayButton}});
    }
    // The garage's SELECT, then the first level of the grid: each screen's main action has
    // the focus from the start, so Return alone goes on.
    void ThroughTheGarageToLevelOne(bool parking) {
        using G = game::GarageBuilder;
        Choose(G::kSelectButton, {});
        using L = game::LevelSelectionBuilder;
        RunFrames(30);  // the level buttons pop in
        Choose(L::ButtonName(parking, 0).c_str(), {});
    }
    // Pixels in the focus ring's colour just outside the element's box.
    int RingAround(const PixelImage& picture, const char* objectName) const {
        engine::GameObject* object = engine::GameObject::Find(objectName);
        EXPECT_TRUE(object) << objectName;
        if (!object) return 0;
        const ScreenBox box = BoxOf(*object->GetComponent<engine::RectTransform>());
        auto ring = [](const engine::Color& c) { return Near(c, UiPainter::kFocusColour, 0.1f); };
        const ScreenBox inner{box.x0 - 1, box.y0 - 1, box.x1 + 1, box.y1 + 1};
        const ScreenBox outer{box.x0 - 6, box.y0 - 6, box.x1 + 6, box.y1 + 6};
        return Count(picture, outer, ring) - Count(picture, inner, ring);
    }
    // At least a pixel deep all the way round.
    int WholeRing(const char* objectName) const {
        const ScreenBox box = BoxOf(*engine::GameObject::Find(objectName)->GetComponent<engine::RectTransform>());
        return 2 * ((box.x1 - box.x0) + (box.y1 - box.y0));
    }
    static game::LevelController* Level() { return engine::FindObjectOfType<game::LevelController>(); }
    // START on the level's briefing by `submit`, the up arrow held for two seconds, then Escape twice.
    void StartTheLevelAndDrive(SDL_Scancode submit) {
        Choose(game::LevelPanels::kStartButton, {}, 3000, submit);
        ASSERT_TRUE(RunUntil([] { return Level() && Level()->gameplayPanel->activeInHierarchy(); }, 60)) << "START was not pressed";
        ASSERT_TRUE(Level()->vehicleObj);
        engine::Transform* vehicle = Level()->vehicleObj->transform();
        const Vector3 start = vehicle->position();
        Key(SDL_SCANCODE_UP, true);
        RunFrames(120);
        EXPECT_EQ(Focused(), "nothing") << "the arrows drive: no button has the focus";
        Key(SDL_SCANCODE_UP, false);
        RunFrames(1);
        EXPECT_GT(Vector3::Distance(start, vehicle->position()), 3.0f);
        EXPECT_GT(Vector3::Dot(vehicle->position() - start, vehicle->forward()), 0) << "it went forward";

        Tap(SDL_SCANCODE_ESCAPE);
        EXPECT_TRUE(Level()->pausePanel->activeInHierarchy()) << "Escape pauses";
        EXPECT_EQ(Focused(), game::LevelPanels::kResumeButton);
        Tap(SDL_SCANCODE_ESCAPE);
        EXPECT_FALSE(Level()->pausePanel->activeInHierarchy()) << "and resumes";
    }
};

TEST_F(KeyboardWindowTest, TheKeyboardAloneTakesAFirstLaunchIntoMissionLevelOneAndDrivesIt) {
    ThroughTheFirstLaunchToTheModeChoice();
    using M = game::MenuPanelsBuilder;
    ASSERT_TRUE(RunUntil([] { return Focused() == M::kMissionModeButton; }, 600)) << "the first mode, not BACK";
    PixelImage picture = Picture();
    EXPECT_GT(RingAround(picture, M::kMissionModeButton), WholeRing(M::kMissionModeButton)) << "the focus ring shows";
    EXPECT_LT(RingAround(picture, M::kParkingModeButton), WholeRing(M::kParkingModeButton) / 20);
    Tap(SDL_SCANCODE_D);
    ASSERT_EQ(Focused(), M::kParkingModeButton);
    picture = Picture();
    EXPECT_LT(RingAround(picture, M::kMissionModeButton), WholeRing(M::kMissionModeButton) / 20) << "the ring moved on";
    EXPECT_GT(RingAround(picture, M::kParkingModeButton), WholeRing(M::kParkingModeButton));
    Choose(M::kParkingModeButton, {{SDL_SCANCODE_LEFT, M::kMissionModeButton}});
    ThroughTheGarageToLevelOne(false);
    StartTheLevelAndDrive(SDL_SCANCODE_RETURN);
}

TEST_F(KeyboardWindowTest, TheKeyboardAloneTakesAFirstLaunchIntoParkingLevelOneAndDrivesIt) {
    ThroughTheFirstLaunchToTheModeChoice();
    using M = game::MenuPanelsBuilder;
    Choose(M::kMissionModeButton, {{SDL_SCANCODE_RIGHT, M::kParkingModeButton}, {SDL_SCANCODE_LEFT, M::kMissionModeButton},
                                   {SDL_SCANCODE_RIGHT, M::kParkingModeButton}});
    ThroughTheGarageToLevelOne(true);
    StartTheLevelAndDrive(SDL_SCANCODE_KP_ENTER);
}

TEST_F(KeyboardWindowTest, EscapeOnTheMainPanelAsksBeforeQuittingWithNoFocused) {
    engine::SceneManager::LoadScene(game::kStartSceneName);
    using S = game::StartSceneBuilder;
    Choose(S::kConsentNoButton, {{SDL_SCANCODE_LEFT, S::kConsentYesButton}});
    using M = game::MenuPanelsBuilder;
    Choose(M::kReadPolicyButton, {{SDL_SCANCODE_RIGHT, M::kAcceptPolicyButton}}, 2000);
    Choose(M::kRemindersNoButton, {});
    ASSERT_TRUE(RunUntil([] { return Focused() == M::kPlayButton; }, 600)) << Focused();
    Tap(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(RunUntil([] { return Focused() == M::kQuitNoButton; }, 60)) << "the focus is on " << Focused();
    RunFrames(30);  // the question pops in
    EXPECT_EQ(Focused(), M::kQuitNoButton) << "a stray Return keeps the game";
    EXPECT_FALSE(engine().quitRequested());
    const PixelImage picture = Picture();
    EXPECT_GT(RingAround(picture, M::kQuitNoButton), WholeRing(M::kQuitNoButton)) << "the ring is round NO";
    EXPECT_LT(RingAround(picture, M::kQuitYesButton), WholeRing(M::kQuitYesButton) / 20);
}

}  // namespace
}  // namespace render::test

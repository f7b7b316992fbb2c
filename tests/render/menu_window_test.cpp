#include "content/game_scenes.h"
#include "content/main_menu_builder.h"
#include "content/menu_panels_builder.h"
#include "content/parking_scene_builder.h"
#include "content/level_panels.h"
#include "content/start_scene_builder.h"
#include "content/ui_parts.h"
#include "core/system/application.h"
#include "core/physics/collision.h"
#include "core/scene/game_object.h"
#include "core/ui/image.h"
#include "core/storage/player_prefs.h"
#include "core/ui/rect_transform.h"
#include "core/scene/scene_manager.h"
#include "core/system/shown_toast.h"
#include "core/ui/ui_palette.h"
#include "core/ui/ui_queries.h"
#include "gameplay/game_manager_parking_mode.h"
#include "gameplay/m_car_controller.h"
#include "progress/database_manager.h"
#include "progress/preference_keys.h"
#include "tests/render/game_window_fixture.h"
#include "tests/render/xvfb_fixture.h"

#include <string>

namespace render::test {
namespace {

using engine::Color;

// What a player sees of the menus and the parking level: buttons by their paint, hearts by
// their red.
class MenuWindowTest : public GameWindowTest {
protected:
    static bool Shown(const char* objectName) {
        engine::GameObject* object = engine::GameObject::Find(objectName);
        return object && object->activeInHierarchy();
    }
    ScreenBox BoxOfObject(const char* objectName) const {
        engine::GameObject* object = engine::GameObject::Find(objectName);
        EXPECT_TRUE(object) << objectName;
        return object ? BoxOf(*object->GetComponent<engine::RectTransform>()) : ScreenBox{0, 0, 0, 0};
    }
    // The share of a box painted in `colour`.
    static float Painted(const PixelImage& picture, ScreenBox box, Color colour) {
        const int area = (box.x1 - box.x0) * (box.y1 - box.y0);
        if (area <= 0) return 0;
        return static_cast<float>(Count(picture, box, [&](const Color& c) { return Near(c, colour, 0.1f); })) / area;
    }
    void Click(ScreenBox box) {
        const int x = (box.x0 + box.x1) / 2, y = (box.y0 + box.y1) / 2;
        Mouse(x, y, true);
        RunFrames(2);
        Mouse(x, y, false);
        RunFrames(1);
    }
};

TEST_F(MenuWindowTest, TheConsentQuestionShowsAndAClickOnYesOpensTheMainMenu) {
    engine::SceneManager::LoadScene(game::kStartSceneName);
    ASSERT_TRUE(RunUntil([] { return Shown(game::StartSceneBuilder::kConsentPanel); }, 60));
    RunFrames(2);
    const ScreenBox yes = BoxOfObject(game::StartSceneBuilder::kConsentYesButton);
    const ScreenBox no = BoxOfObject(game::StartSceneBuilder::kConsentNoButton);
    PixelImage picture = Picture();
    EXPECT_GT(Painted(picture, yes, game::UiParts::kButtonColour), 0.4f) << "the YES button is on screen";
    EXPECT_GT(Painted(picture, no, game::UiParts::kButtonColour), 0.4f) << "the NO button is on screen";

    Click(yes);
    ASSERT_TRUE(RunUntil(
        [] {
            return engine::SceneManager::GetActiveScene()->name() == game::MainMenuBuilder::kSceneName &&
                   Shown(game::MenuPanelsBuilder::kAcceptPolicyButton);
        },
        600))
        << "the main menu with its policy question did not come up";
    EXPECT_FALSE(Shown(game::StartSceneBuilder::kConsentPanel));
    RunFrames(2);
    picture = Picture();
    const ScreenBox accept = BoxOfObject(game::MenuPanelsBuilder::kAcceptPolicyButton);
    EXPECT_GT(Painted(picture, accept, game::UiParts::kButtonColour), 0.4f) << "the policy's ACCEPT button is on screen";

    Click(accept);
    ASSERT_TRUE(RunUntil([] { return !Shown(game::MenuPanelsBuilder::kAcceptPolicyButton); }, 30));
    ASSERT_TRUE(RunUntil([] { return Shown(game::MenuPanelsBuilder::kRemindersNoButton); }, 30));
    RunFrames(2);
    const ScreenBox notRemind = BoxOfObject(game::MenuPanelsBuilder::kRemindersNoButton);
    EXPECT_GT(Painted(Picture(), notRemind, game::UiParts::kButtonColour), 0.4f) << "the reminders question's NO is on screen";
    Click(notRemind);
    ASSERT_TRUE(RunUntil([] { return !Shown(game::MenuPanelsBuilder::kRemindersNoButton); }, 30));
    RunFrames(2);
    const ScreenBox play = BoxOfObject(game::MenuPanelsBuilder::kPlayButton);
    EXPECT_GT(Painted(Picture(), play, game::UiParts::kButtonColour), 0.4f) << "the main panel's PLAY is on screen";
}

TEST_F(MenuWindowTest, ALinkNoBrowserOpensShowsItsAddressClearOfTheButtons) {
    engine::SceneManager::LoadScene(game::kStartSceneName);
    ASSERT_TRUE(RunUntil([] { return engine::UiQueries::PressButton(game::StartSceneBuilder::kConsentYesButton); }, 60));
    ASSERT_TRUE(RunUntil([] { return Shown(game::MenuPanelsBuilder::kReadPolicyButton); }, 600));
    game::DatabaseManager* database = game::DatabaseManager::Live("the test");
    ASSERT_NE(database, nullptr);
    database->privacyPolicyURL = "https://shuttletrails.example/privacy-policy";
    RunFrames(2);
    // Where the message goes: across the middle half, at the height where it covers no button.
    const ScreenBox strip{width() / 4, 0, width() * 3 / 4, height()};
    const PixelImage before = Picture();

    engine::ShownToast::Clear();
    engine::Application::SetOpenerProgram("shuttle-trails-test-missing-opener");
    Click(BoxOfObject(game::MenuPanelsBuilder::kReadPolicyButton));
    ASSERT_NE(engine::ShownToast::Current().find("://"), std::string::npos) << engine::ShownToast::Current();
    RunFrames(1);
    const PixelImage picture = Picture();
    int changed = 0;
    for (int y = strip.y0; y < strip.y1; ++y)
        for (int x = strip.x0; x < strip.x1; ++x)
            for (int channel = 0; channel < 3; ++channel)
                if (std::abs(picture.At(x, y)[channel] - before.At(x, y)[channel]) > 15) {
                    ++changed;
                    break;
                }
    const int area = (strip.x1 - strip.x0) * (strip.y1 - strip.y0);
    EXPECT_GT(changed, area / 100) << "the message is on screen";
    for (const char* button : {game::MenuPanelsBuilder::kReadPolicyButton, game::MenuPanelsBuilder::kAcceptPolicyButton,
                               game::MenuPanelsBuilder::kDeclinePolicyButton})
        EXPECT_GT(Painted(picture, BoxOfObject(button), game::UiParts::kButtonColour), 0.4f) << button << " is not covered";
    engine::ShownToast::Clear();
}

TEST_F(MenuWindowTest, TheParkingLevelShowsThreeHeartsAndABarrierHitTakesTheThird) {
    engine::PlayerPrefs::SetInt(game::PreferenceKeys::kCurrentParkingLevel, 0);
    engine::PlayerPrefs::SetInt(game::PreferenceKeys::kCurrentVehicle, 0);
    engine::SceneManager::LoadScene(game::ParkingSceneBuilder::kSceneName);
    ASSERT_TRUE(RunUntil([] { return engine::UiQueries::PressButton(game::LevelPanels::kStartButton); }, 2000));
    ASSERT_TRUE(RunUntil([] { return Shown("Heart1"); }, 30));
    RunFrames(2);
    auto heart = [&](int number) {
        return BoxOfObject((std::string(game::ParkingSceneBuilder::kHeartPrefix) + std::to_string(number)).c_str());
    };
    // A heart glyph fills about two thirds of its square.
    const Color red = engine::UiPalette::kDanger;
    PixelImage picture = Picture();
    for (int number = 1; number <= 3; ++number)
        EXPECT_GT(Painted(picture, heart(number), red), 0.45f) << "heart " << number;

    const ScreenBox third = heart(3);  // looked up while it shows
    engine::GameObject* barrier = engine::GameObject::FindWithTag("Barrier");
    ASSERT_TRUE(barrier && game::M_CarController::instance);
    engine::Collision hit;  // as the physics reports the bus running into it
    hit.gameObject = barrier;
    hit.transform = barrier->transform();
    game::M_CarController::instance->OnCollisionEnter(hit);
    RunFrames(2);
    picture = Picture();
    EXPECT_GT(Painted(picture, heart(1), red), 0.45f);
    EXPECT_GT(Painted(picture, heart(2), red), 0.45f);
    EXPECT_LT(Painted(picture, third, red), 0.05f) << "the third heart is gone";
}

}  // namespace
}  // namespace render::test

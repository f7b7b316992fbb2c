#include "content/gameplay_scene_builder.h"
#include "content/garage_builder.h"
#include "content/main_menu_builder.h"
#include "content/menu_panels_builder.h"
#include "core/camera.h"
#include "core/engine.h"
#include "core/light.h"
#include "core/quality_settings.h"
#include "core/time.h"
#include "gameplay/game_manager.h"
#include "core/game_object.h"
#include "core/player_prefs.h"
#include "core/scene_manager.h"
#include "core/ui_queries.h"
#include "progress/preference_keys.h"
#include "tests/render/game_window_fixture.h"
#include "tests/render/xvfb_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace render::test {
namespace {

// What the models, the light and the quality levels put on screen.
class ArtWindowTest : public GameWindowTest {
protected:
    bool Press(const char* button) {
        const bool pressed = engine::UiQueries::PressButton(button);
        RunFrames(3);
        return pressed;
    }
    void OpenGarage() {
        engine::PlayerPrefs::SetInt(game::PreferenceKeys::kPrivacyPolicy, 1);
        engine::SceneManager::LoadScene(game::MainMenuBuilder::kSceneName);
        ASSERT_TRUE(RunUntil([] { return engine::UiQueries::FindButton(game::MenuPanelsBuilder::kPlayButton) != nullptr; }, 600));
        RunFrames(5);
        ASSERT_TRUE(Press(game::MenuPanelsBuilder::kPlayButton));
        ASSERT_TRUE(Press(game::MenuPanelsBuilder::kMissionModeButton));
        RunFrames(30);
    }
    // Mission level 1 after START, the bus settled and the chase camera behind it, the sun
    // low on the bus's left and the guidance line hidden; game time then stands still, so
    // pictures differ only in how they are drawn.
    void DriveIntoLevelOne() {
        ASSERT_TRUE(OpenMissionLevel(0));
        ASSERT_TRUE(engine::UiQueries::PressButton(game::GameplaySceneBuilder::kStartButton));
        RunFrames(150);
        engine::Time::SetTimeScale(0);
        for (engine::GameObject* object : AllNamed("Sun"))
            if (object->GetComponent<engine::Light>()) sun_ = object->transform();
        ASSERT_TRUE(sun_);
        sun_->SetRotation(engine::Quaternion::LookRotation((Bus().right() - engine::Vector3::up() * 0.8f).normalized()));
        game::GameManager::instance->navMeshPathDraw->SetActive(false);
        RunFrames(2);
    }
    engine::Transform* sun_ = nullptr;
    PixelImage PictureAt(int quality) {
        engine::QualitySettings::SetQualityLevel(quality);
        RunFrames(2);
        return Picture();
    }
    static engine::Transform& Bus() { return *game::GameManager::instance->vehicleObj->transform(); }
    static std::vector<engine::GameObject*> AllNamed(const std::string& name) {
        std::vector<engine::GameObject*> found;
        engine::Engine::Current().ForEachObject(
            [&](engine::GameObject* object) {
                if (object->name() == name) found.push_back(object);
                return true;
            },
            false);
        return found;
    }
    static int Brightness(const uint8_t* p) { return p[0] + p[1] + p[2]; }
    // Pixels of the box at least `drop` (of 765) darker in `dark` than in `light`.
    static int Darker(const PixelImage& light, const PixelImage& dark, ScreenBox box, int drop) {
        int count = 0;
        for (int y = std::max(box.y0, 0); y < std::min(box.y1, light.height); ++y)
            for (int x = std::max(box.x0, 0); x < std::min(box.x1, light.width); ++x)
                if (Brightness(light.At(x, y)) - Brightness(dark.At(x, y)) >= drop) ++count;
        return count;
    }
    static int Different(const PixelImage& a, const PixelImage& b) {
        int count = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                if (std::abs(Brightness(a.At(x, y)) - Brightness(b.At(x, y))) > 30) ++count;
        return count;
    }
};

TEST_F(ArtWindowTest, TheGarageShowsAnotherModelForTheNextVehicle) {
    OpenGarage();
    const ScreenBox stage{width() / 4, height() / 4, width() * 3 / 4, height() * 3 / 4};
    const PixelImage first = Picture();
    ASSERT_TRUE(Press(game::GarageBuilder::kNextButton));
    RunFrames(30);
    const PixelImage second = Picture();
    int changed = 0;
    for (int y = stage.y0; y < stage.y1; ++y)
        for (int x = stage.x0; x < stage.x1; ++x) {
            const uint8_t *a = first.At(x, y), *b = second.At(x, y);
            if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 80) ++changed;
        }
    const int area = (stage.x1 - stage.x0) * (stage.y1 - stage.y0);
    EXPECT_GT(changed, area / 10) << "the city bus and the minibus look alike in the garage";
}

// Beside the bus, away from the sun, the HIGH picture is darker than the LOW one, which
// draws no shadows; on the sunny side it is not.
TEST_F(ArtWindowTest, TheBusCastsItsShadowOnTheRoad) {
    DriveIntoLevelOne();
    const PixelImage low = PictureAt(0);
    const PixelImage high = PictureAt(2);
    const engine::Vector3 ground = Bus().position() + engine::Vector3{0, 0.3f, 0};
    const auto shaded = PointOf(*engine::Camera::main(), ground + Bus().right() * 3.0f);
    const auto sunny = PointOf(*engine::Camera::main(), ground - Bus().right() * 3.5f);
    ASSERT_TRUE(shaded && sunny);
    const ScreenBox all{0, 0, width(), height()};
    const int reach = height() / 40;
    const ScreenBox inShadow = all.Around(shaded->first, shaded->second, reach);
    const int area = (inShadow.x1 - inShadow.x0) * (inShadow.y1 - inShadow.y0);
    EXPECT_GT(Darker(low, high, inShadow, 60), area / 2) << "no shadow where the bus blocks the sun";
    EXPECT_LT(Darker(low, high, all.Around(sunny->first, sunny->second, reach), 60), area / 10) << "shade in the sun";
}

TEST_F(ArtWindowTest, EachQualityLevelDrawsADifferentPicture) {
    DriveIntoLevelOne();
    const PixelImage low = PictureAt(0), medium = PictureAt(1), high = PictureAt(2);
    const int pixels = width() * height();
    EXPECT_GT(Different(low, medium), pixels / 100) << "MEDIUM adds shadows";
    EXPECT_GT(Different(medium, high), pixels / 2000) << "HIGH's shadows are sharper";
    EXPECT_EQ(Different(high, PictureAt(2)), 0) << "the same level draws the same picture";
}

// The dashed centre lines: white paint on the road ahead that goes when they are hidden.
TEST_F(ArtWindowTest, TheDrivingViewShowsLaneMarkings) {
    DriveIntoLevelOne();
    // MEDIUM: edges as drawn, where HIGH's smoothing blends the edge pixels of dashes this
    // small into the asphalt.
    const PixelImage painted = PictureAt(1);
    const std::vector<engine::GameObject*> markings = AllNamed("LaneMarkings");
    ASSERT_FALSE(markings.empty()) << "the roads have no markings";
    for (engine::GameObject* object : markings) object->SetActive(false);
    const PixelImage bare = PictureAt(1);
    int white = 0;
    const ScreenBox road{0, height() / 3, width(), height()};
    for (int y = road.y0; y < road.y1; ++y)
        for (int x = road.x0; x < road.x1; ++x) {
            const uint8_t *a = painted.At(x, y), *b = bare.At(x, y);
            if (a[0] > 190 && a[1] > 190 && a[2] > 180 && Brightness(a) - Brightness(b) > 150) ++white;
        }
    EXPECT_GT(white, width() * height() / 10000);
}

}  // namespace
}  // namespace render::test

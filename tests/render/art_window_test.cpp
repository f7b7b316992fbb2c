#include "content/gameplay_scene_builder.h"
#include "content/garage_builder.h"
#include "content/main_menu_builder.h"
#include "content/menu_panels_builder.h"
#include "core/graphics/camera.h"
#include "core/ui/canvas.h"
#include "core/scene/engine.h"
#include "core/graphics/light.h"
#include "core/system/quality_settings.h"
#include "core/flow/time.h"
#include "gameplay/game_manager.h"
#include "core/scene/game_object.h"
#include "core/storage/player_prefs.h"
#include "core/scene/scene_manager.h"
#include "core/ui/ui_queries.h"
#include "platform/notifications/local_notification_service.h"
#include "progress/preference_keys.h"
#include "tests/render/game_window_fixture.h"
#include "tests/render/xvfb_fixture.h"

#include <algorithm>
#include <functional>
#include <utility>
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
        engine::PlayerPrefs::SetInt(platform::LocalNotificationService::kRemindersAnswerKey, 2);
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
    // The level started, its clock running, seen through a camera of the test's own over the
    // game's: from `from` looking at `at`.
    void LookAtTownFrom(engine::Vector3 from, engine::Vector3 at) { LookFrom(0, from, at); }
    void LookFrom(int level, engine::Vector3 from, engine::Vector3 at) {
        ASSERT_TRUE(OpenMissionLevel(level));
        ASSERT_TRUE(engine::UiQueries::PressButton(game::GameplaySceneBuilder::kStartButton));
        RunFrames(30);
        engine::GameObject* eye = engine::GameObject::Create("TestEye");
        eye->transform()->SetPosition(from);
        eye->transform()->SetRotation(engine::Quaternion::LookRotation((at - from).normalized()));
        eye->AddComponent<engine::Camera>()->depth = 50;
        RunFrames(2);
    }
    // Pixels of the box that pass `test` in `shown` and differ from `hidden` by at least `drop`.
    static int Vanished(const PixelImage& shown, const PixelImage& hidden, ScreenBox box, int drop,
                        const std::function<bool(const uint8_t*)>& test) {
        int count = 0;
        for (int y = std::max(box.y0, 0); y < std::min(box.y1, shown.height); ++y)
            for (int x = std::max(box.x0, 0); x < std::min(box.x1, shown.width); ++x) {
                const uint8_t* p = shown.At(x, y);
                if (test(p) && std::abs(Brightness(p) - Brightness(hidden.At(x, y))) >= drop) ++count;
            }
        return count;
    }
    // The picture at HIGH with the objects of that name shown, then with them hidden.
    std::pair<PixelImage, PixelImage> WithAndWithout(const std::string& name) {
        const PixelImage shown = PictureAt(2);
        const std::vector<engine::GameObject*> objects = AllNamed(name);
        EXPECT_FALSE(objects.empty()) << "no " << name;
        for (engine::GameObject* object : objects) object->SetActive(false);
        return {shown, PictureAt(2)};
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

// Light grey pavement on both sides of the road the bus stands on, and at the junction behind
// it white paint (the stop line and the zebra crossing), all of which goes with the streets.
TEST_F(ArtWindowTest, PavementsLineTheRoadAndPaintMarksTheJunction) {
    DriveIntoLevelOne();
    const auto [shown, hidden] = WithAndWithout("Streets");
    auto pavement = [](const uint8_t* p) {
        const int lo = std::min({p[0], p[1], p[2]}), hi = std::max({p[0], p[1], p[2]});
        return lo > 120 && hi - lo < 40;
    };
    const int area = width() * height();
    const int below = height() / 3;
    EXPECT_GT(Vanished(shown, hidden, {0, below, width() / 2, height()}, 40, pavement), area / 200) << "on the left";
    EXPECT_GT(Vanished(shown, hidden, {width() / 2, below, width(), height()}, 40, pavement), area / 200) << "on the right";
    auto paint = [](const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 190; };
    EXPECT_GT(Vanished(shown, hidden, {0, below, width(), height()}, 150, paint), area / 2000) << "no junction paint";
}

// The lake in the town, its texture held still: what moves is the surface itself.
TEST_F(ArtWindowTest, WaterMovesInWaves) {
    LookAtTownFrom({30, 7, -16}, {30, 0, -39});
    game::GameManager::instance->waterMat.clear();
    const PixelImage first = Picture();
    RunFrames(20);
    const PixelImage later = Picture();
    const ScreenBox lake{width() / 4, height() / 3, width() * 3 / 4, height() * 2 / 3};
    const int area = (lake.x1 - lake.x0) * (lake.y1 - lake.y0);
    EXPECT_GT(Count(first, lake, [](const engine::Color& c) { return c.b > c.r + 0.1f; }), area * 2 / 3) << "not the lake";
    int changed = 0;
    for (int y = lake.y0; y < lake.y1; ++y)
        for (int x = lake.x0; x < lake.x1; ++x)
            if (std::abs(Brightness(first.At(x, y)) - Brightness(later.At(x, y))) > 12) ++changed;
    EXPECT_GT(changed, area / 20) << "the water stands still";
}

// The countryside's river and lake banks with the camera held still: the water's swell may
// move, the line where it meets the ground may not. Foam or ground flickering in and out
// along the bank is what a player notices; each pixel is compared across a second of frames.
TEST_F(ArtWindowTest, TheShoreStandsStillUnderAStillCamera) {
    const struct {
        const char* name;
        engine::Vector3 from, at;
    } views[] = {
        {"the river's deep south bank", {40, 3.5f, 3}, {40, -0.5f, 14}},
        {"the mill lake's shallow west shore", {-80, 4, 3}, {-68, -0.3f, 12}},
        {"the river's east shallows", {115, 4, 2}, {115, -0.3f, 14}},
    };
    ASSERT_TRUE(OpenMissionLevel(3));
    ASSERT_TRUE(engine::UiQueries::PressButton(game::GameplaySceneBuilder::kStartButton));
    RunFrames(30);
    engine::GameObject* eye = engine::GameObject::Create("TestEye");
    eye->AddComponent<engine::Camera>()->depth = 50;
    // The heads-up display's clock and pulsing goal banner change too: only the world is looked at.
    engine::Engine::Current().ForEachObject(
        [](engine::GameObject* object) {
            if (object->GetComponent<engine::Canvas>()) object->SetActive(false);
            return true;
        },
        false);
    const int area = width() * height();
    for (const auto& view : views) {
        SCOPED_TRACE(view.name);
        eye->transform()->SetPosition(view.from);
        eye->transform()->SetRotation(engine::Quaternion::LookRotation((view.at - view.from).normalized()));
        std::vector<PixelImage> frames;
        for (int i = 0; i < 8; ++i) {
            RunFrames(7);
            frames.push_back(Picture());
        }
        const ScreenBox all{0, 0, width(), height()};
        EXPECT_GT(Count(frames[0], all, [](const engine::Color& c) { return c.b > c.r + 0.1f; }), area / 20) << "water";
        EXPECT_GT(Count(frames[0], all, [](const engine::Color& c) { return c.g > c.b + 0.05f; }), area / 10) << "ground";
        int flickering = 0;
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x) {
                int lo = 765, hi = 0;
                for (const PixelImage& frame : frames) {
                    lo = std::min(lo, Brightness(frame.At(x, y)));
                    hi = std::max(hi, Brightness(frame.At(x, y)));
                }
                if (hi - lo > 90) ++flickering;
            }
        EXPECT_LT(flickering, area / 2000) << "pixels by the shore flicker";
    }
}

// From inside the town, facing the edge of the playable area: a brown fence and trees where
// without them the grass runs to the sky.
TEST_F(ArtWindowTest, AFenceAndTreesStandAtTheEdge) {
    LookAtTownFrom({62, 3, 12}, {80, 2, 12});
    const auto [shown, hidden] = WithAndWithout("WorldEdge");
    const ScreenBox all{0, 0, width(), height()};
    EXPECT_GT(Different(shown, hidden), width() * height() / 8) << "nothing stands at the edge";
    auto wood = [](const uint8_t* p) { return p[0] > 70 && p[0] > p[1] + 15 && p[1] > p[2]; };
    auto leaves = [](const uint8_t* p) { return p[1] > p[0] + 15 && p[1] > p[2] + 15; };
    EXPECT_GT(Vanished(shown, hidden, all, 30, wood), width() * height() / 1000) << "no fence";
    EXPECT_GT(Vanished(shown, hidden, all, 30, leaves), width() * height() / 20) << "no trees";
}

}  // namespace
}  // namespace render::test

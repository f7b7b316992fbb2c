#include "content/gameplay_scene_builder.h"
#include "content/loading_pictures.h"
#include "content/parking_scene_builder.h"
#include "core/assets/texture_library.h"
#include "core/graphics/particle_effect.h"
#include "core/scene/find_objects.h"
#include "core/scene/game_object.h"
#include "core/scene/scene_manager.h"
#include "core/storage/player_prefs.h"
#include "core/ui/canvas.h"
#include "frontend/loading_progress.h"
#include "frontend/scene_loader.h"
#include "gameplay/game_manager.h"
#include "gameplay/level_controller.h"
#include "progress/preference_keys.h"
#include "tests/render/game_window_fixture.h"
#include "tests/render/xvfb_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace render::test {
namespace {

using engine::Color;

constexpr int kPictureWidth = 640, kPictureHeight = 360;

// The picture shrunk to the loading pictures' size by averaging whole blocks of pixels.
PixelImage Shrunk(const PixelImage& picture) {
    const int step = std::max(1, picture.width / kPictureWidth);
    PixelImage small{kPictureWidth, kPictureHeight, std::vector<uint8_t>(static_cast<size_t>(kPictureWidth * kPictureHeight * 4))};
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x)
            for (int channel = 0; channel < 4; ++channel) {
                int sum = 0;
                for (int dy = 0; dy < step; ++dy)
                    for (int dx = 0; dx < step; ++dx) sum += picture.At(x * step + dx, y * step + dy)[channel];
                small.rgba[(static_cast<size_t>(y) * kPictureWidth + static_cast<size_t>(x)) * 4 + static_cast<size_t>(channel)] =
                    static_cast<uint8_t>(sum / (step * step));
            }
    return small;
}

// The mean colour of rows y0 to y1 (from the top).
Color MeanOfRows(const PixelImage& picture, int y0, int y1) {
    double r = 0, g = 0, b = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = picture.At(x, y);
            r += p[0], g += p[1], b += p[2];
        }
    const double n = 255.0 * picture.width * (y1 - y0);
    return {static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n), 1};
}

// A shipped picture, rows turned to run from the top as a screenshot's do.
PixelImage Shipped(const std::filesystem::path& file) {
    const auto texture = engine::TextureLibrary::Load(file);
    PixelImage picture;
    if (!texture) return picture;
    picture.width = texture->width;
    picture.height = texture->height;
    const size_t row = static_cast<size_t>(texture->width) * 4;
    for (int y = texture->height - 1; y >= 0; --y)
        picture.rgba.insert(picture.rgba.end(), texture->pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)),
                            texture->pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y + 1)));
    return picture;
}

struct World {
    const char* name;
    int missionLevel;  // the first mission level played there; -1: a parking lot
};

class LoadingPictureWindowTest : public GameWindowTest, public ::testing::WithParamInterface<World> {
protected:
    static game::LevelController* Level() { return engine::FindObjectOfType<game::LevelController>(); }
    bool OpenParkingLevel() {
        engine::PlayerPrefs::SetInt(game::PreferenceKeys::kCurrentParkingLevel, 0);
        engine::SceneManager::LoadScene(game::ParkingSceneBuilder::kSceneName);
        return RunUntil([] { return Level() && Level()->vehicleObj && !Level()->loadingPanel->activeSelf(); }, 600);
    }
};

// Each world's loading picture is that world as the game's renderer draws it at a level's
// start, the interface left out: the shipped picture's sky and ground are the fresh render's.
// ST_LOADING_PICTURES_OUT=DIR writes the fresh ones there (scripts/make-loading-pictures).
TEST_P(LoadingPictureWindowTest, TheShippedPictureIsTheWorldAsTheRendererDrawsIt) {
    const World world = GetParam();
    std::string scene = game::ParkingSceneBuilder::kSceneName;
    if (world.missionLevel >= 0) {
        ASSERT_TRUE(OpenMissionLevel(world.missionLevel));
        scene = game::GameManager::kEnvironmentPrefix + std::to_string(game::GameManager::instance->levelInfo->EnvNo);
    } else {
        ASSERT_TRUE(OpenParkingLevel());
    }
    // The world as it always is: no interface, and no shower that only some runs roll.
    for (engine::Canvas* canvas : engine::FindObjectsOfType<engine::Canvas>()) canvas->SetEnabled(false);
    for (engine::ParticleEffect* effect : engine::FindObjectsOfType<engine::ParticleEffect>()) effect->gameObject()->SetActive(false);
    RunFrames(30);
    const PixelImage fresh = Shrunk(Picture());
    const std::filesystem::path file = game::LoadingPictures::FileOf(scene);
    ASSERT_FALSE(file.empty()) << scene;
    if (const char* out = std::getenv("ST_LOADING_PICTURES_OUT")) Screenshot::Write(std::filesystem::path(out) / file.filename(), fresh);

    const PixelImage shipped = Shipped(file);
    ASSERT_EQ(shipped.width, kPictureWidth) << file;
    ASSERT_EQ(shipped.height, kPictureHeight);
    EXPECT_LT(std::filesystem::file_size(file), 300u * 1024) << "small enough to ship";
    for (const auto& [y0, y1] : {std::pair{0, kPictureHeight / 4}, std::pair{kPictureHeight * 3 / 4, kPictureHeight}}) {
        const Color now = MeanOfRows(fresh, y0, y1), then = MeanOfRows(shipped, y0, y1);
        EXPECT_TRUE(Near(now, then, 0.12f)) << "rows " << y0 << " to " << y1 << ": drawn " << now.r << ", " << now.g << ", "
                                            << now.b << "; shipped " << then.r << ", " << then.g << ", " << then.b;
    }
}

INSTANTIATE_TEST_SUITE_P(Worlds, LoadingPictureWindowTest,
                         ::testing::Values(World{"town", 0}, World{"countryside", 3}, World{"port", 4}, World{"parking", -1}),
                         [](const auto& param) { return std::string(param.param.name); });

// On the way from the menu into a level the loading screen is that level's world with the
// bar over it, not a black screen.
TEST_F(GameWindowTest, TheLoadingScreenShowsTheWorldOfTheLevelToCome) {
    engine::SceneManager::LoadScene("MainMenu");
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene() && engine::SceneManager::GetActiveScene()->name() == "MainMenu"; }, 600));
    engine::PlayerPrefs::SetInt(game::PreferenceKeys::kCurrentLevel, 3);
    game::SceneLoader* menuLoader = nullptr;
    for (game::SceneLoader* loader : engine::FindObjectsOfType<game::SceneLoader>(true))
        if (loader->gameObject()->name() == "LoadingPanel") menuLoader = loader;
    ASSERT_TRUE(menuLoader);
    menuLoader->sceneName_s = game::GameplaySceneBuilder::kSceneName;
    menuLoader->gameObject()->SetActive(true);
    RunFrames(60);
    const PixelImage picture = Picture();  // kept with ST_RENDER_TEST_PICTURES: the loading screen
    const ScreenBox middle{width() / 4, height() / 8, width() * 3 / 4, height() / 2};
    const int area = (middle.x1 - middle.x0) * (middle.y1 - middle.y0);
    EXPECT_GT(Count(picture, middle, [](const Color& c) { return c.r + c.g + c.b > 0.3f; }), area * 9 / 10) << "the world, not black";
    const auto* progress = menuLoader->GetComponent<game::LoadingProgress>();
    ASSERT_TRUE(progress && progress->bar);
    const ScreenBox bar = BoxOf(*progress->bar->rectTransform());
    const Color paint = progress->bar->color;
    const int lit = Count(picture, bar, [&](const Color& c) { return Near(c, paint, 0.1f); });
    const int whole = (bar.x1 - bar.x0) * (bar.y1 - bar.y0);
    // A second of the menu screen's three: a third of its half of the way, a sixth of the bar.
    EXPECT_GT(lit, whole / 10);
    EXPECT_LT(lit, whole / 4);
}

}  // namespace
}  // namespace render::test

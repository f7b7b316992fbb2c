#include "content/gameplay_scene_builder.h"
#include "core/graphics/camera.h"
#include "core/math/motion_smoothing.h"
#include "core/ui/ui_queries.h"
#include "gameplay/game_manager.h"
#include "tests/render/game_window_fixture.h"
#include "tests/render/xvfb_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace render::test {
namespace {

using engine::Color;
using engine::Vector3;
using game::GameManager;

struct Place {
    const char* name;
    int level;  // the first mission level played there, 0 first
    bool (*sky)(const Color&);  // the environment's own sky
};

bool BlueSky(const Color& c) { return c.b > c.r + 0.15f && c.b > c.g; }
bool EveningSky(const Color& c) { return c.r > c.b + 0.1f && c.r >= c.g; }
bool OvercastSky(const Color& c) { return std::fabs(c.b - c.r) < 0.15f && std::fabs(c.g - c.r) < 0.1f && c.r > 0.55f; }

const Place kPlaces[] = {{"town", 0, BlueSky}, {"countryside", 3, EveningSky}, {"port", 4, OvercastSky}};

// The middle of a row, channel by channel: a raindrop close to the camera (a level may roll
// rain) covers a pixel or two, never half the row.
Color MedianAlong(const PixelImage& picture, int y, int x0, int x1) {
    std::vector<float> r, g, b;
    for (int x = x0; x < x1; ++x) {
        const Color c = ColorAt(picture, x, y);
        r.push_back(c.r);
        g.push_back(c.g);
        b.push_back(c.b);
    }
    auto middle = [](std::vector<float>& v) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    return Color{middle(r), middle(g), middle(b), 1};
}

// Each environment as a player first sees it from the driving seat: its own sky above, the
// ground below and the bus in front. ST_RENDER_TEST_PICTURES keeps the pictures (the ones
// in docs/ are these at 1280x720).
class EnvironmentWindowTest : public GameWindowTest, public ::testing::WithParamInterface<Place> {};

TEST_P(EnvironmentWindowTest, View) {
    ASSERT_TRUE(OpenMissionLevel(GetParam().level));
    ASSERT_TRUE(engine::UiQueries::PressButton(game::GameplaySceneBuilder::kStartButton));
    RunFrames(90);
    const PixelImage picture = Picture();

    const Color top = MedianAlong(picture, 2, width() / 4, width() * 3 / 4);
    EXPECT_TRUE(GetParam().sky(top)) << "its own sky at the top, not " << top.r << ", " << top.g << ", " << top.b;
    for (const Place& other : kPlaces) {
        if (other.sky == GetParam().sky) continue;
        EXPECT_FALSE(other.sky(top)) << "the sky of the " << other.name;
    }
    const Color ground = ColorAt(picture, width() / 8, height() - 3);
    EXPECT_FALSE(GetParam().sky(ground)) << "ground, not sky, at the bottom";
    engine::Transform& bus = *GameManager::instance->vehicleObj->transform();
    const auto back = PointOf(*engine::Camera::main(), engine::MotionSmoothing::DisplayPose(bus).position -
                                                           bus.forward() * 4.5f + Vector3{0, 1.2f, 0});
    ASSERT_TRUE(back);
    const ScreenBox all{0, 0, width(), height()};
    EXPECT_GT(Count(picture, all.Around(back->first, back->second, height() / 12),
                    [](const Color& c) { return c.r > 0.5f && c.r >= c.g && c.r > c.b + 0.3f; }),  // the livery, lit or in evening light
              height() / 3)
        << "the bus in front";
}

INSTANTIATE_TEST_SUITE_P(Environments, EnvironmentWindowTest,
                         ::testing::ValuesIn(kPlaces),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace render::test

/*
 * Takes the network away and gives it back while a mission level is being driven, and checks both
 * the game's clock and the picture. Reachability is overridden rather than really cut, and the
 * game is expected to notice at its next periodic check, so the test waits for the time scale to
 * reach 0 and later 1. A picture taken while driving serves as the measure for how far the offline
 * screen dims the level.
 */
#include "content/gameplay_scene_builder.h"
#include "content/no_internet_screen_builder.h"
#include "core/scene/game_object.h"
#include "core/system/reachability.h"
#include "core/ui/rect_transform.h"
#include "core/flow/time.h"
#include "core/ui/ui_queries.h"
#include "gameplay/game_manager.h"
#include "tests/render/game_window_fixture.h"
#include "tests/render/xvfb_fixture.h"

namespace render::test {
namespace {

using engine::Color;
using engine::NetworkReachability;
using engine::Reachability;

class NoInternetWindowTest : public GameWindowTest {
protected:
    // The override is static and would outlive the test, so it is lifted here even when an
    // assertion ended the test early.
    void TearDown() override {
        Reachability::Override(std::nullopt);
        GameWindowTest::TearDown();
    }
    // The waits allow one frame more, 251, so that a check falls within them wherever in the
    // interval they begin.
    static constexpr int kFramesPerCheck = 250;
};

// Driving when the network goes: at the next check the level stands still under the dimmed
// screen with its box, and the level's own panel shows dimmed round it.
TEST_F(NoInternetWindowTest, TheNoInternetScreenLiesOverTheFrozenLevel) {
    Reachability::Override(NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(OpenMissionLevel(0));
    ASSERT_TRUE(engine::UiQueries::PressButton(game::GameplaySceneBuilder::kStartButton));
    RunFrames(60);
    const PixelImage driving = Picture();

    Reachability::Override(NetworkReachability::NotReachable);
    ASSERT_TRUE(RunUntil([] { return engine::Time::timeScale() == 0; }, kFramesPerCheck + 1));
    RunFrames(2);
    // The transform is held by reference and the position by value, so the later comparison sets
    // the bus's current place against the one at the freeze.
    engine::Transform& bus = *game::GameManager::instance->vehicleObj->transform();
    const engine::Vector3 frozenAt = bus.position();
    RunFrames(60);
    EXPECT_EQ(bus.position(), frozenAt) << "the level stands still";
    const PixelImage offline = Picture();

    engine::GameObject* screen = engine::GameObject::Find(game::NoInternetScreenBuilder::kScreenName);
    ASSERT_TRUE(screen && screen->activeInHierarchy());
    engine::Transform* box = screen->transform()->Find("Box");
    ASSERT_TRUE(box);
    const ScreenBox boxOnScreen = BoxOf(*box->gameObject()->GetComponent<engine::RectTransform>());
    const int boxArea = (boxOnScreen.x1 - boxOnScreen.x0) * (boxOnScreen.y1 - boxOnScreen.y0);
    auto boxFace = [](const Color& c) { return c.r < 0.2f && c.g < 0.2f && c.b < 0.26f; };
    auto lettering = [](const Color& c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; };
    EXPECT_GT(Count(offline, boxOnScreen, boxFace), boxArea * 7 / 10) << "the box is solid";
    EXPECT_GT(Count(offline, boxOnScreen, lettering), boxArea / 100) << "with its title and message";

    // Above the box the level shows through, darker than while driving.
    const ScreenBox above{0, 0, width(), boxOnScreen.y0};
    // Mean of red + green + blue per pixel, from 0 to 765, or 0 for an empty area. A mean of 300
    // while driving and 150 offline gives a ratio of 0.5, within the limits. If both areas were
    // empty, 0 / 0 would fail both checks.
    auto brightness = [](const PixelImage& picture, ScreenBox area) {
        double sum = 0;
        int count = 0;
        for (int y = area.y0; y < area.y1; ++y)
            for (int x = area.x0; x < area.x1; ++x, ++count) {
                const uint8_t* pixel = picture.At(x, y);
                sum += pixel[0] + pixel[1] + pixel[2];
            }
        return count ? sum / count : 0.0;
    };
    const double ratio = brightness(offline, above) / brightness(driving, above);
    EXPECT_GT(ratio, 0.25) << "dimmed, not blacked out";
    EXPECT_LT(ratio, 0.8) << "but dimmed";

    Reachability::Override(NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(RunUntil([] { return engine::Time::timeScale() == 1; }, kFramesPerCheck + 1));
    RunFrames(2);
    // Uses the pointer found while offline, so the screen is expected to be hidden, not destroyed,
    // once the network returns.
    EXPECT_FALSE(screen->activeInHierarchy());
}

}  // namespace
}  // namespace render::test

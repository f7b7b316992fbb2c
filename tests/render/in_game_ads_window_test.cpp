/*
 * Plays a mission level with in-game ads switched on and checks how the countdown before an ad
 * looks, with the game running on or frozen. DriveUntilTheCountdown does the shared work: it opens
 * the level, keeps a picture of plain driving, turns the ads on and runs frames until the
 * countdown begins. The ads load from a loopback server in real time while frames pass in game
 * time, so the waiting loop sleeps a little each frame. The frozen case differs only in a flag set
 * in its constructor, which has to happen before SetUp starts the engine with these settings.
 */
#include "ads/show_ads_controller.h"
#include "ads/show_ads_periodically_game_play.h"
#include "content/gameplay_scene_builder.h"
#include "content/in_game_ads_builder.h"
#include "content/ui_parts.h"
#include "core/scene/game_object.h"
#include "core/ui/rect_transform.h"
#include "core/flow/time.h"
#include "core/ui/ui_queries.h"
#include "tests/platform/ads/ad_network_server.h"
#include "tests/render/game_window_fixture.h"
#include "tests/render/xvfb_fixture.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <thread>

namespace render::test {
namespace {

using engine::Color;

// A mission level whose ad networks load from a loopback server, with in-game ads every 2 s.
class InGameAdsWindowTest : public GameWindowTest {
protected:
    // The endpoints come from `networks_`, a member, so the server object exists before the engine
    // asks for its settings and outlives the test body.
    engine::Settings Settings() const override {
        return engine::Settings(nlohmann::json{
            {"ads", {{"mediation", {{"endpoint", networks_.Endpoint("mediation")}}},
                     {"direct", {{"endpoint", networks_.Endpoint("direct")}}},
                     {"inGamePauseTimeScale", pauseTimeScale_}}}});
    }
    // Drives into the level and turns in-game ads on; true once the countdown has begun.
    bool DriveUntilTheCountdown() {
        if (!OpenMissionLevel(0) || !engine::UiQueries::PressButton(game::GameplaySceneBuilder::kStartButton)) return false;
        RunFrames(30);
        // Taken before the ads are turned on, so that the pedals can be compared with and without
        // the strip.
        driving_ = Picture();
        game::ShowAdsController* ads = game::ShowAdsController::Instance();
        game::ShowAdsPeriodicallyGamePlay* periodic = game::ShowAdsPeriodicallyGamePlay::Instance();
        if (!ads || !periodic) return false;
        ads->showInterstitialAdsFlag = ads->doShowInGameAds = true;
        ads->inGameAdsDelayTime = 2;
        if (!RunUntilSlowly([&] { return periodic->CountingDown(); }, 1200)) return false;
        RunFrames(2);
        return true;
    }
    ScreenBox Area(const char* objectName) const {
        engine::GameObject* object = engine::GameObject::Find(objectName);
        EXPECT_TRUE(object) << objectName;
        return object ? BoxOf(*object->GetComponent<engine::RectTransform>()) : ScreenBox{0, 0, 0, 0};
    }
    // Frames that also give the loopback server and the SDK threads time to answer.
    bool RunUntilSlowly(const std::function<bool()>& done, int maxFrames) {
        return RunUntil(
            [&] {
                // Without this pause the 1,200 frames allowed could run out in real time before an
                // ad had arrived.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return done();
            },
            maxFrames);
    }

    static bool Red(const Color& c) { return c.r > 0.7f && c.g < 0.3f && c.b < 0.3f; }
    static bool White(const Color& c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; }
    static int AreaOf(ScreenBox box) { return (box.x1 - box.x0) * (box.y1 - box.y0); }

    platform::test::ShippedAdNetworks networks_;
    bool pauseTimeScale_ = false;
    PixelImage driving_;
};

TEST_F(InGameAdsWindowTest, TheCountdownStripShowsItsRedNumberUnderTheDrivingControls) {
    ASSERT_TRUE(DriveUntilTheCountdown()) << "no interstitial came to either network";
    const PixelImage counting = Picture();
    EXPECT_EQ(engine::Time::timeScale(), 1) << "the game goes on";

    const ScreenBox strip = Area(game::InGameAdsBuilder::kCountdownStrip);
    EXPECT_EQ(strip.y1, height()) << "along the bottom";
    const ScreenBox label = Area(game::InGameAdsBuilder::kCountdownLabel);
    // A low threshold, since the figure covers little of its label: a label of 400 x 50 pixels
    // needs more than 10 red ones.
    EXPECT_GT(Count(counting, label, Red), AreaOf(label) / 2000) << "the number in red";
    EXPECT_GT(Count(counting, label, White), Count(counting, label, Red) * 3) << "round it, the words in white";

    // The pedals lie over the strip: their white rims and captions stay as bright.
    for (const char* pedal : {game::UiParts::kRaceButton, game::UiParts::kBrakeButton}) {
        SCOPED_TRACE(pedal);
        const ScreenBox box = Area(pedal);
        // A tenth of the white may be lost, measured against the same box in the picture without
        // the strip.
        EXPECT_GT(Count(counting, box, White), Count(driving_, box, White) * 9 / 10);
    }
}

// The same with ads.inGamePauseTimeScale on.
class InGameAdsFrozenWindowTest : public InGameAdsWindowTest {
protected:
    InGameAdsFrozenWindowTest() { pauseTimeScale_ = true; }
};

TEST_F(InGameAdsFrozenWindowTest, TheCountdownCoversTheScreenInBlackWithItsRedNumber) {
    ASSERT_TRUE(DriveUntilTheCountdown()) << "no interstitial came to either network";
    const PixelImage counting = Picture();
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the game stands still";
    const ScreenBox label = Area(game::InGameAdsBuilder::kCountdownLabel);
    EXPECT_GT(Count(counting, label, Red), AreaOf(label) / 2000) << "the number in red";
    const ScreenBox whole{0, 0, width(), height()};
    auto black = [](const Color& c) { return c.r < 0.05f && c.g < 0.05f && c.b < 0.05f; };
    // At 640 x 360 more than 207,360 of the 230,400 pixels must be black; the rest is left to the
    // number and its words.
    EXPECT_GT(Count(counting, whole, black), AreaOf(whole) * 9 / 10) << "nothing of the level shows";
}

}  // namespace
}  // namespace render::test

#include "ads/next_ad_timer_ui_controller.h"
#include "ads/show_ads_periodically_game_play.h"
#include "app/ad_watcher.h"
#include "app/content_server_launch.h"
#include "content/coin_store_panel_builder.h"
#include "content/game_scenes.h"
#include "content/garage_builder.h"
#include "content/gameplay_scene_builder.h"
#include "content/level_panels.h"
#include "content/main_menu_builder.h"
#include "content/menu_panels_builder.h"
#include "content/parking_scene_builder.h"
#include "content/promo_builder.h"
#include "content/rating_panel_builder.h"
#include "content/settings_panel_builder.h"
#include "content/start_scene_builder.h"
#include "content/store_panel_builder.h"
#include "core/graphics/camera.h"
#include "core/scene/engine.h"
#include "core/scene/find_objects.h"
#include "core/scene/resources.h"
#include "core/scene/game_object.h"
#include "core/scene/scene_manager.h"
#include "core/storage/player_prefs.h"
#include "core/storage/settings.h"
#include "core/system/screen.h"
#include "core/ui/canvas.h"
#include "core/ui/image.h"
#include "core/ui/text.h"
#include "core/ui/text_size.h"
#include "core/ui/ui_queries.h"
#include "gameplay/game_manager.h"
#include "gameplay/goal_beacon.h"
#include "gameplay/level_controller.h"
#include "platform/ads/ad_overlay.h"
#include "platform/ads/ad_ui.h"
#include "progress/preference_keys.h"
#include "render/ui_footprint.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace render::test {
namespace {

using Element = UiFootprint::Element;
using Kind = UiFootprint::Kind;
using engine::PlayerPrefs;
using M = game::MenuPanelsBuilder;

struct ScreenSize {
    int width, height;
    const char* shape;
};
constexpr ScreenSize kSizes[] = {{1280, 720, "16:9"}, {1280, 800, "16:10"}, {1024, 768, "4:3"}, {2560, 1080, "21:9"}};
constexpr int kTextSizes[] = {100, 125, 150};

// Pixels two boxes may share at their edges, as layout rounds.
constexpr float kTouch = 1;

bool Overlap(const LabelLayout::Box& a, const LabelLayout::Box& b) {
    return a.x0 < b.x1 - kTouch && b.x0 < a.x1 - kTouch && a.y0 < b.y1 - kTouch && b.y0 < a.y1 - kTouch;
}

std::string Words(const Element& e);

std::string Describe(const Element& e) {
    const char* kinds[] = {"control", "label", "icon", "picture"};
    const std::string words = Words(e).empty() ? "" : " \"" + Words(e) + "\"";
    return std::string(kinds[static_cast<int>(e.kind)]) + " " + e.object->name() + words + " [" + std::to_string(static_cast<int>(e.box.x0)) +
           "," + std::to_string(static_cast<int>(e.box.y0)) + " " + std::to_string(static_cast<int>(e.box.x1)) + "," +
           std::to_string(static_cast<int>(e.box.y1)) + "]";
}

std::string Words(const Element& e) {
    const engine::Text* text = e.kind == Kind::Label ? e.object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "";
}

// One inside the other (a caption on its button), or a label and its own shadow.
bool Related(const Element& a, const Element& b) {
    return (!Words(a).empty() && Words(a) == Words(b)) || a.object == b.object || a.object->transform()->IsChildOf(b.object->transform()) ||
           b.object->transform()->IsChildOf(a.object->transform());
}

bool OnBanner(const Element& e) {
    const int order = e.canvas->sortingOrder;
    return order >= platform::AdUi::kBannerSortingOrder - 10 && order <= platform::AdUi::kBannerSortingOrder;
}

// Every screen and heads-up state of the game, at each shape of screen a player may have and
// at each interface text size: what a player reads or presses never lies on anything else a
// player reads or presses, never leaves the screen and never lies under a banner. Checked on
// the painter's own measure of where each thing is drawn, headless.
class ScreenSizesLayoutThreads : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        atlas_ = new ImFontAtlas();
        fonts_ = new UiFonts();
        fonts_->Load(*atlas_);
    }
    static void TearDownTestSuite() {
        delete fonts_;
        delete atlas_;
    }
    void SetUp() override {
        ASSERT_TRUE(fonts_->loadedDejaVu()) << "DejaVu is installed by scripts/setup-deps";
        dataDir_ = std::filesystem::temp_directory_path() / ("screen-sizes-" + std::to_string(getpid()));
        std::filesystem::remove_all(dataDir_);
        // The game's own content server on loopback, so its ad networks load and banners show.
        server_ = game::ContentServerLaunch::Start(Shipped(), ST_ASSETS_DIR, dataDir_);
        ASSERT_TRUE(server_);
    }
    void TearDown() override {
        engine::Screen::SetResolution(1280, 720, false);
        engine::TextSize::SetPercent(engine::TextSize::kSmallest);
        watcher_.reset();
        engine_.reset();
        server_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    // The settings the game ships with: its ad networks, promotion feed and links on the content server.
    static engine::Settings Shipped() { return engine::Settings::LoadWithOverrides(ST_ASSETS_DIR "/config/settings.json", {}); }
    void Launch(const char* scene) {
        watcher_.reset();
        engine_.reset();
        auto options = engine::EngineOptions::WithDataDir(dataDir_);
        options.settings = Shipped();
        engine_ = std::make_unique<engine::Engine>(std::move(options));
        watcher_ = std::make_unique<game::AdWatcher>([](const std::string&) {});
        game::RegisterGameScenes(*engine_, ST_ASSETS_DIR);
        engine::SceneManager::LoadScene(scene);
        Frames(2);
    }
    // Frames as a player sees them: an ad that comes up is closed as soon as it may be.
    void Frame() {
        engine_->Frame(1.0 / 60.0);
        game::AdWatcher::AfterFrame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    bool RunUntil(const std::function<bool()>& done, int limit = 3000) {
        for (int frame = 0; frame < limit; ++frame) {
            if (done()) return true;
            Frame();
            if (engine_->scenes().IsPreparing()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // A banner of either network is on screen.
    static bool BannersUp() {
        for (const engine::Canvas* canvas : engine::Canvas::RootsInDrawingOrder())
            if (canvas->sortingOrder == platform::AdUi::kBannerSortingOrder)
                for (const engine::Transform* view : canvas->transform()->children())
                    if (view->gameObject()->activeInHierarchy()) return true;
        return false;
    }
    static bool Press(const std::string& button) { return engine::UiQueries::PressButton(button); }
    static game::LevelController* Level() { return engine::FindObjectOfType<game::LevelController>(); }
    // From the start, as a new player: consent, the policy and the reminders question, then
    // the menu with its banners, which stay for the run.
    void StartAsANewPlayer() {
        Launch(game::kStartSceneName);
        ASSERT_TRUE(RunUntil([] { return engine::UiQueries::CanPress(game::StartSceneBuilder::kConsentYesButton); }));
        ASSERT_TRUE(Press(game::StartSceneBuilder::kConsentYesButton));
        ASSERT_TRUE(RunUntil([] { return engine::UiQueries::CanPress(M::kAcceptPolicyButton); }));
        ASSERT_TRUE(Press(M::kAcceptPolicyButton));
        ASSERT_TRUE(Press(M::kRemindersNoButton));
        ASSERT_TRUE(RunUntil(BannersUp, 1200)) << "the menu's banners came";
    }
    void OpenLevel(const char* scene, int mode, int level = 0) {
        StartAsANewPlayer();
        PlayerPrefs::SetInt(game::PreferenceKeys::kMode, mode);
        PlayerPrefs::SetInt(mode == 0 ? game::PreferenceKeys::kCurrentLevel : game::PreferenceKeys::kCurrentParkingLevel, level);
        engine::SceneManager::LoadScene(scene);
        ASSERT_TRUE(RunUntil([] { return Level() && Level()->vehicleObj && !Level()->loadingPanel->activeSelf(); }));
        Frames(2);
    }

    // The screen as it is now, at every size and text size.
    // The pause panel, then the level's complete and failed panels each on its own.
    void ExpectPauseAndResultsLaidOut(game::LevelController& level) {
        level.Pause();
        Frames(1);
        ExpectLaidOut("paused");
        level.Resume();
        level.gameplayPanel->SetActive(false);
        for (engine::GameObject* panel : {level.missionCompletePanel.get(), level.missionFailPanel.get()}) {
            panel->SetActive(true);
            Frames(60);
            ExpectLaidOut(panel->name());
            panel->SetActive(false);
        }
    }

    void ExpectLaidOut(const std::string& screen) {
        // A full-screen ad that came up (the level's own, between its states) is the network's screen, not ours.
        ASSERT_TRUE(RunUntil([] { return !engine::GameObject::Find(platform::AdOverlay::kObjectName); }, 1200)) << screen;
        for (const ScreenSize& size : kSizes)
            for (int percent : kTextSizes) {
                ASSERT_TRUE(engine::Screen::SetResolution(size.width, size.height, false));
                engine::TextSize::SetPercent(percent);
                Frames(1);  // what follows the screen's size (markers, scalers) has followed it
                ExpectLaidOutNow(screen + " at " + size.shape + ", text " + std::to_string(percent) + "%", size);
            }
        engine::Screen::SetResolution(1280, 720, false);
        engine::TextSize::SetPercent(engine::TextSize::kSmallest);
        Frames(1);
    }

    void ExpectLaidOutNow(const std::string& where, const ScreenSize& size) {
        SCOPED_TRACE(where);
        std::vector<Element> banners, shown;
        for (const Element& e : UiFootprint::Measure(*fonts_, size.width, size.height)) {
            if (e.covered) continue;
            if (OnBanner(e)) banners.push_back(e);
            // A control as wide as the screen is a backdrop taking drags behind everything.
            else if (e.kind != Kind::Picture && !(e.kind == Kind::Control && e.box.x1 - e.box.x0 >= static_cast<float>(size.width)))
                shown.push_back(e);
        }
        ++checked_;
        EXPECT_FALSE(banners.empty()) << "checked with the banners up";
        for (size_t i = 0; i < shown.size(); ++i) {
            const Element& a = shown[i];
            EXPECT_TRUE(a.box.x0 >= -kTouch && a.box.y0 >= -kTouch && a.box.x1 <= static_cast<float>(size.width) + kTouch &&
                        a.box.y1 <= static_cast<float>(size.height) + kTouch)
                << Describe(a) << " leaves the screen";
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const bool apart = Related(a, shown[j]) || !Overlap(a.box, shown[j].box);
                EXPECT_TRUE(apart) << Describe(a) << " overlaps " << Describe(shown[j]);
            }
            for (const Element& banner : banners) EXPECT_FALSE(Overlap(a.box, banner.box)) << Describe(a) << " lies under " << Describe(banner);
        }
    }

    static ImFontAtlas* atlas_;
    static UiFonts* fonts_;
    std::filesystem::path dataDir_;
    std::unique_ptr<platform::ContentServer> server_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<game::AdWatcher> watcher_;
    int checked_ = 0;
};

ImFontAtlas* ScreenSizesLayoutThreads::atlas_ = nullptr;
UiFonts* ScreenSizesLayoutThreads::fonts_ = nullptr;

TEST_F(ScreenSizesLayoutThreads, TheMenuGarageStoreAndRatingScreens) {
    StartAsANewPlayer();
    PlayerPrefs::SetInt(game::PreferenceKeys::kCoins, 1150);
    Frames(30);
    ExpectLaidOut("main menu");
    struct Screen {
        const char* open;
        std::vector<std::string> close;
    };
    const Screen screens[] = {
        {M::kSettingsButton, {game::SettingsPanelBuilder::kSettingsBackButton}},
        {M::kFreeCoinsButton, {game::StorePanelBuilder::kCloseButton}},
        {M::kRatingBadgeButton, {game::RatingPanelBuilder::StarButton(2), game::RatingPanelBuilder::kNotNowButton}},
        // The promotion's icon opens MORE GAMES with the image promotion over it.
        {game::PromoBuilder::kSmallIcon, {game::PromoBuilder::kImageClose, game::PromoBuilder::kLargeClose}},
    };
    for (const Screen& s : screens) {
        ASSERT_TRUE(Press(s.open));
        // What pops in has popped in, and the image promotion over MORE GAMES has its picture.
        ASSERT_TRUE(RunUntil([&] { return engine::UiQueries::CanPress(s.close.front()); }, 600)) << s.close.front();
        Frames(30);
        ExpectLaidOut(s.open);
        for (const std::string& button : s.close) ASSERT_TRUE(Press(button));
    }
    ASSERT_TRUE(Press(M::kPlayButton));
    ASSERT_TRUE(Press(M::kMissionModeButton));
    Frames(30);
    ExpectLaidOut("garage");
    ASSERT_TRUE(Press(game::GarageBuilder::kNextButton));
    Frames(30);
    ExpectLaidOut("garage, the second vehicle");
    ASSERT_TRUE(Press(game::GarageBuilder::kStoreButton));
    Frames(30);
    ExpectLaidOut("coin store");
    EXPECT_EQ(checked_, 8 * 12);
}

// Briefing, driving with the goal marker going round the edge, the hold bar, the door, the
// next-ad box and the countdown strip, pause and both results.
TEST_F(ScreenSizesLayoutThreads, EveryStateOfAMissionLevel) {
    OpenLevel(game::GameplaySceneBuilder::kSceneName, 0, 3);
    game::LevelController& level = *Level();
    ExpectLaidOut("briefing");
    level.StartGame();
    Frames(2);
    auto* mission = level.GetComponent<game::GameManager>();
    ASSERT_TRUE(mission);
    mission->doorButton->SetActive(true);
    mission->parkingFillBar->gameObject()->SetActive(true);
    mission->parkingFillBar->SetFillAmount(0.5f);
    const game::NextAdTimerUIController* timer = engine::FindObjectOfType<game::NextAdTimerUIController>();
    ASSERT_TRUE(timer && timer->adTimerPanel);
    timer->adTimerPanel->SetActive(true);
    const game::ShowAdsPeriodicallyGamePlay* periodic = game::ShowAdsPeriodicallyGamePlay::Instance();
    ASSERT_TRUE(periodic && periodic->canvasBlackAds_CounterPrefab_ScreenBottom);
    engine::GameObject* strip = engine::Instantiate(*periodic->canvasBlackAds_CounterPrefab_ScreenBottom);
    Frames(1);
    ExpectLaidOut("driving at a stop, the next ad coming");
    // The goal all round the bus, far off: its marker runs along every edge of the screen.
    game::GoalBeacon* goal = game::GoalBeacon::Nearest(level.vehicleObj->transform()->position());
    ASSERT_TRUE(goal);
    const engine::Vector3 bus = level.vehicleObj->transform()->position();
    for (int step = 0; step < 16; ++step) {
        const float angle = static_cast<float>(step) * 6.2831853f / 16;
        goal->transform()->SetPosition(bus + engine::Vector3{std::sin(angle) * 150, 0, std::cos(angle) * 150});
        ExpectLaidOut("goal marker at " + std::to_string(step * 360 / 16) + " degrees");
    }
    strip->SetActive(false);
    ExpectPauseAndResultsLaidOut(level);
}

TEST_F(ScreenSizesLayoutThreads, EveryStateOfAParkingLevel) {
    OpenLevel(game::ParkingSceneBuilder::kSceneName, 1);
    game::LevelController& level = *Level();
    ExpectLaidOut("briefing");
    level.StartGame();
    Frames(2);
    ExpectLaidOut("driving");
    ExpectPauseAndResultsLaidOut(level);
}

}  // namespace
}  // namespace render::test

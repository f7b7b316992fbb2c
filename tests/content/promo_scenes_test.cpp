/*
 * Serves the shipped promotion feed from a loopback server and checks what the start scene and the
 * main menu make of it. The fixture points the shipped settings at that server before a scene is
 * launched; the start scene then fetches names, links and pictures into a container that must live
 * on, unchanged, into the main menu. Waiting for the feed takes real time as well as frames.
 */
#include "ads/show_ads_controller.h"
#include "content/main_menu_builder.h"
#include "content/promo_builder.h"
#include "content/start_scene_builder.h"
#include "core/system/application.h"
#include "promo/chartboost_manager.h"
#include "promo/custom_cross_promotional_reference_container.h"
#include "promo/custom_native_ad_auto_loader.h"
#include "promo/json_parsing.h"
#include "tests/content/game_scenes_fixture.h"
#include "tests/support/loopback_http_server.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace game::testing {
namespace {

// The shipped feed in assets/remote/promo, served the way the content server serves it, read
// by the scenes with the shipped promotion settings.
class PromoScenesThreads : public GameScenesTest {
protected:
    PromoScenesThreads()
        : server_([](httplib::Server& server) { server.set_mount_point("/promo", ST_ASSETS_DIR "/remote/promo"); }) {}

    void SetUp() override {
        GameScenesTest::SetUp();
        std::ifstream file(ST_ASSETS_DIR "/config/settings.json");
        std::string promo = nlohmann::json::parse(file)["promo"].dump();
        // Works on the dumped text, so placeholders at any depth are reached without walking the
        // JSON. The 9 is the length of "{content}", and each search resumes where the last
        // replacement was put in.
        for (size_t at = promo.find("{content}"); at != std::string::npos; at = promo.find("{content}", at))
            promo.replace(at, 9, server_.Url(""));
        // The dump held only the inside of "promo", so the key is wrapped round it again; the
        // file's other sections are left out.
        settings = engine::Settings(nlohmann::json{{"promo", nlohmann::json::parse(promo)}});
    }

    // Frames with real time between them, for the server to answer.
    bool RunUntilFetched(const std::function<bool()>& done) {
        return RunUntil([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return done();
        });
    }

    // As a member it is running before SetUp asks for its address and stays up until the fixture
    // is destroyed.
    engine::test::LoopbackHttpServer server_;
};

TEST_F(PromoScenesThreads, TheStartSceneReadsTheShippedFeedAndKeepsItAcrossLoads) {
    Launch(kStartSceneName);
    // As the launch sets it from the settings; the image promotion's document arrives later.
    engine::Application::SetIdentifier("com.shuttletrails.game");
    auto* container = CustomCrossPromotionalReferenceContainer::Instance();
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->jsonParsersArray.size(), 2u);
    JsonParsing* second = container->jsonParsersArray[1].get();
    // The feed's pictures and the promoted image arrive separately, so both must be there before
    // the values are read.
    ASSERT_TRUE(RunUntilFetched([&] { return second->SlotHasPicture(4) && container->chartboostManagersArray[1]->isImageDownloaded; }));
    EXPECT_EQ(second->gameNames[0], "Crane Stack");
    EXPECT_EQ(second->gameNames[4], "Heli Rescue") << "the fifth game's name is the scene's own";
    EXPECT_EQ(second->Game2UrlWithoutInternet, "market://details?id=com.brightlane.rallydunes");
    EXPECT_FALSE(container->chartboostManagersArray[1]->firstChartboostImageFlag)
        << "list 2 names this game first, so its second game is promoted";
    EXPECT_EQ(container->chartboostManagersArray[1]->GameURL, "market://details?id=com.brightlane.pedalpost");

    ShowAdsController::Instance()->showCustomNativeAdsFlag = true;
    ASSERT_TRUE(Press(StartSceneBuilder::kConsentYesButton));
    ASSERT_TRUE(RunUntilScene(MainMenuBuilder::kSceneName));
    Frames(2);
    EXPECT_EQ(CustomCrossPromotionalReferenceContainer::Instance(), container) << "one container for the whole run";
    // Compares pointers, so a new parser filled with the same feed would fail.
    EXPECT_EQ(container->jsonParsersArray[1].get(), second);
    EXPECT_TRUE(second->SlotHasPicture(0)) << "nothing is fetched again";
    auto* small = engine::GameObject::Find(PromoBuilder::kSmallIcon)->GetComponentInParent<CustomNativeAdAutoLoader>();
    ASSERT_NE(small, nullptr);
    EXPECT_TRUE(Shown(PromoBuilder::kSmallIcon));
    EXPECT_EQ(small->GenaricURL, "market://details?id=com.brightlane.harbourferry");
}

}  // namespace
}  // namespace game::testing

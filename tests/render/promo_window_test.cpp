/*
 * Runs the promotions in a real window against a loopback server and judges them both by object
 * state and by the pixels on screen. PointedAt puts the server's address into the shipped
 * settings, so the game downloads its lists from a local folder. The tests then poll scene objects
 * by name until a download has shown, click at screen positions and compare texts, links and
 * colours. Because the downloads arrive while frames run, each check of a picture first waits for
 * its object and then lets a few frames draw it.
 */
#include "content/game_scenes.h"
#include "content/gameplay_scene_builder.h"
#include "content/level_panels.h"
#include "content/main_menu_builder.h"
#include "content/menu_panels_builder.h"
#include "content/promo_builder.h"
#include "content/start_scene_builder.h"
#include "ads/show_ads_controller.h"
#include "core/system/application.h"
#include "core/scene/game_object.h"
#include "core/ui/rect_transform.h"
#include "core/scene/scene_manager.h"
#include "core/ui/ui_queries.h"
#include "promo/chartboost_manager.h"
#include "promo/custom_cross_promotional_reference_container.h"
#include "promo/custom_native_ad_auto_loader.h"
#include "promo/custom_native_advance_ad_auto_loader.h"
#include "tests/render/game_window_fixture.h"
#include "tests/render/xvfb_fixture.h"
#include "tests/support/loopback_http_server.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace render::test {
namespace {

using game::PromoBuilder;

// The shipped promotion settings with "{content}" standing for `base`.
nlohmann::json PointedAt(nlohmann::json value, const std::string& base) {
    // Only the first placeholder in a string is replaced, and 9 is the length of "{content}": with
    // base B, "{content}/promo/a.json" becomes "B/promo/a.json". The value came in by copy, so the
    // caller's settings keep their placeholder.
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        if (auto at = text.find("{content}"); at != std::string::npos) text.replace(at, 9, base);
        return text;
    }
    // Iterating over a JSON object visits its values, so keys are never rewritten. Numbers,
    // booleans and null fall through unchanged.
    if (value.is_object() || value.is_array())
        for (auto& member : value) member = PointedAt(member, base);
    return value;
}

// The main menu with the cross-promotion fed by a loopback server serving the shipped feed
// (assets/remote/promo), as the game's content server does.
class PromoWindowTest : public GameWindowTest {
protected:
    // The lambda holds its own copy of the folder path. The folder is served under /promo and has
    // to exist when the mount is made.
    explicit PromoWindowTest(std::string feed = ST_ASSETS_DIR "/remote/promo")
        : server_([feed](httplib::Server& server) { server.set_mount_point("/promo", feed); }) {}

    // Only the "application" and "promo" sections reach the engine. It asks server_ for its
    // address, so it can be called only once the fixture is constructed.
    engine::Settings Settings() const override {
        std::ifstream file(ST_ASSETS_DIR "/config/settings.json");
        const nlohmann::json shipped = nlohmann::json::parse(file);
        return engine::Settings(nlohmann::json{{"application", shipped["application"]},
                                               {"promo", PointedAt(shipped["promo"], server_.Url(""))}});
    }

    // A missing object counts as not shown, which lets RunUntil poll for objects that a scene has
    // yet to create.
    static bool Shown(const char* objectName) {
        engine::GameObject* object = engine::GameObject::Find(objectName);
        return object && object->activeInHierarchy();
    }
    // ASSERT_* cannot be used in a function that returns a value, so a missing object is recorded
    // as a failure and yields an empty box, for which Colourful gives 0.
    ScreenBox BoxOfObject(const char* objectName) const {
        engine::GameObject* object = engine::GameObject::Find(objectName);
        EXPECT_TRUE(object) << objectName;
        return object ? BoxOf(*object->GetComponent<engine::RectTransform>()) : ScreenBox{0, 0, 0, 0};
    }
    // Presses and releases at the middle of the box. The two frames between let the press be seen
    // before the release, and the last frame lets the release take effect before the caller checks
    // anything.
    void Click(ScreenBox box) {
        const int x = (box.x0 + box.x1) / 2, y = (box.y0 + box.y1) / 2;
        Mouse(x, y, true);
        RunFrames(2);
        Mouse(x, y, false);
        RunFrames(1);
    }
    // The share of a box in colours, not the grey-blue of the panels or the white of a frame.
    static float Colourful(const PixelImage& picture, ScreenBox box) {
        // A pixel counts when its strongest and weakest channels differ by more than 0.25: (0.9,
        // 0.5, 0.5) differs by 0.4 and counts, (0.5, 0.55, 0.65) by 0.15 and does not. An empty
        // box gives 0 instead of a division by zero.
        const int area = (box.x1 - box.x0) * (box.y1 - box.y0);
        const int colourful = Count(picture, box, [](const engine::Color& c) {
            const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
            return high - low > 0.25f;
        });
        return area > 0 ? static_cast<float>(colourful) / area : 0;
    }

    // Opens the main menu through the start scene's questions, with the remote switch on.
    void OpenMainMenu() {
        // The questions come one after another, so each button is waited for before it is pressed.
        // The switch is set before the consent press, so it is already on when the menu opens.
        engine::SceneManager::LoadScene(game::kStartSceneName);
        ASSERT_TRUE(RunUntil([] { return Shown(game::StartSceneBuilder::kConsentYesButton); }, 120));
        game::ShowAdsController::Instance()->showCustomNativeAdsFlag = true;
        ASSERT_TRUE(engine::UiQueries::PressButton(game::StartSceneBuilder::kConsentYesButton));
        ASSERT_TRUE(RunUntil([] { return Shown(game::MenuPanelsBuilder::kAcceptPolicyButton); }, 900));
        ASSERT_TRUE(engine::UiQueries::PressButton(game::MenuPanelsBuilder::kAcceptPolicyButton));
        ASSERT_TRUE(RunUntil([] { return Shown(game::MenuPanelsBuilder::kRemindersNoButton); }, 30));
        ASSERT_TRUE(engine::UiQueries::PressButton(game::MenuPanelsBuilder::kRemindersNoButton));
    }

    // Each test gets a new fixture and so its own server, which keeps running until the test is
    // over.
    engine::test::LoopbackHttpServer server_;
};

TEST_F(PromoWindowTest, TheMainMenuShowsADownloadedIconThatOpensTheMoreGamesPanel) {
    OpenMainMenu();
    // The loader sits on the icon or on one of its ancestors, so it is reached upwards from the
    // icon.
    auto* small = engine::GameObject::Find(PromoBuilder::kSmallIcon)->GetComponentInParent<game::CustomNativeAdAutoLoader>();
    ASSERT_NE(small, nullptr);
    // An active icon alone is not enough: the link has to be filled in too before it can be
    // compared.
    ASSERT_TRUE(RunUntil([&] { return Shown(PromoBuilder::kSmallIcon) && !small->GenaricURL.empty(); }, 1200))
        << "the small panel never showed a downloaded icon";
    EXPECT_EQ(small->GenaricURL, "market://details?id=com.brightlane.harbourferry");
    RunFrames(2);
    EXPECT_GT(Colourful(Picture(), BoxOfObject(PromoBuilder::kSmallIcon)), 0.5f) << "the ferry's icon is on screen";
    EXPECT_TRUE(Shown(PromoBuilder::kSmallClose));

    // The image promotion shows with the panel once its picture is in.
    auto* container = game::CustomCrossPromotionalReferenceContainer::Instance();
    ASSERT_TRUE(RunUntil([&] { return container->chartboostManagersArray[0]->isImageDownloaded; }, 1200));
    Click(BoxOfObject(PromoBuilder::kSmallIcon));
    ASSERT_TRUE(Shown(PromoBuilder::kLargePanel));
    ASSERT_TRUE(Shown("ImagePromotion1"));
    // The pointer is kept so that the same object can be checked again after its close button is
    // clicked.
    engine::GameObject* bg = container->chartboostManagersArray[0]->ChartboostBg.get();
    ASSERT_TRUE(bg && bg->activeInHierarchy());
    RunFrames(2);
    const ScreenBox picture = BoxOf(*container->chartboostManagersArray[0]->ChartboostImage->gameObject()->GetComponent<engine::RectTransform>());
    EXPECT_GT(Colourful(Picture(), picture), 0.5f) << "the promotion's picture is on screen";

    // This closes only the image promotion. The large panel stays open, and its list is what the
    // rest of the test reads.
    Click(BoxOfObject(PromoBuilder::kImageClose));
    EXPECT_FALSE(bg->activeInHierarchy());
    game::CustomNativeAdvanceAdAutoLoader* large = container->customNativeAdvanceAdAutoLoader.get();
    // Slots count from zero, so 4 is the fifth and last of the games named below.
    ASSERT_TRUE(RunUntil([&] { return large->SlotHasPicture(4); }, 600));
    RunFrames(70);  // one poll more shows the last icon
    const std::vector<std::string> names = {"Harbour Ferry", "Sky Taxi", "Snow Plough Pass", "Tractor Valley", "Night Train"};
    // One capture serves all five rows, so their icons are judged on the same frame.
    const PixelImage panel = Picture();
    for (size_t game = 0; game < names.size(); ++game) {
        SCOPED_TRACE(names[game]);
        EXPECT_EQ(large->GameNamesArray[game]->text, names[game]);
        EXPECT_FALSE(large->GameDescriptionArray[game]->text.empty());
        EXPECT_TRUE(large->GameImageArray[game]->gameObject()->activeInHierarchy());
        EXPECT_GT(Colourful(panel, BoxOf(*large->GameImageArray[game]->gameObject()->GetComponent<engine::RectTransform>())), 0.2f);
    }

    // Links are captured rather than handed to a browser.
    engine::Application::SetLinkOpener([](std::string) { return true; });
    // The list of opened links may already hold entries, so the click is measured as growth by
    // exactly one.
    const size_t opened = engine::Application::openedUrls().size();
    // The button names count from 1 while the arrays count from 0: "2" is names[1], Sky Taxi, and
    // the expected link is that game's.
    Click(BoxOfObject((std::string(PromoBuilder::kPlayGame) + "2").c_str()));
    ASSERT_EQ(engine::Application::openedUrls().size(), opened + 1);
    EXPECT_EQ(engine::Application::openedUrls().back(), "market://details?id=com.brightlane.skytaxi");
    // The opener is static and would outlast this test, so it is cleared here.
    engine::Application::SetLinkOpener(nullptr);
    Click(BoxOfObject(PromoBuilder::kLargeClose));
    EXPECT_FALSE(Shown(PromoBuilder::kLargePanel));
}

TEST_F(PromoWindowTest, ThePausePanelShowsTheSecondListBesideItsCard) {
    // Straight into a level, as a later launch goes: the promotion comes with the level's panels.
    ASSERT_TRUE(OpenMissionLevel(0));
    // No start scene is passed on this path, so the switch is turned on here, before the pause
    // panel is opened.
    game::ShowAdsController::Instance()->showCustomNativeAdsFlag = true;
    ASSERT_TRUE(engine::UiQueries::PressButton(game::LevelPanels::kStartButton));
    RunFrames(5);
    ASSERT_TRUE(engine::UiQueries::PressButton(game::LevelPanels::kPauseButton));
    // Looked up afresh at each poll, since the icon may not exist at first. The last result is
    // kept for the checks after the wait.
    engine::GameObject* icon = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            icon = engine::GameObject::Find(PromoBuilder::kSmallIcon);
            // With no icon the loader is null too, and the && chain below stops before either
            // pointer is used.
            auto* panel = icon ? icon->GetComponentInParent<game::CustomNativeAdAutoLoader>() : nullptr;
            return panel && icon->activeInHierarchy() && !panel->GenaricURL.empty();
        },
        1200))
        << "the pause panel's promotion never showed an icon";
    EXPECT_EQ(icon->GetComponentInParent<game::CustomNativeAdAutoLoader>()->GenaricURL,
              "market://details?id=com.brightlane.cranestack");
    RunFrames(2);
    EXPECT_GT(Colourful(Picture(), BoxOf(*icon->GetComponent<engine::RectTransform>())), 0.5f);
    // The icon is read again after resuming, so the check relies on the pause panel being hidden
    // rather than destroyed.
    ASSERT_TRUE(engine::UiQueries::PressButton(game::LevelPanels::kResumeButton));
    RunFrames(2);
    EXPECT_FALSE(icon->activeInHierarchy()) << "the promotion goes with the pause panel";
}

// The shipped feed with its first list's names and descriptions as a feed written elsewhere
// may have them: five scripts, and a description far too long for its row.
class PromoScriptsWindowTest : public PromoWindowTest {
protected:
    // Feed() is evaluated as the base constructor's argument, so the edited folder is complete
    // before the server mounts it. It has to be static because no object exists yet at that point.
    PromoScriptsWindowTest() : PromoWindowTest(Feed()) {}
    ~PromoScriptsWindowTest() override { std::filesystem::remove_all(Folder()); }

    // The process id keeps parallel runs apart, while every call within one run gives the same
    // path, so the destructor removes what Feed() made.
    static std::filesystem::path Folder() {
        return std::filesystem::temp_directory_path() / ("promo_scripts_" + std::to_string(::getpid()));
    }
    static std::string Feed() {
        // A folder left by an earlier run with the same id has to go first, because a recursive
        // copy without an overwrite option fails on files that already exist.
        std::filesystem::remove_all(Folder());
        std::filesystem::copy(ST_ASSETS_DIR "/remote/promo", Folder(), std::filesystem::copy_options::recursive);
        // Each element is a pair starting with a string, so the JSON library builds an object and
        // not an array. The stream is a temporary that closes at the end of this statement, so the
        // file is complete before the path is returned.
        std::ofstream(Folder() / "list1" / "names.json") << nlohmann::json{
            {"GameName1", kNames[0]}, {"GameDesc1", "\u05d0\u05d5\u05d8\u05d5\u05d1\u05d5\u05e1 \u05d9\u05e8\u05d5\u05e9\u05dc\u05d9\u05dd"},
            {"GameName2", kNames[1]}, {"GameDesc2", "Dock a ferry through storm and tide."},
            {"GameName3", kNames[2]}, {"GameDesc3", "Clear the mountain road before the bus."},
            {"GameName4", kNames[3]}, {"GameDesc4", LongDescription()}}.dump();
        return Folder().string();
    }
    // The sentence has 55 characters, so the loop stops after six rounds at 330. The result is the
    // same on every call, which lets the test compare the label with it.
    static std::string LongDescription() {
        std::string text;
        while (text.size() < 300) text += "Farm, haul and sell across the valley in every season. ";
        return text;
    }
    static constexpr const char* kNames[] = {"F\u00e4hre \u00c6r\u00f8 \u2013 \u014csaka", "\u039b\u03b5\u03c9\u03c6\u03bf\u03c1\u03b5\u03af\u03bf \u0391\u03b8\u03ae\u03bd\u03b1",
                                             "\u0410\u0432\u0442\u043e\u0431\u0443\u0441 \u041c\u043e\u0441\u043a\u0432\u0430", "\u062d\u0627\u0641\u0644\u0629 \u0627\u0644\u0645\u062f\u064a\u0646\u0629"};
};

// The names bring Latin, Greek, Cyrillic and Arabic; the fifth script, Hebrew, is in the first
// game's description.
TEST_F(PromoScriptsWindowTest, NamesInFiveScriptsAndALongDescriptionOnOneLine) {
    OpenMainMenu();
    auto* container = game::CustomCrossPromotionalReferenceContainer::Instance();
    ASSERT_TRUE(RunUntil([&] { return Shown(PromoBuilder::kSmallIcon); }, 1200));
    ASSERT_TRUE(RunUntil([&] { return container->chartboostManagersArray[0]->isImageDownloaded; }, 1200));
    Click(BoxOfObject(PromoBuilder::kSmallIcon));
    ASSERT_TRUE(Shown(PromoBuilder::kLargePanel));
    Click(BoxOfObject(PromoBuilder::kImageClose));
    game::CustomNativeAdvanceAdAutoLoader* large = container->customNativeAdvanceAdAutoLoader.get();
    // Waits for the text of the edited list itself, so the checks below cannot run on labels that
    // are still unfilled.
    ASSERT_TRUE(RunUntil([&] { return large->GameNamesArray[0]->text == kNames[0]; }, 1200));
    RunFrames(70);
    const PixelImage panel = Picture();
    for (size_t game = 0; game < 4; ++game) EXPECT_EQ(large->GameNamesArray[game]->text, kNames[game]);
    EXPECT_EQ(large->GameDescriptionArray[3]->text, LongDescription());
    EXPECT_TRUE(large->GameDescriptionArray[3]->singleLine);
    // Nothing of the long description spills over the row below: the strip between its label
    // and the next row's name holds the panel's own colour only.
    const ScreenBox description = BoxOf(*large->GameDescriptionArray[3]->gameObject()->GetComponent<engine::RectTransform>());
    // The strip has the label's width and starts one pixel under it: with y1 at 100 it spans 101
    // to 106.
    const ScreenBox below{description.x0, description.y1 + 1, description.x1, description.y1 + 6};
    // Text is told from the panel by brightness: a pixel with all three channels above 0.6 counts
    // as spilled text, and a single one fails the test.
    EXPECT_EQ(Count(panel, below, [](const engine::Color& c) { return c.r > 0.6f && c.g > 0.6f && c.b > 0.6f; }), 0);
}

}  // namespace
}  // namespace render::test

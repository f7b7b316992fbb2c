/*
 * Presses the main menu's buttons by calling its methods and checks what comes of it in the
 * panels, the stored preferences, the engine settings, the log and the list of opened addresses.
 * StartMenu wires the panels and runs one frame, so the stored preferences are applied before a
 * test goes on. Preferences outlive a menu within one test, which lets a second StartMenu act as a
 * later launch. Clicks and opened addresses pile up in shared logs, so tests compare them with a
 * count taken beforehand or look at the newest entries.
 */
#include "frontend/main_menu.h"

#include "core/system/application.h"
#include "core/audio/audio_listener.h"
#include "core/system/logger.h"
#include "core/storage/player_prefs.h"
#include "core/system/quality_settings.h"
#include "core/system/shown_toast.h"
#include "core/flow/time.h"
#include "progress/preference_keys.h"
#include "tests/frontend/menu_test_fixture.h"
#include "tests/support/content_server_at.h"

#include <functional>
#include <string>

namespace game {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Ref;

class MainMenuTest : public testing::MenuTest {
protected:
    // The menu scene's controller with its panels, as the scene starts it.
    MainMenu* StartMenu() {
        auto* menu = Make("MainMenu")->AddComponent<MainMenu>();
        // The policy panel starts shown, so a test that finds it hidden after the first frame
        // knows the menu hid it. The panels are assigned before that frame because the menu's
        // start work needs them.
        menu->policyPanel = Panel("PolicyPanel", true);
        menu->mainPanel = Panel("MainPanel", true);
        menu->modePanel = Panel("ModePanel");
        menu->vehicleSelectionPanel = Panel("Garage");
        menu->dailyRewardPanel = Panel("DailyReward");
        menu->settingsPanel = Panel("SettingsPanel");
        menu->quitPanel = Panel("QuitPanel");
        Frames(1);
        return menu;
    }
};

TEST_F(MainMenuTest, FirstLaunchShowsThePolicyAndStoresTheDefaultSettings) {
    engine::Time::SetTimeScale(0);  // left over from a level's pause
    MainMenu* menu = StartMenu();
    EXPECT_TRUE(menu->policyPanel->activeSelf());
    // The -1 passed as fallback is what a missing key would return, so reading 1, 0 and 1 here
    // proves that the defaults were written and not just assumed.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(PreferenceKeys::kSound, -1), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kControls, -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kQualityLevel, -1), 1);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1) << "the stored level itself, not level - 1";
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(MainMenuTest, StoredSettingsAreKeptAndApplied) {
    // All three values differ from the first-launch defaults of 1, 0 and 1, so a start that wrote
    // the defaults over them would fail below.
    PlayerPrefs::SetFloat(PreferenceKeys::kSound, 0.0f);
    PlayerPrefs::SetInt(PreferenceKeys::kControls, 2);
    PlayerPrefs::SetInt(PreferenceKeys::kQualityLevel, 3);
    StartMenu();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kControls), 2);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);
}

TEST_F(MainMenuTest, AcceptedPolicyStaysHiddenOnEveryLaterStart) {
    MainMenu* first = StartMenu();
    first->AcceptPolicy();
    EXPECT_FALSE(first->policyPanel->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kPrivacyPolicy), 1);
    // A second menu in the same engine with new panels. Its policy panel is created shown again,
    // so just the stored acceptance can make the menu hide it.
    MainMenu* later = StartMenu();
    EXPECT_FALSE(later->policyPanel->activeSelf());
    EXPECT_FALSE(engine().quitRequested());
}

TEST_F(MainMenuTest, DecliningThePolicyQuitsWithoutStoringIt) {
    MainMenu* menu = StartMenu();
    menu->DeclinePolicy();
    EXPECT_TRUE(engine().quitRequested());
    // Checks for the key itself, since a stored 0 would also be a trace of the refusal. The next
    // start must then ask again.
    EXPECT_FALSE(PlayerPrefs::HasKey(PreferenceKeys::kPrivacyPolicy));
    MainMenu* again = StartMenu();
    EXPECT_TRUE(again->policyPanel->activeSelf());
}

TEST_F(MainMenuTest, ModeChoiceStoresTheModeAndOpensTheGarage) {
    // Mode 1 goes first so that the second round has to replace a stored 1 with 0. A choice of 0
    // that was never written would then be noticed.
    for (int mode : {1, 0}) {
        SCOPED_TRACE(mode);
        MainMenu* menu = StartMenu();
        menu->Play();
        ASSERT_TRUE(menu->modePanel->activeSelf());
        // Taken after Play, whose own click must not count, so SelectMode has to add exactly one.
        const size_t clicks = Clicks();
        menu->SelectMode(mode);
        EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kMode, -1), mode);
        EXPECT_EQ(database->GetCurrentMode(), mode);
        EXPECT_TRUE(menu->vehicleSelectionPanel->activeSelf());
        EXPECT_FALSE(menu->modePanel->activeSelf());
        EXPECT_EQ(Clicks(), clicks + 1);
    }
}

TEST_F(MainMenuTest, PanelButtonsSwitchTheirPanelsAndClickWhereTheMenuDoes) {
    // `press` may call several methods in a row to reach the state it tests, such as opening the
    // settings before closing them. `shown` and `hidden` look their panel up after the press; a
    // null one skips that check.
    struct Case {
        const char* name;
        std::function<void(MainMenu&)> press;
        std::function<GameObject*(MainMenu&)> shown;   // null: none
        std::function<GameObject*(MainMenu&)> hidden;  // null: none
        bool clicks;
    };
    const Case cases[] = {
        {"Play", [](MainMenu& m) { m.Play(); }, [](MainMenu& m) { return m.modePanel.get(); },
         [](MainMenu& m) { return m.mainPanel.get(); }, true},
        {"BackFromModeSelection", [](MainMenu& m) { m.Play(), m.BackFromModeSelection(); },
         [](MainMenu& m) { return m.mainPanel.get(); }, [](MainMenu& m) { return m.modePanel.get(); }, true},
        {"OpenDailyReward", [](MainMenu& m) { m.OpenDailyReward(); },
         [](MainMenu& m) { return m.dailyRewardPanel.get(); }, nullptr, true},
        {"OpenSettings", [](MainMenu& m) { m.OpenSettings(); }, [](MainMenu& m) { return m.settingsPanel.get(); },
         nullptr, true},
        {"CloseSettings", [](MainMenu& m) { m.OpenSettings(), m.CloseSettings(); }, nullptr,
         [](MainMenu& m) { return m.settingsPanel.get(); }, true},
        {"Quit", [](MainMenu& m) { m.Quit(); }, [](MainMenu& m) { return m.quitPanel.get(); }, nullptr, false},
        {"QuitNo", [](MainMenu& m) { m.Quit(), m.QuitNo(); }, nullptr, [](MainMenu& m) { return m.quitPanel.get(); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new menu for each case brings new panels, so what one case opened cannot affect the
        // next. The click log does carry over, which is why the count is taken again here.
        MainMenu* menu = StartMenu();
        const size_t clicks = Clicks();
        c.press(*menu);
        if (c.shown) {
            EXPECT_TRUE(c.shown(*menu)->activeSelf());
        }
        if (c.hidden) {
            EXPECT_FALSE(c.hidden(*menu)->activeSelf());
        }
        if (c.clicks) {
            // Cases such as CloseSettings press two buttons and can add two clicks, so the check
            // asks for growth and not for an exact number.
            EXPECT_GT(Clicks(), clicks);
        } else {
            EXPECT_EQ(Clicks(), clicks);
        }
    }
    // The loop has already run Quit and QuitNo, so this shows that neither asks the engine to
    // quit; QuitYes is the one that does.
    EXPECT_FALSE(engine().quitRequested());
    StartMenu()->QuitYes();
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(MainMenuTest, LinkButtonsOpenTheGamesPageAndTheScenesLinks) {
    engine::Application::SetIdentifier("com.example.bus");
    // The rating page's address is this server's address followed by /rate.html, while the other
    // two links come from the database object unchanged.
    const engine::testing::ContentServerAt server("http://127.0.0.1:48123");
    database->moreGamesURL = "https://example.com/more";
    database->privacyPolicyURL = "https://example.com/privacy";
    MainMenu* menu = StartMenu();
    const size_t clicks = Clicks();
    menu->RateUs();
    menu->MoreGame();
    menu->OpenPrivacyPolicy();
    const auto& opened = engine::Application::openedUrls();
    // Must be an ASSERT: with fewer than three entries, size() - 3 would wrap around as an
    // unsigned number and the lines below would read outside the list.
    ASSERT_GE(opened.size(), 3u);
    EXPECT_EQ(opened[opened.size() - 3], "http://127.0.0.1:48123/rate.html") << "the game's own page, not a phone store's";
    EXPECT_EQ(opened[opened.size() - 2], "https://example.com/more");
    EXPECT_EQ(opened.back(), "https://example.com/privacy");
    EXPECT_EQ(Clicks(), clicks + 3);
}

TEST_F(MainMenuTest, LinkButtonsThatFindNoBrowserShowTheAddress) {
    engine::Application::SetIdentifier("com.example.bus");
    database->moreGamesURL = "https://example.com/more";
    database->privacyPolicyURL = "https://example.com/privacy";
    const engine::testing::ContentServerAt server("http://127.0.0.1:48123");
    MainMenu* menu = StartMenu();
    // A program name that is not expected to exist, so starting the browser fails. The name must
    // turn up in the log together with the address.
    engine::Application::SetOpenerProgram("shuttle-trails-test-missing-opener");
    const struct {
        void (MainMenu::*press)();
        const char* url;
    } buttons[] = {
        {&MainMenu::RateUs, "http://127.0.0.1:48123/rate.html"},
        {&MainMenu::MoreGame, "https://example.com/more"},
        {&MainMenu::OpenPrivacyPolicy, "https://example.com/privacy"},
    };
    for (const auto& button : buttons) {
        // The toast is cleared and the log capture made anew for each button, so an address found
        // below comes from this press and not from the one before.
        engine::ShownToast::Clear();
        engine::LogCapture capture;
        (menu->*button.press)();
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, std::string("did not open ") + button.url)) << button.url;
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "shuttle-trails-test-missing-opener")) << button.url;
        EXPECT_NE(engine::ShownToast::Current().find(button.url), std::string::npos) << engine::ShownToast::Current();
    }
    // The toast is reached through static calls and not through the fixture, so it is cleared here
    // to keep it from being left behind.
    engine::ShownToast::Clear();
}

TEST_F(MainMenuTest, RateUsWithoutTheContentServerSaysThePageCannotOpen) {
    MainMenu* menu = StartMenu();
    engine::ShownToast::Clear();
    engine::LogCapture capture;
    // No server address is set up in this test, so RateUs has no page to open. The unchanged count
    // shows that the refused address was not recorded as opened either.
    const size_t opened = engine::Application::openedUrls().size();
    menu->RateUs();
    EXPECT_EQ(engine::Application::openedUrls().size(), opened);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Application.OpenURL refused"));
    EXPECT_NE(engine::ShownToast::Current().find("Could not open the page"), std::string::npos) << engine::ShownToast::Current();
    engine::ShownToast::Clear();
}

TEST_F(MainMenuTest, MissingPanelsAndLinksAreLoggedAndTheRestStillRuns) {
    engine::LogCapture capture;
    MainMenu* menu = StartMenu();
    // Removed after the start frame, so the menu starts with all its panels and meets the missing
    // one in Play. MoreGame fails for another reason: this test sets no moreGamesURL.
    menu->modePanel.reset();
    const size_t opened = engine::Application::openedUrls().size();
    menu->Play();
    menu->MoreGame();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "modePanel"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "more-games link is not set"));
    EXPECT_FALSE(menu->mainPanel->activeSelf()) << "the other half of the switch still happened";
    EXPECT_EQ(engine::Application::openedUrls().size(), opened);
}

}  // namespace
}  // namespace game

/*
 * Plays the main menu as a player would, pressing buttons and keys by name and then checking which
 * panels show, what the labels say and what was stored. Most tests begin with Open, which gets the
 * first-start questions out of the way, and some go on with OpenLevels to reach a level grid.
 * Preferences, static fields and the data folder carry state from one step to the next, so the
 * order of setting a value and opening its panel matters. The tests cover the first start, level
 * grids, garage, stores, settings, rewards, the player's own levels, and finding the way by
 * keyboard.
 */
#include "content/coin_store_panel_builder.h"
#include "content/garage_builder.h"
#include "content/level_selection_builder.h"
#include "content/lot_editor_builder.h"
#include "content/lot_file.h"
#include "content/player_levels.h"
#include "core/storage/durable_file.h"
#include "content/menu_panels_builder.h"
#include "content/rating_panel_builder.h"
#include "content/reward_panels_builder.h"
#include "content/settings_panel_builder.h"
#include "content/showroom_builder.h"
#include "content/store_panel_builder.h"
#include "core/ui/rect_transform.h"
#include "platform/notifications/local_notification_service.h"
#include "core/ui/icon.h"
#include "core/system/application.h"
#include "core/audio/audio_listener.h"
#include "core/input/input_state.h"
#include "ads/show_ads_controller.h"
#include "core/system/logger.h"
#include "frontend/camera_rotate.h"
#include "frontend/ghost_choice.h"
#include "core/ui/button.h"
#include "core/ui/image.h"
#include "core/storage/player_prefs.h"
#include "core/system/quality_settings.h"
#include "core/ui/slider.h"
#include "core/ui/text.h"
#include "core/ui/ui_queries.h"
#include "progress/data_container.h"
#include "progress/preference_keys.h"
#include "tests/content/game_scenes_fixture.h"
#include "tests/support/keyboard_probe.h"

#include <string>
#include <vector>

namespace game::testing {
namespace {

using engine::PlayerPrefs;
using G = GarageBuilder;
using L = LevelSelectionBuilder;
using M = MenuPanelsBuilder;

// The "MainMenu" scene of the shipped content, on a data folder where the policy was
// accepted unless a test says otherwise.
class MainMenuSceneTest : public GameScenesTest {
protected:
    // Launch brings the menu up with its questions still open, so the answers are stored
    // afterwards and the scene is loaded a second time to read them. The 2 stored for the
    // reminders means No, which the settings test relies on. The adjust function goes to Launch,
    // so a test can change the level lists before the menu is up.
    void Open(const std::function<void(GameContent&)>& adjust = nullptr) {
        Launch("MainMenu", adjust);
        PlayerPrefs::SetInt(PreferenceKeys::kPrivacyPolicy, 1);
        PlayerPrefs::SetInt(platform::LocalNotificationService::kRemindersAnswerKey, 2);
        engine::SceneManager::LoadScene("MainMenu");  // again, now with both questions answered
        Frames(2);
    }
    // Main panel → mode → garage → the mode's level grid, by the buttons.
    void OpenLevels(bool parking) {
        // A failed ASSERT in a helper returns from the helper alone, and the calling test carries
        // on with its next line.
        ASSERT_TRUE(Press(M::kPlayButton));
        ASSERT_TRUE(Press(parking ? M::kParkingModeButton : M::kMissionModeButton));
        ASSERT_TRUE(Press(G::kSelectButton));
        Frames(30);  // the buttons pop in
    }
    static int Coins() { return PlayerPrefs::GetInt(PreferenceKeys::kCoins, 0); }
    void Tap(engine::KeyCode key) { engine::testing::TapKey(*engine, key); }
    static std::string Focused() { return engine::testing::FocusedButtonName(); }
};

TEST_F(MainMenuSceneTest, FirstStartShowsThePolicyAndStoresTheDefaultSettings) {
    Launch("MainMenu");
    EXPECT_TRUE(Shown("PolicyPanel"));
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(PreferenceKeys::kSound, -1), 1.0f);
    // The fallback of -1 tells a stored 0 from a missing key. With a fallback of 0 this check
    // would pass even if nothing had been written.
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kControls, -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kQualityLevel, -1), 1);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
    // Press returns false when it cannot press the button, so the tests use an expected false to
    // show that something is covered, locked or switched off.
    EXPECT_FALSE(Press(M::kSettingsButton)) << "nothing under the policy question is reachable";
    ASSERT_TRUE(Press(M::kAcceptPolicyButton));
    EXPECT_FALSE(Shown("PolicyPanel"));
    // Then, once, the reminders question; nothing is reminded before it is answered.
    EXPECT_TRUE(Shown("RemindersPanel"));
    EXPECT_FALSE(Press(M::kSettingsButton)) << "nothing under the reminders question is reachable";
    using Service = platform::LocalNotificationService;
    EXPECT_EQ(Service::PlayersAnswer(), Service::RemindersAnswer::NotAsked);
    ASSERT_TRUE(Press(M::kRemindersYesButton));
    EXPECT_EQ(Service::PlayersAnswer(), Service::RemindersAnswer::Yes);
    EXPECT_FALSE(Shown("RemindersPanel"));
    EXPECT_TRUE(Press(M::kSettingsButton));
    // Loading the scene again shows that both answers were kept in storage and not just in the
    // panels that have gone.
    engine::SceneManager::LoadScene("MainMenu");
    Frames(2);
    EXPECT_FALSE(Shown("PolicyPanel"));
    EXPECT_FALSE(Shown("RemindersPanel")) << "asked once";
}

TEST_F(MainMenuSceneTest, LevelGridsMarkTheCountersAndKeepLevelsThatDoNotExistLocked) {
    // One state of progress and the grid it should give. The counter is the index of the next
    // level to play, so the levels before it are completed. The list in first has to end with its
    // first "LOCKED", because the press near the end of the loop picks its button by the length of
    // the list.
    struct Case {
        const char* name;
        bool parking;
        int parkingLayouts;
        int counter;
        std::vector<std::string> first;  // the first buttons; every later one is "LOCKED"
    };
    // With counter 2 the levels 0 and 1 are completed, level 2 says PLAY and level 3 is locked.
    // With counter 7 and three levels, the three are completed and no button says PLAY, since
    // level 7 does not exist. With no parking layouts, counter 4 opens nothing and the grid is
    // locked from its first button.
    const Case cases[] = {
        {"fresh mission progress", false, 0, 0, {"PLAY", "LOCKED"}},
        {"mission level 3 next", false, 0, 2, {"COMPLETED", "COMPLETED", "PLAY", "LOCKED"}},
        {"mission counter past the three layouts", false, 0, 7, {"COMPLETED", "COMPLETED", "COMPLETED", "LOCKED"}},
        {"no parking layouts yet", true, 0, 4, {"LOCKED"}},
        {"three parking layouts", true, 3, 1, {"COMPLETED", "PLAY", "LOCKED"}},
        {"parking counter past them", true, 3, 59, {"COMPLETED", "COMPLETED", "COMPLETED", "LOCKED"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open([&](GameContent& game) {
            game.levelsName.resize(3);  // levels past these do not exist
            game.parkingLevelsName.assign(static_cast<size_t>(c.parkingLayouts), "layout");
        });
        using K = PreferenceKeys;
        // The counter is written when the menu is already loaded, so the grid has to take it from
        // the preferences on the way to its panel.
        PlayerPrefs::SetInt(c.parking ? K::kParkingLevelsUnlocked : K::kLevelsUnlocked, c.counter);
        OpenLevels(c.parking);
        const int buttons = c.parking ? L::kParkingButtons : L::kMissionButtons;
        // The button one past the last must be missing. Together with the loop below this fixes
        // the number of buttons exactly.
        EXPECT_EQ(engine::UiQueries::FindButton(L::ButtonName(c.parking, buttons)), nullptr);
        for (int level = 0; level < buttons; ++level) {
            const std::string name = L::ButtonName(c.parking, level);
            engine::Button* button = engine::UiQueries::FindButton(name);
            ASSERT_NE(button, nullptr) << name;
            // Buttons beyond the listed ones fall back to "LOCKED", so a short list describes a
            // whole grid.
            const std::string expected = static_cast<size_t>(level) < c.first.size() ? c.first[static_cast<size_t>(level)] : "LOCKED";
            EXPECT_EQ(button->transform()->Find("Status")->gameObject()->GetComponent<engine::Text>()->text, expected) << name;
            EXPECT_EQ(button->interactable, expected != "LOCKED") << name;
            // Locked: a padlock in the tile's corner shows, small enough to leave its number clear.
            engine::GameObject* lock = button->transform()->Find("Lock")->gameObject();
            EXPECT_EQ(lock->activeSelf(), expected == "LOCKED") << name;
            auto* padlock = lock->GetComponent<engine::Icon>();
            ASSERT_NE(padlock, nullptr) << name;
            EXPECT_EQ(padlock->codePoint, engine::Icon::kLock);
            const engine::Rect tile = button->GetComponent<engine::RectTransform>()->GetWorldRect();
            const engine::Rect corner = lock->GetComponent<engine::RectTransform>()->GetWorldRect();
            // The padlock may cover less than a tenth of the tile's area: on a tile of 100 by 100
            // a lock of 31 by 31 passes with 961, one of 32 by 32 fails with 1024. The two checks
            // below put its near corner past the middle in both directions, which keeps it inside
            // one quarter of the tile.
            EXPECT_LT(corner.width * corner.height, tile.width * tile.height / 10) << name;
            EXPECT_GT(corner.x, tile.x + tile.width / 2) << name;
            EXPECT_GT(corner.y, tile.y + tile.height / 2) << name;
        }
        // The list ends with the first locked level, so its length less one is that level's index:
        // {"PLAY", "LOCKED"} gives 1, and {"LOCKED"} gives 0.
        const std::string locked = L::ButtonName(c.parking, static_cast<int>(c.first.size()) - 1);
        EXPECT_FALSE(Press(locked)) << "a locked level cannot be chosen";
        EXPECT_FALSE(Shown("LoadingPanel"));
    }
}

TEST_F(MainMenuSceneTest, GarageSellsAVehicleOnlyForEnoughCoins) {
    Open();
    const int price = content.vehicles.at(1).data.garage.price;
    // One coin short first and the exact price later, so both sides of the limit are tested.
    Data_Container::Instance()->SetCoins(price - 1);
    ASSERT_TRUE(Press(M::kPlayButton));
    ASSERT_TRUE(Press(M::kMissionModeButton));
    // The garage opens on vehicle 0, which has none before it. One press of the next button
    // therefore reaches vehicle 1, whose price was read above.
    EXPECT_FALSE(Shown(G::kPreviousButton));
    ASSERT_TRUE(Press(G::kNextButton));
    EXPECT_FALSE(Shown(G::kSelectButton));
    EXPECT_EQ(LabelOf(G::kBuyButton), "Buy: " + std::to_string(price));

    ASSERT_TRUE(Press(G::kBuyButton));
    EXPECT_TRUE(Shown("NotEnoughCoinsPanel"));
    EXPECT_EQ(Coins(), price - 1);
    // The refused purchase must leave no ownership key at all, not even one that holds 0.
    EXPECT_FALSE(PlayerPrefs::HasKey(PreferenceKeys::VehicleOwned(1)));
    ASSERT_TRUE(Press(G::kNotEnoughCoinsStoreButton));
    EXPECT_TRUE(Shown("CoinStorePanel"));
    ASSERT_TRUE(Press(CoinStorePanelBuilder::kCloseButton));
    EXPECT_FALSE(Shown("NotEnoughCoinsPanel")) << "the way to coins closed it";

    // The coins change while the garage is open, so its label has to follow the new balance
    // without the panel being opened again.
    Data_Container::Instance()->SetCoins(price);
    EXPECT_EQ(LabelOf("GaragePanel/Coins"), "COINS  " + std::to_string(price));
    ASSERT_TRUE(Press(G::kBuyButton));
    ASSERT_TRUE(Shown("ConfirmPurchasePanel")) << "a question before the coins go";
    EXPECT_EQ(Coins(), price);
    ASSERT_TRUE(Press(G::kConfirmBuyButton));
    EXPECT_TRUE(Shown("PurchaseCelebration"));
    // Paying the exact price leaves 0, which shows both that an equal balance is enough and that
    // the price was taken once.
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::VehicleOwned(1)), 1);
    EXPECT_EQ(LabelOf("GaragePanel/Coins"), "COINS  0");
    ASSERT_TRUE(Press(G::kSelectButton));
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kCurrentVehicle, -1), 1);
    EXPECT_TRUE(Shown("MissionLevelsPanel"));
}

TEST_F(MainMenuSceneTest, GarageStepsThroughADisplayModelOfEveryVehicle) {
    Open();
    ASSERT_GE(content.vehicles.size(), 5u) << "the daily rewards grant vehicles 1 to 4";
    ASSERT_TRUE(Press(M::kPlayButton));
    ASSERT_TRUE(Press(M::kMissionModeButton));
    // At each step the whole list of models is checked, so a model left on from the step before is
    // caught as well as one that fails to appear.
    for (size_t shown = 0; shown < content.vehicles.size(); ++shown) {
        SCOPED_TRACE(content.vehicles[shown].name);
        for (size_t other = 0; other < content.vehicles.size(); ++other)
            EXPECT_EQ(Shown("Display " + content.vehicles[other].name), other == shown) << content.vehicles[other].name;
        // The next button goes away at the last vehicle. That is why the press at the end of the
        // loop is skipped there.
        EXPECT_EQ(Shown(G::kNextButton), shown + 1 < content.vehicles.size());
        Frames(1);
        engine::GameObject* name = engine::GameObject::Find(G::kVehicleNameLabel);
        ASSERT_TRUE(name);
        EXPECT_EQ(name->GetComponent<engine::Text>()->text, content.vehicles[shown].data.name);
        if (shown + 1 < content.vehicles.size()) {
            ASSERT_TRUE(Press(G::kNextButton));
        }
    }
    ASSERT_TRUE(Press(G::kBackButton));
    EXPECT_FALSE(Shown("Showroom"));
    EXPECT_FALSE(Shown("GarageCamera"));
    EXPECT_TRUE(Shown("MainPanel"));
}

// The garage opens the coin store, whose pack asks the facade for its ad and whose way on
// opens the watch-video store over it; the main panel's FREE COINS opens that one directly.
TEST_F(MainMenuSceneTest, TheGarageOpensTheCoinStoreAndBothStoresButtonsOpenTheWatchVideoStore) {
    Open();
    ASSERT_TRUE(Press(M::kFreeCoinsButton));
    EXPECT_TRUE(Shown("StorePanel"));
    ASSERT_TRUE(Press(StorePanelBuilder::kCloseButton));

    ASSERT_TRUE(Press(M::kPlayButton));
    ASSERT_TRUE(Press(M::kMissionModeButton));
    ASSERT_TRUE(Press(G::kStoreButton));
    EXPECT_TRUE(Shown("CoinStorePanel"));
    EXPECT_FALSE(Shown("StorePanel"));
    // The id is a static field that outlives a scene and a test. It is cleared here so that the 1
    // checked below has to come from this press, and cleared again at the end for the tests that
    // follow.
    Data_Container::currentRewardedAdId = 0;
    ASSERT_TRUE(Press(CoinStorePanelBuilder::kWatchButton));
    const ShowAdsController* ads = ShowAdsController::Instance();
    ASSERT_TRUE(ads);
    EXPECT_TRUE(ads->adNotAvailableCanvasInstance && ads->adNotAvailableCanvasInstance->activeSelf())
        << "the facade was asked and had no ad";
    engine::GameObject* notice = engine::GameObject::Find("AdNotAvailablePanel");
    ASSERT_TRUE(notice && notice->GetComponent<engine::Image>());
    EXPECT_EQ(notice->GetComponent<engine::Image>()->color.a, 1.0f) << "a solid box: the store rows do not show through";
    Frames(150);  // the notice goes after two seconds
    EXPECT_EQ(Data_Container::currentRewardedAdId, 1) << "a completed ad pays the pack";
    ASSERT_TRUE(Press(CoinStorePanelBuilder::kMoreOffersButton));
    EXPECT_TRUE(Shown("StorePanel"));
    ASSERT_TRUE(Press(StorePanelBuilder::kCloseButton));
    // The watch-video store was opened over the coin store, so closing it uncovers the coin store,
    // which has to be closed in turn to get back to the garage.
    ASSERT_TRUE(Press(CoinStorePanelBuilder::kCloseButton));
    EXPECT_FALSE(Shown("CoinStorePanel"));
    EXPECT_TRUE(Shown("GaragePanel"));
    Data_Container::currentRewardedAdId = 0;
}

// Every screen the main panel opens, and the button that closes it again.
TEST_F(MainMenuSceneTest, MainPanelButtonsOpenTheirScreensOverItAndTheirButtonsCloseThem) {
    struct Case {
        const char* open;
        const char* screen;
        // Some screens need more than one press: the rating panel is given two stars before its
        // "not now" button is pressed, while the others close with a single button.
        std::vector<std::string> close;  // pressed in order
    };
    const Case cases[] = {
        {M::kSettingsButton, "SettingsPanel", {SettingsPanelBuilder::kSettingsBackButton}},
        {M::kDailyRewardButton, "DailyRewardPanel", {RewardPanelsBuilder::kDailyRewardCloseButton}},
        {M::kTimedRewardsButton, "TimedRewardsPanel", {RewardPanelsBuilder::kTimedRewardsCloseButton}},
        {M::kAchievementsButton, "AchievementsPanel", {RewardPanelsBuilder::kAchievementsCloseButton}},
        {M::kFreeCoinsButton, "StorePanel", {StorePanelBuilder::kCloseButton}},
        {M::kRatingBadgeButton, "RatingPanel", {RatingPanelBuilder::StarButton(2), RatingPanelBuilder::kNotNowButton}},
        {M::kQuitButton, "QuitPanel", {M::kQuitNoButton}},
        {M::kPlayButton, "ModePanel", {M::kModeBackButton}},
    };
    Open();
    // The menu is opened once for the whole table, so a case has to end on the main panel or the
    // next one cannot press its button.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        ASSERT_TRUE(Press(c.open));
        EXPECT_TRUE(Shown(c.screen));
        // The privacy policy button sits on the main panel and serves as a probe: if it could be
        // pressed, the screen on top would be letting presses through.
        EXPECT_FALSE(Press(M::kPrivacyPolicyButton)) << "the screen covers the main panel";
        for (const std::string& button : c.close) ASSERT_TRUE(Press(button));
        EXPECT_FALSE(Shown(c.screen));
        EXPECT_TRUE(Shown("MainPanel"));
    }
    // The YES answer comes after the table because it asks the engine to quit, while the table's
    // own quit case leaves by NO.
    EXPECT_TRUE(Press(M::kQuitButton));
    EXPECT_TRUE(Press(M::kQuitYesButton));
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(MainMenuSceneTest, EscapeThenReturnAsksAboutQuittingAndStays) {
    Open();
    Tap(engine::KeyCode::Escape);
    ASSERT_TRUE(Shown("QuitPanel"));
    EXPECT_EQ(Focused(), M::kQuitNoButton) << "the question opens on the answer that keeps the game";
    Tap(engine::KeyCode::Return);
    EXPECT_FALSE(Shown("QuitPanel"));
    EXPECT_FALSE(engine->quitRequested());
    Tap(engine::KeyCode::Escape);
    // The question opens on NO again, so a single step to the left is what reaches YES.
    Tap(engine::KeyCode::LeftArrow);
    EXPECT_EQ(Focused(), M::kQuitYesButton);
    Tap(engine::KeyCode::Return);
    EXPECT_TRUE(engine->quitRequested()) << "leaving takes a deliberate move to YES";
}

TEST_F(MainMenuSceneTest, LinkButtonsOpenTheOperatorsLinksAndTheGamesPage) {
    settings.Set("links.moreGames", "https://games.example/more");
    settings.Set("links.privacyPolicy", "https://games.example/privacy");
    settings.Set("links.ratePage", "https://games.example/rate");
    // The links are set before the launch. Launch is used without Open because the button that
    // reads the policy belongs to the question of the first start, which Open would have answered
    // already.
    Launch("MainMenu");
    ASSERT_TRUE(Press(M::kReadPolicyButton));
    ASSERT_TRUE(Press(M::kAcceptPolicyButton));
    ASSERT_TRUE(Press(M::kRemindersNoButton));
    ASSERT_TRUE(Press(M::kMoreGamesButton));
    ASSERT_TRUE(Press(M::kPrivacyPolicyButton));
    ASSERT_TRUE(Press(M::kRateUsButton));
    // Six presses give four links. Accepting the policy and declining the reminders open none, and
    // the privacy link comes twice, once from the question and once from the main panel.
    EXPECT_EQ(engine::Application::openedUrls(),
              (std::vector<std::string>{"https://games.example/privacy", "https://games.example/more",
                                        "https://games.example/privacy",
                                        "https://games.example/rate"}));
}

TEST_F(MainMenuSceneTest, DraggingOverTheMainPanelOrbitsTheBackdropCamera) {
    Open();
    CameraRotate* orbit = CameraRotate::instance.get();
    ASSERT_NE(orbit, nullptr);
    const float yaw = orbit->xDeg;
    auto& input = engine::InputState::Current();
    input.SetPointer({640, 400});  // between the buttons
    // A frame passes between placing the pointer and pressing, so the jump to the starting point
    // is not taken as part of the drag.
    Frames(1);
    input.PressMouseButton(0);
    Frames(1);
    EXPECT_TRUE(orbit->isDragging);
    // Ten steps of 20 move the pointer from x 640 to 840, one frame at a time as a real drag
    // would, and the yaw has to grow by more than 10 degrees.
    for (int step = 1; step <= 10; ++step) {
        input.SetPointer({640.0f + 20.0f * static_cast<float>(step), 400});
        Frames(1);
    }
    input.ReleaseMouseButton(0);
    Frames(1);
    EXPECT_FALSE(orbit->isDragging);
    EXPECT_GT(orbit->xDeg, yaw + 10) << "dragging right turns it";
    // The angle is read after the release, and the pointer then jumps from x 840 back to 400. A
    // camera that still followed it would turn by a clear amount.
    const float left = orbit->xDeg;
    input.SetPointer({400, 400});
    Frames(1);
    EXPECT_FLOAT_EQ(orbit->xDeg, left) << "moving without a press turns nothing";
}

// However far a drag goes up or down, the backdrop camera stays above the showroom floor.
TEST_F(MainMenuSceneTest, DraggingFarUpOrDownKeepsTheBackdropCameraAboveTheFloor) {
    Open();
    CameraRotate* orbit = CameraRotate::instance.get();
    ASSERT_NE(orbit, nullptr);
    auto& input = engine::InputState::Current();
    // The scene is not loaded again between the two ways, so the downward drag starts from the
    // pitch that the upward one left behind.
    for (const float way : {1.0f, -1.0f}) {
        SCOPED_TRACE(way > 0 ? "up" : "down");
        input.SetPointer({640, 400});
        Frames(1);
        input.PressMouseButton(0);
        // Forty steps of 8 carry the pointer 320 from its start, to y 720 on the way up and y 80
        // on the way down.
        for (int step = 1; step <= 40; ++step) {
            input.SetPointer({640, 400 + way * 8.0f * static_cast<float>(step)});
            Frames(1);
        }
        input.ReleaseMouseButton(0);
        // The camera gets 120 frames after the release, so the checks look at where it ends up and
        // not at a moment of the turn.
        Frames(120);
        const engine::Vector3 at = orbit->transform()->position();
        EXPECT_GT(at.y, ShowroomBuilder::kBackdropAt.y + 1) << "pitch " << orbit->yDeg;
        // A forward y of -1 would be straight down. The limit of -0.99 keeps the view at least
        // about 8 degrees away from that.
        EXPECT_GT(orbit->transform()->forward().y, -0.99f) << "never straight down";
    }
}

TEST_F(MainMenuSceneTest, SettingsControlsStoreWhatTheyChoose) {
    Open();
    ASSERT_TRUE(Press(M::kSettingsButton));
    Frames(1);  // the panel starts before its first frame
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0) << "the panel maps the stored low quality to index 0";
    // The high button stores 3, and one press of the down button then lowers that to 2, so the
    // step works from the value just chosen.
    ASSERT_TRUE(Press(SettingsPanelBuilder::kHighQualityButton));
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kQualityLevel), 3);
    EXPECT_TRUE(Shown("HighQualityButton/Selected"));
    EXPECT_FALSE(Shown("LowQualityButton/Selected"));
    ASSERT_TRUE(Press(SettingsPanelBuilder::kQualityDownButton));
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kQualityLevel), 2);
    ASSERT_TRUE(Press(SettingsPanelBuilder::kTiltControlButton));
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kControls), 1);
    auto* slider = engine::GameObject::Find(SettingsPanelBuilder::kVolumeSlider)->GetComponent<engine::Slider>();
    slider->SetValue(0.25f);
    // Moving the slider has to do two things at once: store the volume for the next start and
    // change what the listener plays now.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(PreferenceKeys::kSound), 0.25f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.25f);
    // The reminders switch: the answer the first start asked for, changed here.
    using Service = platform::LocalNotificationService;
    EXPECT_TRUE(Shown("RemindersOffButton/Selected")) << "this player answered no";
    ASSERT_TRUE(Press(SettingsPanelBuilder::kRemindersOnButton));
    EXPECT_EQ(Service::PlayersAnswer(), Service::RemindersAnswer::Yes);
    EXPECT_TRUE(Shown("RemindersOnButton/Selected"));
    EXPECT_FALSE(Shown("RemindersOffButton/Selected"));
    ASSERT_TRUE(Press(SettingsPanelBuilder::kRemindersOffButton));
    EXPECT_EQ(Service::PlayersAnswer(), Service::RemindersAnswer::No);
    // The ghost of the best run: on, as the setting says, until the player switches it.
    EXPECT_TRUE(Shown("GhostOnButton/Selected"));
    ASSERT_TRUE(Press(SettingsPanelBuilder::kGhostOffButton));
    // Switching the ghost off stores a 0. The fallback of -1 shows that it was really written, and
    // GhostChoice has to agree with it.
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kGhostShown, -1), 0);
    EXPECT_FALSE(GhostChoice::Shown());
    EXPECT_TRUE(Shown("GhostOffButton/Selected"));
    EXPECT_FALSE(Shown("GhostOnButton/Selected"));
}

TEST_F(MainMenuSceneTest, RewardScreensPayThroughTheCoinHubAndTallyTheClaims) {
    Open();
    ASSERT_TRUE(Press(M::kDailyRewardButton));
    EXPECT_EQ(LabelOf("Day1"), "DAY 1\n100 Coins");
    ASSERT_TRUE(Press(RewardPanelsBuilder::kClaimDailyRewardButton));
    EXPECT_EQ(Coins(), 100);
    // The first day pays 100 to a player who had no coins, so the balance and the tally of claims
    // both stand at 100.
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kRewardTally), 100);
    EXPECT_FALSE(Press(RewardPanelsBuilder::kClaimDailyRewardButton)) << "one claim a day";
    EXPECT_EQ(Coins(), 100);
    ASSERT_TRUE(Press(RewardPanelsBuilder::kDailyRewardCloseButton));

    // Achievement 2 is made available before its panel opens, while achievement 1 is left as it
    // was. The first claim must therefore fail and the second succeed.
    PlayerPrefs::SetInt(PreferenceKeys::AchievementAvailable(2), 1);
    ASSERT_TRUE(Press(M::kAchievementsButton));
    EXPECT_FALSE(Press(RewardPanelsBuilder::ClaimAchievementButton(1)));
    ASSERT_TRUE(Press(RewardPanelsBuilder::ClaimAchievementButton(2)));
    // Rows count from 0 and achievements from 1, so the claim of achievement 2 shows in Row1.
    EXPECT_EQ(LabelOf("AchievementsPanel/Row1/State"), "CLAIMED");
}

TEST_F(MainMenuSceneTest, MyLevelsListsThePlayersFilesTheBrokenOnesGreyedWithTheirReason) {
    const std::filesystem::path parking = PlayerLevels::FolderIn(dataDir) / "parking";
    std::string error;
    ASSERT_TRUE(LotFile::Save(LotGrid{}, parking, "Good lot", error)) << error;
    // The text breaks off after a comma and cannot be read as JSON. The mission file below is
    // well-formed JSON, but a time alone does not make a level.
    ASSERT_TRUE(engine::DurableFile::Replace(parking / "Broken.json", "{ \"time\": 60, "));
    ASSERT_TRUE(engine::DurableFile::Replace(PlayerLevels::FolderIn(dataDir) / "mission" / "Lost.json", "{ \"time\": 60 }"));
    Open();
    OpenLevels(true);
    ASSERT_TRUE(Press(L::kOwnLevelsButton));
    EXPECT_FALSE(Shown("ParkingLevelsPanel/GameLevels"));
    // The rows count from 1, and Broken is listed before Good lot, so MyLevel1 is the broken file
    // and MyLevel2 the one that can be played.
    EXPECT_NE(LabelOf("ParkingLevelsPanel/MyLevels/MyLevel1/Status").find("Broken.json"), std::string::npos)
        << LabelOf("ParkingLevelsPanel/MyLevels/MyLevel1/Status");
    EXPECT_FALSE(Press("MyLevel1")) << "a broken level cannot be started";
    EXPECT_FALSE(Shown("ParkingLevelsPanel/MyLevels/Edit1"));
    EXPECT_EQ(LabelOf("ParkingLevelsPanel/MyLevels/MyLevel2/Status"), "PLAY");
    EXPECT_TRUE(Shown("ParkingLevelsPanel/MyLevels/Edit2")) << "the editor's own lot can be edited";
    ASSERT_TRUE(Press("MyLevel2"));
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kCurrentParkingLevel, -1), static_cast<int>(content.parkingLevelsName.size()))
        << "numbered after the game's levels";
    EXPECT_TRUE(Shown("LoadingPanel"));

    // Choosing the lot has started a level load, so the menu is opened afresh for the mission
    // side. The files in the data folder are still there for it.
    Open();
    OpenLevels(false);
    ASSERT_TRUE(Press(L::kOwnLevelsButton));
    EXPECT_NE(LabelOf("MissionLevelsPanel/MyLevels/MyLevel1/Status").find("Lost.json"), std::string::npos);
    ASSERT_TRUE(Press(L::kGameLevelsButton));
    EXPECT_TRUE(Shown("MissionLevelsPanel/GameLevels"));
}

TEST_F(MainMenuSceneTest, TheArrowKeysReachEveryLevelOfAFullGrid) {
    constexpr int kColumns = 10;  // the parking grid's
    Open([](GameContent& game) { game.parkingLevelsName.assign(L::kParkingButtons, "layout"); });
    // The counter stands on the last button, so the levels before it are completed and the last
    // one says PLAY. None is locked, and the focus can stop on each of them.
    PlayerPrefs::SetInt(PreferenceKeys::kParkingLevelsUnlocked, L::kParkingButtons - 1);
    OpenLevels(true);
    ASSERT_EQ(Focused(), L::ButtonName(true, 0)) << "the first level, not BACK";
    // Along each row and down at its end, turning back on the next.
    int level = 0;
    // The walk runs like a snake: right from 0 to 9, down to 19, left to 10, down to 20, and so
    // on. The variable level holds the index that should have the focus, and the ASSERTs stop at
    // the first wrong step.
    for (int row = 0; row < L::kParkingButtons / kColumns; ++row) {
        const bool rightwards = row % 2 == 0;
        for (int step = 1; step < kColumns; ++step) {
            Tap(rightwards ? engine::KeyCode::RightArrow : engine::KeyCode::LeftArrow);
            level += rightwards ? 1 : -1;
            ASSERT_EQ(Focused(), L::ButtonName(true, level));
        }
        // Without a row below there is nothing to step down to, and level stays on the button that
        // Return is about to press.
        if (level + kColumns >= L::kParkingButtons) break;
        Tap(engine::KeyCode::DownArrow);
        level += kColumns;
        ASSERT_EQ(Focused(), L::ButtonName(true, level));
    }
    Tap(engine::KeyCode::Return);
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kCurrentParkingLevel, -1), level);
    EXPECT_TRUE(Shown("LoadingPanel"));
}

TEST_F(MainMenuSceneTest, EscapeBacksOutOfEachScreenAndOnTheMainPanelAsksToQuit) {
    struct Case {
        std::vector<std::string> open;  // pressed in order
        const char* screen;
        const char* backTo;
    };
    // The order counts, since the menu is opened once: a case that goes back to the main panel
    // leaves it ready for the next. From the garage, Escape leads straight to the main panel and
    // skips the mode panel, though the way in went through it.
    const Case cases[] = {
        {{M::kSettingsButton}, "SettingsPanel", "MainPanel"},
        {{M::kDailyRewardButton}, "DailyRewardPanel", "MainPanel"},
        {{M::kTimedRewardsButton}, "TimedRewardsPanel", "MainPanel"},
        {{M::kAchievementsButton}, "AchievementsPanel", "MainPanel"},
        {{M::kFreeCoinsButton}, "StorePanel", "MainPanel"},
        {{M::kRatingBadgeButton, RatingPanelBuilder::StarButton(2)}, "RatingPanel", "MainPanel"},
        {{M::kPlayButton}, "ModePanel", "MainPanel"},
        {{M::kPlayButton, M::kMissionModeButton}, "GaragePanel", "MainPanel"},
        {{M::kPlayButton, M::kParkingModeButton, G::kSelectButton}, "ParkingLevelsPanel", "GaragePanel"},  // last: it stays there
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        for (const std::string& button : c.open) ASSERT_TRUE(Press(button));
        Frames(30);  // level buttons pop in
        ASSERT_TRUE(Shown(c.screen));
        Tap(engine::KeyCode::Escape);
        EXPECT_FALSE(Shown(c.screen));
        EXPECT_TRUE(Shown(c.backTo));
    }
    Tap(engine::KeyCode::Escape);  // out of the garage
    ASSERT_TRUE(Shown("MainPanel"));
    Tap(engine::KeyCode::Escape);
    EXPECT_TRUE(Shown("QuitPanel")) << "QUIT asks first";
    // Escape on the question counts as NO, so pressing it again and again cannot close the game.
    // The engine's quit flag has to be still unset at the end.
    Tap(engine::KeyCode::Escape);
    EXPECT_FALSE(Shown("QuitPanel")) << "NO answers the question";
    EXPECT_FALSE(engine->quitRequested());
}

}  // namespace
}  // namespace game::testing

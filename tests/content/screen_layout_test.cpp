/*
 * Walks the game's scenes by pressing their buttons and compares the world rectangles of the
 * controls shown at each stop, failing when two overlap. One fixture opens screens and levels and
 * holds the pairwise check; a second, derived from it, works the driving view by pointer and
 * keyboard. Level tests first call OpenLevel, since the helpers after it use the controller that
 * the loaded scene provides. Menu tests depend on the order of their presses, because each press
 * has to find the screen left by the one before. Coins and game mode pass to the scenes through
 * PlayerPrefs.
 */
#include "ads/next_ad_timer_ui_controller.h"
#include "ads/show_ads_periodically_game_play.h"
#include "content/coin_store_panel_builder.h"
#include "content/garage_builder.h"
#include "content/in_game_ads_builder.h"
#include "content/gameplay_scene_builder.h"
#include "content/level_panels.h"
#include "content/level_selection_builder.h"
#include "content/menu_panels_builder.h"
#include "content/parking_scene_builder.h"
#include "content/rating_panel_builder.h"
#include "content/reward_panels_builder.h"
#include "content/settings_panel_builder.h"
#include "content/start_scene_builder.h"
#include "content/store_panel_builder.h"
#include "content/ui_parts.h"
#include "core/ui/event_system.h"
#include "core/scene/find_objects.h"
#include "core/storage/player_prefs.h"
#include "core/ui/rect_transform.h"
#include "core/scene/resources.h"
#include "core/system/screen.h"
#include "core/ui/selectable.h"
#include "gameplay/game_manager.h"
#include "gameplay/level_controller.h"
#include "gameplay/level_links.h"
#include "progress/preference_keys.h"
#include "tests/content/game_scenes_fixture.h"
#include "tests/support/keyboard_probe.h"

#include <string>
#include <vector>

namespace game::testing {
namespace {

using engine::PlayerPrefs;
using M = MenuPanelsBuilder;

engine::Rect ScreenRect(const engine::Selectable& control) {
    return control.GetComponent<engine::RectTransform>()->GetWorldRect();
}

// The comparisons are strict, so controls that merely touch are apart: spans 0 to 10 and 10 to 20
// fail the test 10 < 10 and count as no overlap. The rectangles must cross on both axes to
// overlap.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// The game's scenes screen by screen, the way a player gets to each: no two controls a
// player sees at once may share a pixel, or a tap meant for one lands on the other.
class ScreenLayoutThreads : public GameScenesTest {
protected:
    // Fails naming every overlapping pair on screen now, and when `expected` is not among the shown.
    void ExpectApart(const std::string& screen, const char* expected) {
        // The checks below are EXPECTs, so one run reports each clashing pair; the trace adds
        // which screen was up.
        SCOPED_TRACE(screen);
        std::vector<engine::Selectable*> shown;
        for (engine::Selectable* control : engine::UiQueries::ShownControls())  // not a backdrop taking drags behind all
            if (ScreenRect(*control).width < engine::Screen::width()) shown.push_back(control);
        // Without this flag a screen that failed to open would pass, because an empty list has no
        // overlapping pairs.
        bool found = false;
        for (size_t i = 0; i < shown.size(); ++i) {
            found = found || shown[i]->gameObject()->name() == expected;
            const engine::Rect a = ScreenRect(*shown[i]);
            // Starting at i + 1 compares each pair once and no control with itself: three controls
            // give 0-1, 0-2 and 1-2.
            for (size_t j = i + 1; j < shown.size(); ++j) {
                EXPECT_FALSE(Overlap(a, ScreenRect(*shown[j]))) << shown[i]->gameObject()->name() << " overlaps " << shown[j]->gameObject()->name();
            }
        }
        // The search ran over the filtered list, so the expected control must also be narrower
        // than the screen.
        EXPECT_TRUE(found) << expected << " is not on screen";
    }
    // Looked up at each call instead of being kept, because the tests load scenes and the
    // controller belongs to the one now open. It can be null while a scene is loading.
    static LevelController* Level() { return engine::FindObjectOfType<LevelController>(); }
    // A level of the mode the store names, through its loading screen onto the briefing.
    void OpenLevel(const char* scene, int mode) {
        Launch("MainMenu");
        // The mode is stored after the launch and before the load, so the level scene finds it
        // when it starts. The callers pair 0 with the mission scene and 1 with the parking scene.
        PlayerPrefs::SetInt(PreferenceKeys::kMode, mode);
        engine::SceneManager::LoadScene(scene);
        // The order of the conditions matters: Level() is tested first because the other two read
        // through it. The vehicle must exist and the loading panel be gone before the briefing is
        // really what is on screen.
        ASSERT_TRUE(RunUntil([] { return Level() && Level()->vehicleObj && !Level()->loadingPanel->activeSelf(); }));
        Frames(2);
    }
    // The level's panels as it shows them: the briefing, driving, paused, won and lost.
    void ExpectLevelScreensApart(const std::string& mode, const std::function<void()>& whileDriving) {
        // Needs a level that OpenLevel has brought to its briefing; the steps below then move it
        // on in the order a player would see.
        LevelController& level = *Level();
        ExpectApart(mode + " briefing", LevelPanels::kStartButton);
        level.StartGame();
        Frames(2);
        ExpectApart(mode + " driving", UiParts::kGearButton);
        // Runs between StartGame and Pause, so the caller can check states that exist only while
        // driving. It should undo what it switches on, or the paused check sees it too.
        whileDriving();
        level.Pause();
        Frames(1);
        ExpectApart(mode + " paused", LevelPanels::kResumeButton);
        level.Resume();
        // The driving controls are hidden before the end panels are shown, so those panels are
        // measured by themselves and not against the pedals beneath.
        level.gameplayPanel->SetActive(false);
        struct Overlay {
            engine::GameObject* panel;
            const char* button;
        };
        // The panels are switched on directly, so neither a win nor a loss has to be played out to
        // see their layout.
        for (const Overlay& o : {Overlay{level.missionCompletePanel.get(), LevelPanels::kNextButton},
                                 Overlay{level.missionFailPanel.get(), LevelPanels::kSkipLevelButton}}) {
            o.panel->SetActive(true);
            Frames(1);
            ExpectApart(mode + " " + o.panel->name(), o.button);
            // Hidden again before the next turn; otherwise the won and lost panels would be up
            // together and their buttons compared with each other.
            o.panel->SetActive(false);
        }
    }
};

TEST_F(ScreenLayoutThreads, TheConsentQuestionAndEveryMenuScreenKeepTheirControlsApart) {
    Launch(kStartSceneName);
    // 300 frames are five seconds at the rate the pedal test below counts by, where 90 frames make
    // a second and a half.
    Frames(300);
    ExpectApart("consent", StartSceneBuilder::kConsentNoButton);

    Launch("MainMenu");
    Frames(2);
    ExpectApart("policy", M::kDeclinePolicyButton);
    ASSERT_TRUE(Press(M::kAcceptPolicyButton));
    Frames(2);
    ExpectApart("reminders", M::kRemindersNoButton);
    ASSERT_TRUE(Press(M::kRemindersNoButton));
    Frames(2);
    ExpectApart("main", M::kPlayButton);
    // One side trip from the main menu: the button that opens it, a control that proves it opened,
    // and the presses that lead back, in order.
    struct Screen {
        const char* open;
        const char* shows;
        std::vector<std::string> close;
    };
    // Kept in a named string because the table below stores its c_str() pointer, which is valid
    // only while this string lives unchanged.
    const std::string star = RatingPanelBuilder::StarButton(2);
    const Screen screens[] = {
        {M::kSettingsButton, SettingsPanelBuilder::kSettingsBackButton, {SettingsPanelBuilder::kSettingsBackButton}},
        {M::kDailyRewardButton, RewardPanelsBuilder::kDailyRewardCloseButton, {RewardPanelsBuilder::kDailyRewardCloseButton}},
        {M::kTimedRewardsButton, RewardPanelsBuilder::kTimedRewardsCloseButton, {RewardPanelsBuilder::kTimedRewardsCloseButton}},
        {M::kAchievementsButton, RewardPanelsBuilder::kAchievementsCloseButton, {RewardPanelsBuilder::kAchievementsCloseButton}},
        {M::kFreeCoinsButton, StorePanelBuilder::kCloseButton, {StorePanelBuilder::kCloseButton}},
        {M::kRatingBadgeButton, star.c_str(), {star, RatingPanelBuilder::kNotNowButton}},
        {M::kQuitButton, M::kQuitNoButton, {M::kQuitNoButton}},
    };
    // Each trip has to end back on the main menu, since the next row's opening button is pressed
    // from there. The rating row needs two presses for that, a star and then the not-now button.
    for (const Screen& s : screens) {
        ASSERT_TRUE(Press(s.open));
        Frames(30);  // what pops in has popped in
        ExpectApart(s.open, s.shows);
        for (const std::string& button : s.close) ASSERT_TRUE(Press(button));
    }
    ASSERT_TRUE(Press(M::kPlayButton));
    ExpectApart("mode", M::kParkingModeButton);
    ASSERT_TRUE(Press(M::kMissionModeButton));
    Frames(2);
    ExpectApart("garage", GarageBuilder::kSelectButton);
    // The question before a purchase, for a player who can pay.
    engine::PlayerPrefs::SetInt(PreferenceKeys::kCoins, 100000);
    // Moves on to a vehicle that still has to be bought. The coins were stored just before, so its
    // buy button leads to the question and not to the refusal.
    ASSERT_TRUE(Press(GarageBuilder::kNextButton));
    Frames(2);
    ASSERT_TRUE(Press(GarageBuilder::kBuyButton));
    Frames(30);
    ExpectApart("purchase question", GarageBuilder::kCancelBuyButton);
    // Cancelling leaves the vehicle unbought, which the next part relies on when it presses the
    // buy button for it again.
    ASSERT_TRUE(Press(GarageBuilder::kCancelBuyButton));
    ASSERT_TRUE(Press(GarageBuilder::kPreviousButton));
    Frames(2);
    // The purse is emptied before moving to the vehicle again, so the same buy button now leads to
    // the not-enough-coins panel.
    engine::PlayerPrefs::SetInt(PreferenceKeys::kCoins, 0);
    // A vehicle a new player cannot pay for yet.
    ASSERT_TRUE(Press(GarageBuilder::kNextButton));
    Frames(2);
    ASSERT_TRUE(Press(GarageBuilder::kBuyButton));
    Frames(30);
    ExpectApart("not enough coins", GarageBuilder::kNotEnoughCoinsOkButton);
    ASSERT_TRUE(Press(GarageBuilder::kNotEnoughCoinsStoreButton));
    Frames(30);
    ExpectApart("coin store", CoinStorePanelBuilder::kWatchButton);
    ASSERT_TRUE(Press(CoinStorePanelBuilder::kMoreOffersButton));
    Frames(30);
    ExpectApart("watch-video store over the coin store", StorePanelBuilder::kCloseButton);
    // The stores lie one over the other, so they are closed from the top down: the watch-video
    // store first, then the coin store.
    ASSERT_TRUE(Press(StorePanelBuilder::kCloseButton));
    ASSERT_TRUE(Press(CoinStorePanelBuilder::kCloseButton));
    // Back to the vehicle the garage opened on, whose select button was found there earlier;
    // selecting it leads on to the level grid.
    ASSERT_TRUE(Press(GarageBuilder::kPreviousButton));
    Frames(2);
    ASSERT_TRUE(Press(GarageBuilder::kSelectButton));
    Frames(30);
    ExpectApart("mission levels", LevelSelectionBuilder::kMissionBackButton);
}

// Same way in as the mission path, but through the parking mode, whose level grid has its own back
// button.
TEST_F(ScreenLayoutThreads, TheParkingLevelGridKeepsItsControlsApart) {
    Launch("MainMenu");
    Frames(2);
    ASSERT_TRUE(Press(M::kAcceptPolicyButton));
    ASSERT_TRUE(Press(M::kRemindersNoButton));
    ASSERT_TRUE(Press(M::kPlayButton));
    ASSERT_TRUE(Press(M::kParkingModeButton));
    Frames(2);
    ASSERT_TRUE(Press(GarageBuilder::kSelectButton));
    Frames(30);
    ExpectApart("parking levels", LevelSelectionBuilder::kParkingBackButton);
}

TEST_F(ScreenLayoutThreads, EveryPanelOfAMissionLevelKeepsItsControlsApartWithTheDoorShowing) {
    OpenLevel(GameplaySceneBuilder::kSceneName, 0);
    ExpectLevelScreensApart("mission", [&] {
        Level()->GetComponent<GameManager>()->doorButton->SetActive(true);  // as it shows at a stop
        Frames(1);
        ExpectApart("mission at the stop", GameplaySceneBuilder::kDoorButton);
        // Hidden again so that the paused check, which comes next, is made without it.
        Level()->GetComponent<GameManager>()->doorButton->SetActive(false);
    });
}

TEST_F(ScreenLayoutThreads, EveryPanelOfAParkingLevelKeepsItsControlsApart) {
    OpenLevel(ParkingSceneBuilder::kSceneName, 1);
    // The empty callback means that parking adds no further state to the driving view.
    ExpectLevelScreensApart("parking", [] {});
}

// The in-game ads' timer, the countdown strip's lines and the ahead/behind figure of the
// ghost lie clear of every control of the driving view (the door showing, as at a stop), so
// none hides what the player presses; the figure stays clear of the clock it is read with.
TEST_F(ScreenLayoutThreads, TheNextAdTimerTheCountdownLinesAndTheGhostSplitLieClearOfTheDrivingControls) {
    struct Mode {
        const char* scene;
        int mode;
    };
    for (const Mode m : {Mode{GameplaySceneBuilder::kSceneName, 0}, Mode{ParkingSceneBuilder::kSceneName, 1}}) {
        SCOPED_TRACE(m.scene);
        OpenLevel(m.scene, m.mode);
        Level()->StartGame();
        // The door belongs to GameManager, so it is shown only when the level's object carries
        // that component.
        if (GameManager* mission = Level()->GetComponent<GameManager>()) mission->doorButton->SetActive(true);
        const NextAdTimerUIController* timerController = engine::FindObjectOfType<NextAdTimerUIController>();
        ASSERT_TRUE(timerController && timerController->adTimerPanel);
        engine::GameObject* timer = timerController->adTimerPanel.get();
        // Timer, strip and split are brought up by hand, so the test need not wait for an ad to
        // fall due or for a ghost to race against.
        timer->SetActive(true);
        const ShowAdsPeriodicallyGamePlay* periodic = ShowAdsPeriodicallyGamePlay::Instance();
        ASSERT_TRUE(periodic && periodic->canvasBlackAds_CounterPrefab_ScreenBottom);
        engine::GameObject* strip = engine::Instantiate(*periodic->canvasBlackAds_CounterPrefab_ScreenBottom);
        Frames(1);
        // Compares the label that holds the lines, not the strip around it, so the strip's own
        // rectangle may reach over a control without failing.
        const engine::Transform* lines = strip->transform()->Find(InGameAdsBuilder::kCountdownStrip)->Find(InGameAdsBuilder::kCountdownLabel);
        ASSERT_TRUE(lines);
        engine::GameObject* split = Level()->ghostSplit.get();
        ASSERT_TRUE(split);
        split->SetActive(true);
        const auto rectOf = [](const engine::GameObject& o) { return o.GetComponent<engine::RectTransform>()->GetWorldRect(); };
        EXPECT_FALSE(Overlap(rectOf(*split), rectOf(*Level()->timerText->gameObject()))) << "the split covers the clock";
        // Taken after the door was switched on, so the door is in the list. Unlike ExpectApart,
        // this keeps full-width controls too.
        const std::vector<engine::Selectable*> shown = engine::UiQueries::ShownControls();
        // At least six controls must be showing, or the loops below could pass with little or
        // nothing to compare.
        ASSERT_GT(shown.size(), 5u);
        // The casts give the braced list a single element type, without which the loop cannot
        // deduce one: lines is a pointer to const and the others are not.
        for (const engine::Transform* element :
             {static_cast<const engine::Transform*>(timer->transform()), lines, static_cast<const engine::Transform*>(split->transform())}) {
            const engine::Rect a = element->gameObject()->GetComponent<engine::RectTransform>()->GetWorldRect();
            for (engine::Selectable* control : shown) {
                EXPECT_FALSE(Overlap(a, ScreenRect(*control))) << element->gameObject()->name() << " overlaps " << control->gameObject()->name();
            }
        }
    }
}

// The shipped mission level driven through its on-screen controls, as a player's thumbs do.
class DrivingPanelThreads : public ScreenLayoutThreads {
protected:
    // The point is in the same space as the layout rectangles, and the pointer events below are
    // aimed with it. An object of that name must exist with a RectTransform.
    static engine::Vector2 Centre(const char* name) {
        return engine::GameObject::Find(name)->GetComponent<engine::RectTransform>()->GetWorldRect().center();
    }
};

TEST_F(DrivingPanelThreads, TheSpeedReadOutFollowsThePedalAndTheGearShowsDOrR) {
    OpenLevel(GameplaySceneBuilder::kSceneName, 0);
    Level()->StartGame();
    Frames(2);
    EXPECT_EQ(LabelOf("Speedometer/" + std::string(UiParts::kSpeedLabel)), "0 km/h");
    EXPECT_EQ(LabelOf("Speedometer/" + std::string(UiParts::kGearLabel)), "D");
    engine::EventSystem::Current().PointerDown(Centre(UiParts::kRaceButton));
    Frames(90);
    // Read while the pedal is still held, so the figure is the speed under power and not that of a
    // vehicle already slowing down.
    const std::string driving = LabelOf("Speedometer/" + std::string(UiParts::kSpeedLabel));
    engine::EventSystem::Current().PointerUp(Centre(UiParts::kRaceButton));
    EXPECT_NE(driving, "0 km/h") << "a second and a half on the pedal";
    // stoi stops at the first character that is not a digit, so "12 km/h" would be read as 12. The
    // speed must be at least 4.
    EXPECT_GT(std::stoi(driving), 3) << driving;

    EXPECT_TRUE(engine::EventSystem::Current().Press(Centre(UiParts::kGearButton)));
    Frames(2);
    EXPECT_EQ(LabelOf("Speedometer/" + std::string(UiParts::kGearLabel)), "R");
}

TEST_F(DrivingPanelThreads, AtTheStopReturnOpensTheDoorWhileThePedalsShow) {
    OpenLevel(GameplaySceneBuilder::kSceneName, 0);
    auto* level = Level()->GetComponent<GameManager>();
    level->StartGame();
    Frames(2);
    CarController::instance->isParked = true;  // as the completed parking hold leaves it
    // Flag and call together put the level at its stop without driving there; the door button
    // should be up a frame later.
    level->TruckParked(true);
    Frames(1);
    ASSERT_TRUE(level->doorButton->activeInHierarchy());
    // The pedals must still take presses here, or the test would not show that Return picks the
    // door while other controls are available.
    ASSERT_TRUE(engine::EventSystem::Current().HandlerAt(Centre(UiParts::kRaceButton))) << "the pedals still show";
    engine::testing::TapKey(*engine, engine::KeyCode::Return);
    EXPECT_TRUE(CarController::instance->isDoorOpen) << "Return opened the door";
    EXPECT_FALSE(level->doorButton->activeSelf());
}

}  // namespace
}  // namespace game::testing

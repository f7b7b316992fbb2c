/*
 * Drives the settings panel through its buttons, steps and slider, and checks that the highlight
 * shown, the stored preference and the value in effect agree. The panel is built hidden; opening
 * it and running one frame applies the stored choices. The panel turns quality level 1 to 3 into
 * engine index 0 to 2, while a control choice keeps one number everywhere: 0 buttons, 1 tilt, 2
 * steering wheel. Preferences therefore have to be stored before a panel's first opening, and a
 * case that needs another first opening needs a new panel.
 */
#include "frontend/settings.h"

#include "core/audio/audio_listener.h"
#include "core/input/input.h"
#include "core/storage/player_prefs.h"
#include "core/system/quality_settings.h"
#include "core/system/shown_toast.h"
#include "frontend/main_menu.h"
#include "platform/vehicle/vehicle_control_settings.h"
#include "progress/preference_keys.h"
#include "tests/frontend/menu_test_fixture.h"

#include <functional>
#include <string>

namespace game {
namespace {

using engine::PlayerPrefs;
using engine::QualitySettings;
using platform::VehicleControlSettings;

// The mode the vehicles use, as the same 0..2 number that the controls preference stores.
int VehicleMode() { return static_cast<int>(VehicleControlSettings::Current().mode()); }

// Reads each group of highlights back as a single number, so comparing it with the expected choice
// also fails when two highlights show at once.
class SettingsTest : public testing::MenuTest {
protected:
    // The settings panel as the menu scene holds it: hidden until the player opens it.
    Settings* MakePanel() {
        engine::GameObject* panel = Panel("SettingsPanel");
        settings = panel->AddComponent<Settings>();
        settings->settingsPanel = panel;
        settings->lowQualityHover = Panel("LowHover", false, panel->transform());
        settings->mediumQualityHover = Panel("MediumHover", false, panel->transform());
        settings->highQualityHover = Panel("HighHover", false, panel->transform());
        settings->tiltHover = Panel("TiltHover", false, panel->transform());
        settings->buttonsHover = Panel("ButtonsHover", false, panel->transform());
        settings->steeringHover = Panel("SteeringHover", false, panel->transform());
        settings->soundSlider = Make("SoundSlider", panel->transform())->AddComponent<engine::Slider>();
        // Wired here as the scene would do it, so SetValue on the slider reaches SetSound. The
        // listener reads the fixture's pointer when it fires, so the slider being moved must
        // belong to the current panel.
        settings->soundSlider->onValueChanged.AddListener([this](float) { settings->SetSound(); });
        return settings;
    }
    Settings* OpenPanel() {
        Settings* s = settings ? settings : MakePanel();
        s->settingsPanel->SetActive(true);
        // The stored choices are applied in this first frame, so the highlights are worth reading
        // only after it.
        Frames(1);
        return s;
    }
    // Which quality highlight shows: 1..3, 0 for none, -1 for more than one.
    int QualityShown() const {
        const bool shown[] = {settings->lowQualityHover->activeSelf(), settings->mediumQualityHover->activeSelf(),
                              settings->highQualityHover->activeSelf()};
        int which = 0;
        // The first highlight found gives its position plus one and a second turns the result to
        // -1: low and high together give 1, then -1.
        for (int i = 0; i < 3; ++i)
            if (shown[i]) which = which ? -1 : i + 1;
        return which;
    }
    // Which steering highlight shows: the control mode 0..2, -1 for none or several.
    int ControlsShown() const {
        // Listed in the order of the mode numbers, so the position in this array is the mode
        // itself.
        const bool shown[] = {settings->buttonsHover->activeSelf(), settings->tiltHover->activeSelf(),
                              settings->steeringHover->activeSelf()};
        int which = -1, count = 0;
        // The last highlight found wins, so the count has to reject several: tilt and steering
        // together leave 2 here but a count of 2, which returns -1.
        for (int i = 0; i < 3; ++i)
            if (shown[i]) which = i, ++count;
        return count == 1 ? which : -1;
    }

    // Also decides whether OpenPanel builds: while it is set the same panel is reopened, and
    // setting it to null gives the next case a new panel.
    Settings* settings = nullptr;
};

TEST_F(SettingsTest, FirstOpeningSelectsTheStoredQualityAndInputWithoutAClick) {
    struct Case {
        int storedQuality;
        int shownQuality;  // 0: nothing applied
        int engineIndex;
        int storedControls;
        int shownControls;
    };
    // Levels 1 to 3 give index 0 to 2. Levels 0 and 5 are out of range, so no highlight shows and
    // the engine stays at 3. Control values 7 and -1 both end as the steering wheel, mode 2.
    const Case cases[] = {
        {1, 1, 0, 0, 0}, {2, 2, 1, 1, 1}, {3, 3, 2, 2, 2}, {0, 0, 3, 7, 2}, {5, 0, 3, -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("quality " + std::to_string(c.storedQuality) + ", controls " + std::to_string(c.storedControls));
        settings = nullptr;
        // Index 3 is one that the panel's three levels do not produce, so finding it afterwards
        // means that nothing was applied.
        QualitySettings::SetQualityLevel(3);
        PlayerPrefs::SetInt(PreferenceKeys::kQualityLevel, c.storedQuality);
        PlayerPrefs::SetInt(PreferenceKeys::kControls, c.storedControls);
        PlayerPrefs::SetFloat(PreferenceKeys::kSound, 0.35f);
        const size_t clicks = Clicks();
        OpenPanel();
        EXPECT_EQ(QualityShown(), c.shownQuality);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.engineIndex);
        EXPECT_EQ(ControlsShown(), c.shownControls);
        // A value out of range is also corrected in the store: 7 is read back as 2.
        EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kControls), c.shownControls);
        EXPECT_EQ(VehicleMode(), c.shownControls);
        EXPECT_FLOAT_EQ(settings->soundSlider->value(), 0.35f);
        EXPECT_EQ(Clicks(), clicks) << "the start's own selections stay silent";
        EXPECT_TRUE(settings->canPlaySounds);
    }
}

TEST_F(SettingsTest, MenuStartAppliesQualityItselfAndOnlyThePanelMapsItAndHandsOnTheInput) {
    PlayerPrefs::SetInt(PreferenceKeys::kControls, 1);
    Make("MainMenu")->AddComponent<MainMenu>();
    MakePanel();
    Frames(1);
    ASSERT_EQ(QualitySettings::GetQualityLevel(), 1) << "the menu applies the stored level itself";
    EXPECT_EQ(VehicleMode(), 0) << "the menu's start leaves the vehicles' input at its default";
    OpenPanel();
    // The same stored level 1 reaches the engine in two ways: the menu passes it on as 1, the
    // panel as 1 - 1 = 0.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(QualityShown(), 1);
    EXPECT_EQ(VehicleMode(), 1);
}

TEST_F(SettingsTest, QualityStepsStayInRangeAndReApplyAtTheEndsWithAClick) {
    struct Case {
        int from;
        bool increase;
        int to;
    };
    // Level 1 has no step down and level 3 none up, so those two cases end where they began and
    // still click once.
    const Case cases[] = {{1, false, 1}, {2, false, 1}, {3, false, 2},
                          {1, true, 2},  {2, true, 3},  {3, true, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.increase ? " up" : " down"));
        settings = nullptr;
        PlayerPrefs::SetInt(PreferenceKeys::kQualityLevel, c.from);
        OpenPanel();
        QualitySettings::SetQualityLevel(5);  // shows that the step applies again
        const size_t clicks = Clicks();
        if (c.increase) settings->IncreaseQuality();
        else settings->DecreaseQuality();
        EXPECT_EQ(settings->qualityLevel, c.to);
        EXPECT_EQ(QualityShown(), c.to);
        EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kQualityLevel), c.to);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.to - 1);
        EXPECT_EQ(Clicks(), clicks + 1);
    }
}

TEST_F(SettingsTest, StepAfterAQualityButtonStartsFromTheChosenQuality) {
    PlayerPrefs::SetInt(PreferenceKeys::kQualityLevel, 1);
    OpenPanel();
    // The panel opened at level 1. A step counted from there would stay at 1, while one counted
    // from high gives 3 - 1 = 2.
    settings->SetHighQuality();
    settings->DecreaseQuality();
    EXPECT_EQ(QualityShown(), 2) << "one below high, not one below the quality the panel opened with";
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    // The level is 2 before this button, so a step that missed the change to low would end at 3
    // instead of 2.
    settings->SetLowQuality();
    settings->IncreaseQuality();
    EXPECT_EQ(QualityShown(), 2);
}

TEST_F(SettingsTest, ChoosingAnInputShowsItsHighlightStoresItAndClicks) {
    OpenPanel();
    // Buttons come last, so mode 0 is reached from mode 2 and the case cannot pass just because
    // nothing changed.
    const struct {
        const char* name;
        std::function<void(Settings&)> choose;
        int mode;
    } cases[] = {{"tilt", [](Settings& s) { s.SetTiltControl(); }, 1},
                 {"steering wheel", [](Settings& s) { s.SetSteeringnsControl(); }, 2},
                 {"buttons", [](Settings& s) { s.SetButtonsControl(); }, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t clicks = Clicks();
        c.choose(*settings);
        EXPECT_EQ(ControlsShown(), c.mode);
        EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kControls, -1), c.mode);
        EXPECT_EQ(VehicleMode(), c.mode);
        EXPECT_EQ(Clicks(), clicks + 1);
    }
}

TEST_F(SettingsTest, ChoosingTiltOnADesktopSaysHowItSteersTheFirstTimeOnly) {
    ASSERT_FALSE(engine::Input::hasAccelerometer());
    OpenPanel();
    // Drops what opening the panel may have shown, so the text read next comes from choosing tilt.
    engine::ShownToast::Clear();
    settings->SetTiltControl();
    EXPECT_EQ(engine::ShownToast::Current(), Settings::kDesktopTiltHint);
    engine::ShownToast::Clear();
    settings->SetButtonsControl();
    settings->SetTiltControl();
    EXPECT_EQ(engine::ShownToast::Current(), "") << "said once is enough";
}

TEST_F(SettingsTest, VolumeSliderAtZeroSilencesEverythingAndTheNextMenuStartKeepsIt) {
    PlayerPrefs::SetFloat(PreferenceKeys::kSound, 1.0f);
    OpenPanel();
    settings->soundSlider->SetValue(0.0f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
    // With a default of -1, a volume that was not stored cannot pass for a stored 0.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(PreferenceKeys::kSound, -1), 0.0f);
    SoundManager::PlayButtonClick();
    EXPECT_FLOAT_EQ(engine::AudioLog::Current().Last("click")->volume, 0.0f);

    // Turned up again so that only the menu's start, reading the stored 0, can bring the volume
    // back down.
    engine::AudioListener::SetVolume(1.0f);
    Make("MainMenu")->AddComponent<MainMenu>();
    Frames(1);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
}

TEST_F(SettingsTest, BackHidesThePanel) {
    OpenPanel();
    settings->Back();
    EXPECT_FALSE(settings->settingsPanel->activeSelf());
}

}  // namespace
}  // namespace game

#include "content/menu_panels_builder.h"
#include "content/settings_panel_builder.h"
#include "core/storage/player_prefs.h"
#include "core/storage/settings.h"
#include "core/ui/text_size.h"
#include "progress/preference_keys.h"
#include "tests/content/game_scenes_fixture.h"

namespace game::testing {
namespace {

using M = MenuPanelsBuilder;
using S = SettingsPanelBuilder;

class TextSizeThreads : public GameScenesTest {
protected:
    void TearDown() override {
        GameScenesTest::TearDown();
        engine::TextSize::SetPercent(engine::TextSize::kSmallest);
    }
    void OpenSettings() {
        Launch("MainMenu");
        if (Shown(M::kAcceptPolicyButton)) {
            ASSERT_TRUE(Press(M::kAcceptPolicyButton));
            ASSERT_TRUE(Press(M::kRemindersNoButton));
        }
        ASSERT_TRUE(Press(M::kSettingsButton));
        Frames(30);
    }
};

// The operator's size reaches a player who never chose one; a player's choice in Settings is
// shown as chosen, applies at once and outlasts the operator's default on the next start.
TEST_F(TextSizeThreads, TheOperatorsSizeUntilThePlayerPicksOneInSettingsWhichIsKept) {
    settings.Set("interface.textSizePercent", 125);
    OpenSettings();
    EXPECT_EQ(engine::TextSize::Percent(), 125);
    EXPECT_TRUE(Shown(std::string(S::kTextSize125Button) + "/Selected")) << "the operator's size shows as chosen";
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PreferenceKeys::kTextSize)) << "nothing chosen yet";

    ASSERT_TRUE(Press(S::kTextSize150Button));
    EXPECT_EQ(engine::TextSize::Percent(), 150);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PreferenceKeys::kTextSize, 0), 150);

    engine::TextSize::SetPercent(100);
    OpenSettings();
    EXPECT_EQ(engine::TextSize::Percent(), 150) << "the player's choice over the operator's";

    // A value between the steps takes the one below.
    settings.Set("interface.textSizePercent", 140);
    engine::PlayerPrefs::DeleteKey(PreferenceKeys::kTextSize);
    OpenSettings();
    EXPECT_EQ(engine::TextSize::Percent(), 125);
}

}  // namespace
}  // namespace game::testing

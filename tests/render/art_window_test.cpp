#include "content/garage_builder.h"
#include "content/main_menu_builder.h"
#include "content/menu_panels_builder.h"
#include "core/camera.h"
#include "core/game_object.h"
#include "core/player_prefs.h"
#include "core/scene_manager.h"
#include "core/ui_queries.h"
#include "progress/preference_keys.h"
#include "tests/render/game_window_fixture.h"
#include "tests/render/xvfb_fixture.h"

#include <cstdlib>

namespace render::test {
namespace {

// What the models, the light and the quality levels put on screen.
class ArtWindowTest : public GameWindowTest {
protected:
    bool Press(const char* button) {
        const bool pressed = engine::UiQueries::PressButton(button);
        RunFrames(3);
        return pressed;
    }
    void OpenGarage() {
        engine::PlayerPrefs::SetInt(game::PreferenceKeys::kPrivacyPolicy, 1);
        engine::SceneManager::LoadScene(game::MainMenuBuilder::kSceneName);
        ASSERT_TRUE(RunUntil([] { return engine::UiQueries::FindButton(game::MenuPanelsBuilder::kPlayButton) != nullptr; }, 600));
        RunFrames(5);
        ASSERT_TRUE(Press(game::MenuPanelsBuilder::kPlayButton));
        ASSERT_TRUE(Press(game::MenuPanelsBuilder::kMissionModeButton));
        RunFrames(30);
    }
};

TEST_F(ArtWindowTest, TheGarageShowsAnotherModelForTheNextVehicle) {
    OpenGarage();
    const ScreenBox stage{width() / 4, height() / 4, width() * 3 / 4, height() * 3 / 4};
    const PixelImage first = Picture();
    ASSERT_TRUE(Press(game::GarageBuilder::kNextButton));
    RunFrames(30);
    const PixelImage second = Picture();
    int changed = 0;
    for (int y = stage.y0; y < stage.y1; ++y)
        for (int x = stage.x0; x < stage.x1; ++x) {
            const uint8_t *a = first.At(x, y), *b = second.At(x, y);
            if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 80) ++changed;
        }
    const int area = (stage.x1 - stage.x0) * (stage.y1 - stage.y0);
    EXPECT_GT(changed, area / 10) << "the city bus and the minibus look alike in the garage";
}

}  // namespace
}  // namespace render::test

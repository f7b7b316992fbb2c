/*
 * Checks two screen effects, falling confetti and a star that pops in, both of which start over
 * whenever their screen is shown. Each test builds a hidden screen, adds its effect, shows the
 * screen and follows the effect frame by frame, then hides and shows it again to see the restart.
 */
#include "core/ui/canvas.h"
#include "core/ui/rect_transform.h"
#include "core/flow/time.h"
#include "frontend/confetti.h"
#include "frontend/pop_in.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace game {
namespace {

class CelebrationTest : public engine::testing::EngineTest {
protected:
    // Returned inactive, so a test can add components and set their fields before the effect
    // starts with SetActive(true).
    engine::GameObject* Screen() {
        engine::GameObject* canvas = Make("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::RectTransform::Ensure(canvas);
        engine::GameObject* screen = Make("Screen", canvas->transform());
        engine::RectTransform::Ensure(screen)->Stretch();
        screen->SetActive(false);
        return screen;
    }
};

// The rain falls while the screen is new, thins out and stops, and starts again when the
// screen opens again; the game standing still does not stop it.
TEST_F(CelebrationTest, ConfettiFallsForAWhileThenStopsAndFallsAgainOnTheNextOpening) {
    engine::GameObject* screen = Screen();
    auto* confetti = screen->AddComponent<Confetti>();
    engine::Time::SetTimeScale(0);
    screen->SetActive(true);
    Frames(1);
    EXPECT_EQ(confetti->falling(), confetti->count);
    // Sixty frames make one second, so this runs to about the end of the time in which landed
    // pieces are sent up again.
    Frames(60 * static_cast<int>(confetti->seconds));
    EXPECT_GT(confetti->falling(), confetti->count / 2) << "pieces that landed start again at the top";
    Frames(60 * 8);  // long enough for the slowest piece to cross the screen twice
    EXPECT_EQ(confetti->falling(), 0);
    screen->SetActive(false);
    screen->SetActive(true);
    Frames(1);
    EXPECT_EQ(confetti->falling(), confetti->count);
    // The time scale is static, so it is put back for later tests.
    engine::Time::SetTimeScale(1);
}

TEST_F(CelebrationTest, APoppingStarGrowsPastItsSizeAndSettlesOnItEachTimeItShows) {
    engine::GameObject* screen = Screen();
    engine::GameObject* star = Make("Star", screen->transform());
    engine::RectTransform::Ensure(star)->sizeDelta = {60, 60};
    auto* pop = star->AddComponent<PopIn>();
    pop->delay = 0.2f;
    screen->SetActive(true);
    Frames(1);
    auto side = [&] { return star->GetComponent<engine::RectTransform>()->sizeDelta.x; };
    EXPECT_EQ(side(), 0) << "nothing before its delay";
    float largest = 0;
    // One second covers the 0.2 s delay, about 12 frames, and the whole pop. The peak must lie
    // between 5% and 20% above the final 60.
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        largest = std::max(largest, side());
    }
    EXPECT_GT(largest, 63.0f) << "it overshoots";
    EXPECT_LT(largest, 72.0f);
    EXPECT_FLOAT_EQ(side(), 60);
    screen->SetActive(false);
    screen->SetActive(true);
    Frames(1);
    EXPECT_EQ(side(), 0) << "it pops again";
}

}  // namespace
}  // namespace game

/*
 * Checks the star rating panel and the picture that shows an average rating. The panel is built
 * hidden on the first Open and shown again on later ones, so the reset of the stars and buttons is
 * seen to come from showing it; frames then carry the clock past the delay between confirming and
 * closing. The picture tests switch a holder object on and off, because each showing draws a new
 * fill, and the last one ties those fills to the engine's seed.
 */
#include "frontend/rate_us_pannel_handler.h"

#include "core/system/application.h"
#include "frontend/rating_png_setter.h"
#include "tests/support/content_server_at.h"
#include "tests/support/engine_fixture.h"

#include <set>
#include <vector>
#include <string>

namespace game {
namespace {

using engine::GameObject;

class RateUsPannelHandlerTest : public engine::testing::EngineTest {
protected:
    // The rating panel, hidden until a control opens it.
    RateUsPannelHandler* MakePanel() {
        panel = Make("RateUsPanel");
        // Hidden before the component is added, so that its work on being shown waits for Open,
        // when the stars, buttons and thanks window are all assigned.
        panel->SetActive(false);
        auto* made = panel->AddComponent<RateUsPannelHandler>();
        for (int i = 0; i < 5; ++i) made->stars.push_back(Make(("Star" + std::to_string(i)).c_str(), panel->transform()));
        made->rateUsButton = Make("RateUs", panel->transform());
        made->notNowButton = Make("NotNow", panel->transform());
        made->thanksToRateUsWindow = Make("Thanks", panel->transform());
        made->thanksToRateUsWindow->SetActive(false);
        return made;
    }
    RateUsPannelHandler* Open() {
        // Built once per test. Later calls show the same handler again, with whatever state the
        // last showing left in it.
        if (!handler) handler = MakePanel();
        panel->SetActive(true);
        return handler;
    }
    int StarsLit() const {
        int lit = 0;
        for (const auto& star : handler->stars) lit += star->activeSelf() ? 1 : 0;
        return lit;
    }
    bool ButtonsShown() const { return handler->rateUsButton->activeSelf() && handler->notNowButton->activeSelf(); }
    // Not simply the opposite of ButtonsShown: with one button shown and the other hidden, both
    // helpers return false, so a half-switched pair fails either check.
    bool ButtonsHidden() const { return !handler->rateUsButton->activeSelf() && !handler->notNowButton->activeSelf(); }

    GameObject* panel = nullptr;
    RateUsPannelHandler* handler = nullptr;
};

TEST_F(RateUsPannelHandlerTest, OpeningClearsTheChoiceAndHidesTheButtonsUntilAStarIsChosen) {
    Open();
    EXPECT_EQ(StarsLit(), 0);
    EXPECT_TRUE(ButtonsHidden());
    // Five first and then two, so the second choice has to put three stars out again and not just
    // light its own.
    handler->StarClicked(5);
    handler->StarClicked(2);
    EXPECT_EQ(StarsLit(), 2);
    EXPECT_TRUE(handler->stars[0]->activeSelf() && handler->stars[1]->activeSelf());
    EXPECT_EQ(handler->givenStars, 2);
    EXPECT_TRUE(ButtonsShown());
    handler->NotNowButtonClicked();
    EXPECT_FALSE(panel->activeSelf());
    // The handler still holds a choice of 2 from before it was closed, so the zeros below come
    // from the reset on showing.
    Open();
    EXPECT_EQ(StarsLit(), 0);
    EXPECT_EQ(handler->givenStars, 0);
    EXPECT_TRUE(ButtonsHidden());
}

TEST_F(RateUsPannelHandlerTest, HighRatingsOpenTheGamesPageTwoSecondsAfterConfirming) {
    const engine::testing::ContentServerAt server("http://127.0.0.1:48123");  // where the page is by default
    for (int stars = 1; stars <= 5; ++stars) {
        SCOPED_TRACE(stars);
        // Ratings of 4 and 5 open the page; 1 to 3 get the same thanks window and the same delay
        // but open nothing.
        const bool toStore = stars >= 4;
        Open();
        handler->StarClicked(stars);
        const size_t opened = engine::Application::openedUrls().size();
        handler->RateUsButtonClicked();
        EXPECT_TRUE(handler->thanksToRateUsWindow->activeSelf());
        Frames(115);  // 1.92 s
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_EQ(engine::Application::openedUrls().size(), opened);
        // 121 frames in all, about 2.02 s at 60 frames a second, just past the two-second delay.
        Frames(6);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_FALSE(handler->thanksToRateUsWindow->activeSelf());
        ASSERT_EQ(engine::Application::openedUrls().size(), opened + (toStore ? 1 : 0));
        if (toStore) {
            EXPECT_EQ(engine::Application::openedUrls().back(), "http://127.0.0.1:48123/rate.html");
        }
    }
}

TEST_F(RateUsPannelHandlerTest, ConfirmingTwiceOpensTheStorePageOnce) {
    const engine::testing::ContentServerAt server("http://127.0.0.1:48123");
    Open();
    handler->StarClicked(5);
    const size_t opened = engine::Application::openedUrls().size();
    handler->RateUsButtonClicked();
    // Half a second, so the second press falls inside the first one's delay. The 300 frames after
    // it are 5 s, long enough for a second delay to run out and show up as another opened page.
    Frames(30);
    handler->RateUsButtonClicked();
    Frames(300);
    EXPECT_EQ(engine::Application::openedUrls().size(), opened + 1);
}

TEST_F(RateUsPannelHandlerTest, RatingPictureIsFilledBetweenEightyThreeAndAHundredPercentEachShowing) {
    GameObject* holder = Make("Rating");
    holder->SetActive(false);
    auto* setter = holder->AddComponent<RatingPngSetter>();
    setter->ratingImage = Make("Stars", holder->transform())->AddComponent<engine::Image>();
    setter->ratingText = Make("Figure", holder->transform())->AddComponent<engine::Text>();
    std::set<float> seen;
    for (int i = 0; i < 200; ++i) {
        holder->SetActive(true);
        const float fill = setter->ratingImage->fillAmount();
        ASSERT_GE(fill, 0.83f);
        ASSERT_LE(fill, 1.0f);
        // The figure reads as the stars do: 4.2 to 5.0 out of five.
        ASSERT_NEAR(std::stof(setter->ratingText->text), fill * 5, 0.051f) << setter->ratingText->text;
        // One digit, a point and one decimal make three characters. Rounding to one decimal moves
        // the figure by at most 0.05, hence the tolerance of 0.051: a fill of 0.87 is 4.35 stars,
        // and both 4.3 and 4.4 would pass.
        ASSERT_EQ(setter->ratingText->text.size(), 3u) << setter->ratingText->text;
        seen.insert(fill);
        holder->SetActive(false);
    }
    // More than 150 different values in 200 showings rules out a fixed or short list, and the two
    // checks below make sure that the draws reach near both ends of the range.
    EXPECT_GT(seen.size(), 150u) << "a fresh value each showing";
    EXPECT_LT(*seen.begin(), 0.86f);
    EXPECT_GT(*seen.rbegin(), 0.97f);
}

TEST_F(RateUsPannelHandlerTest, RatingPicturesFollowTheEngineSeed) {
    // Returns five fills drawn in an engine of its own. That engine ends with the call, so the
    // next call starts again from its seed and not from where the last one stopped.
    auto showings = [](uint32_t seed) {
        engine::EngineOptions options;
        options.seed = seed;
        engine::Engine seeded(options);
        GameObject* holder = GameObject::Create("Rating");
        holder->SetActive(false);
        auto* setter = holder->AddComponent<RatingPngSetter>();
        setter->ratingImage = GameObject::Create("Stars", holder->transform())->AddComponent<engine::Image>();
        std::vector<float> fills;
        for (int i = 0; i < 5; ++i) {
            holder->SetActive(true);
            fills.push_back(setter->ratingImage->fillAmount());
            holder->SetActive(false);
        }
        return fills;
    };
    // The same seed must give the same five fills, which would fail if the draw used the clock or
    // state left over from another engine.
    EXPECT_EQ(showings(77), showings(77));
    EXPECT_NE(showings(77), showings(78));
}

}  // namespace
}  // namespace game

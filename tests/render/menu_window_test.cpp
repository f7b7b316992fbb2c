/*
 * Plays through the start scene, the main menu's questions, the rating prompt and the parking
 * level in a real window, and judges them by the pixels drawn. A test waits until an object is
 * shown, lets a couple of frames run so that the picture has caught up, looks up the object's box
 * on screen and measures how much of that box has the expected paint. Clicks go in as mouse input
 * at a box's centre, while steps that are merely on the way press buttons by name. Boxes are
 * looked up again after a scene or panel changes, since they belong to the layout of that moment.
 */
#include "content/game_scenes.h"
#include "content/main_menu_builder.h"
#include "content/menu_panels_builder.h"
#include "content/parking_scene_builder.h"
#include "content/rating_panel_builder.h"
#include "content/level_panels.h"
#include "content/start_scene_builder.h"
#include "content/ui_parts.h"
#include "core/system/application.h"
#include "core/physics/collision.h"
#include "core/scene/game_object.h"
#include "core/ui/image.h"
#include "core/storage/player_prefs.h"
#include "core/ui/rect_transform.h"
#include "core/scene/scene_manager.h"
#include "core/system/shown_toast.h"
#include "core/ui/ui_palette.h"
#include "core/ui/text.h"
#include "core/ui/ui_queries.h"
#include "frontend/rating_png_setter.h"
#include "gameplay/game_manager_parking_mode.h"
#include "gameplay/m_car_controller.h"
#include "progress/database_manager.h"
#include "progress/preference_keys.h"
#include "tests/render/game_window_fixture.h"
#include "tests/render/xvfb_fixture.h"

#include <string>

namespace render::test {
namespace {

using engine::Color;

// What a player sees of the menus and the parking level: buttons by their paint, hearts by
// their red.
class MenuWindowTest : public GameWindowTest {
protected:
    static bool Shown(const char* objectName) {
        engine::GameObject* object = engine::GameObject::Find(objectName);
        return object && object->activeInHierarchy();
    }
    // A missing object is reported here, and the empty box returned lets the test carry on to its
    // next check without a null pointer. Painted gives 0 for such a box, so a check for a minimum
    // of paint fails as well.
    ScreenBox BoxOfObject(const char* objectName) const {
        engine::GameObject* object = engine::GameObject::Find(objectName);
        EXPECT_TRUE(object) << objectName;
        return object ? BoxOf(*object->GetComponent<engine::RectTransform>()) : ScreenBox{0, 0, 0, 0};
    }
    // The share of a box painted in `colour`.
    static float Painted(const PixelImage& picture, ScreenBox box, Color colour) {
        // Boxes are half-open, x1 and y1 lying just outside. A box from 10 to 60 across and 20 to
        // 40 down has 50 * 20 = 1000 pixels, and 450 of them near the colour give 0.45.
        const int area = (box.x1 - box.x0) * (box.y1 - box.y0);
        // Empty boxes, and boxes whose right edge lies left of their left edge, count as
        // unpainted, which also avoids dividing by zero.
        if (area <= 0) return 0;
        return static_cast<float>(Count(picture, box, [&](const Color& c) { return Near(c, colour, 0.1f); })) / area;
    }
    // Presses and releases on the same spot, the box's centre: 100 to 201 across gives x = 150.
    // Frames run after both halves so that the game sees the button down and then up; with no
    // frame between them the press could pass unnoticed.
    void Click(ScreenBox box) {
        const int x = (box.x0 + box.x1) / 2, y = (box.y0 + box.y1) / 2;
        Mouse(x, y, true);
        RunFrames(2);
        Mouse(x, y, false);
        RunFrames(1);
    }
};

TEST_F(MenuWindowTest, TheConsentQuestionShowsAndAClickOnYesOpensTheMainMenu) {
    engine::SceneManager::LoadScene(game::kStartSceneName);
    ASSERT_TRUE(RunUntil([] { return Shown(game::StartSceneBuilder::kConsentPanel); }, 60));
    RunFrames(2);
    const ScreenBox yes = BoxOfObject(game::StartSceneBuilder::kConsentYesButton);
    const ScreenBox no = BoxOfObject(game::StartSceneBuilder::kConsentNoButton);
    PixelImage picture = Picture();
    EXPECT_GT(Painted(picture, yes, game::UiParts::kButtonColour), 0.4f) << "the YES button is on screen";
    EXPECT_GT(Painted(picture, no, game::UiParts::kButtonColour), 0.4f) << "the NO button is on screen";

    Click(yes);
    // The scene's name alone is not enough, as the policy question has to be up before its button
    // can be measured and clicked. The larger limit leaves time for the change of scene.
    ASSERT_TRUE(RunUntil(
        [] {
            return engine::SceneManager::GetActiveScene()->name() == game::MainMenuBuilder::kSceneName &&
                   Shown(game::MenuPanelsBuilder::kAcceptPolicyButton);
        },
        600))
        << "the main menu with its policy question did not come up";
    EXPECT_FALSE(Shown(game::StartSceneBuilder::kConsentPanel));
    RunFrames(2);
    picture = Picture();
    const ScreenBox accept = BoxOfObject(game::MenuPanelsBuilder::kAcceptPolicyButton);
    EXPECT_GT(Painted(picture, accept, game::UiParts::kButtonColour), 0.4f) << "the policy's ACCEPT button is on screen";

    Click(accept);
    // The questions come one after another: ACCEPT has to go before the reminders question is
    // awaited, and that one has to go before PLAY is measured.
    ASSERT_TRUE(RunUntil([] { return !Shown(game::MenuPanelsBuilder::kAcceptPolicyButton); }, 30));
    ASSERT_TRUE(RunUntil([] { return Shown(game::MenuPanelsBuilder::kRemindersNoButton); }, 30));
    RunFrames(2);
    const ScreenBox notRemind = BoxOfObject(game::MenuPanelsBuilder::kRemindersNoButton);
    EXPECT_GT(Painted(Picture(), notRemind, game::UiParts::kButtonColour), 0.4f) << "the reminders question's NO is on screen";
    Click(notRemind);
    ASSERT_TRUE(RunUntil([] { return !Shown(game::MenuPanelsBuilder::kRemindersNoButton); }, 30));
    RunFrames(2);
    const ScreenBox play = BoxOfObject(game::MenuPanelsBuilder::kPlayButton);
    EXPECT_GT(Painted(Picture(), play, game::UiParts::kButtonColour), 0.4f) << "the main panel's PLAY is on screen";
}

// The rating prompt's stars are stars: outlines that fill with gold up to the one chosen.
// The main panel's badge shows a rating, gold stars filled part way and the figure beside.
TEST_F(MenuWindowTest, TheRatingPromptsStarsFillAsChosenAndTheBadgeShowsARating) {
    engine::SceneManager::LoadScene(game::kStartSceneName);
    // The press is itself the condition, tried again until it reports success, so no separate wait
    // for the button is needed. The mouse route through these questions is covered by the test
    // above.
    ASSERT_TRUE(RunUntil([] { return engine::UiQueries::PressButton(game::StartSceneBuilder::kConsentYesButton); }, 60));
    ASSERT_TRUE(RunUntil([] { return engine::UiQueries::PressButton(game::MenuPanelsBuilder::kAcceptPolicyButton); }, 600));
    ASSERT_TRUE(RunUntil([] { return engine::UiQueries::PressButton(game::MenuPanelsBuilder::kRemindersNoButton); }, 60));
    ASSERT_TRUE(RunUntil([] { return Shown(game::MenuPanelsBuilder::kRatingBadgeButton); }, 60));
    RunFrames(2);
    const PixelImage menu = Picture();
    engine::GameObject* badge = engine::GameObject::Find(game::MenuPanelsBuilder::kRatingBadgeButton);
    const ScreenBox litRow = BoxOf(*badge->transform()->Find("Stars")->gameObject()->GetComponent<engine::RectTransform>());
    const float fill = badge->transform()->Find("Stars")->gameObject()->GetComponent<engine::Image>()->fillAmount();
    // The column where the gold should end. A row from 100 to 200 filled to 0.9 splits at 190, so
    // gold is looked for in 100 to 188 and ruled out in 192 to 200. The two pixels left out on
    // either side keep the blended edge from counting. With a full row the right-hand box turns
    // inside out and Painted returns 0, which passes.
    const int split = litRow.x0 + static_cast<int>(static_cast<float>(litRow.x1 - litRow.x0) * fill);
    EXPECT_GT(Painted(menu, {litRow.x0, litRow.y0, split - 2, litRow.y1}, engine::UiPalette::kAccent), 0.15f) << "gold stars";
    EXPECT_LT(Painted(menu, {split + 2, litRow.y0, litRow.x1, litRow.y1}, engine::UiPalette::kAccent), 0.01f) << "only as far as the rating";
    EXPECT_GT(Painted(menu, litRow, engine::UiPalette::kUnlit) + Painted(menu, litRow, engine::UiPalette::kAccent), 0.18f)
        << "star shapes, not a bar";
    EXPECT_LT(Painted(menu, litRow, engine::UiPalette::kAccent), 0.6f) << "star shapes, not a bar";
    // The figure is compared with the fill of the star row itself, so the test holds for whatever
    // rating is set and fails when the two disagree.
    EXPECT_EQ(badge->transform()->Find("Rating")->gameObject()->GetComponent<engine::Text>()->text,
              game::RatingPngSetter::RatingOf(fill));

    ASSERT_TRUE(engine::UiQueries::PressButton(game::MenuPanelsBuilder::kRatingBadgeButton));
    RunFrames(2);
    const ScreenBox fifth = BoxOfObject(game::RatingPanelBuilder::StarButton(5).c_str());
    EXPECT_GT(Painted(Picture(), fifth, engine::UiPalette::kUnlit), 0.05f) << "an outline before a choice";
    Click(BoxOfObject(game::RatingPanelBuilder::StarButton(4).c_str()));
    RunFrames(2);
    const PixelImage chosen = Picture();  // kept with ST_RENDER_TEST_PICTURES: the rating prompt
    // With star 4 chosen, 1 to 4 must be gold and 5 must not. The range of 0.25 to 0.7 has a
    // reason at both ends: too little gold means an unlit star, too much means a filled square.
    for (int star = 1; star <= 5; ++star) {
        const ScreenBox box = BoxOfObject(game::RatingPanelBuilder::StarButton(star).c_str());
        const float gold = Painted(chosen, box, engine::UiPalette::kAccent);
        if (star <= 4) {
            EXPECT_GT(gold, 0.25f) << "star " << star << " lit";
            EXPECT_LT(gold, 0.7f) << "star " << star << " is a star's shape, not a square";
        } else {
            EXPECT_LT(gold, 0.01f) << "star 5 not lit";
        }
    }
}

TEST_F(MenuWindowTest, ALinkNoBrowserOpensShowsItsAddressClearOfTheButtons) {
    engine::SceneManager::LoadScene(game::kStartSceneName);
    ASSERT_TRUE(RunUntil([] { return engine::UiQueries::PressButton(game::StartSceneBuilder::kConsentYesButton); }, 60));
    ASSERT_TRUE(RunUntil([] { return Shown(game::MenuPanelsBuilder::kReadPolicyButton); }, 600));
    game::DatabaseManager* database = game::DatabaseManager::Live("the test");
    ASSERT_NE(database, nullptr);
    database->privacyPolicyURL = "https://shuttletrails.example/privacy-policy";
    RunFrames(2);
    // Where the message goes: across the middle half, at the height where it covers no button.
    const ScreenBox strip{width() / 4, 0, width() * 3 / 4, height()};
    const PixelImage before = Picture();

    // Emptied first, so that a message found after the click comes from that click. The opener is
    // then set to a program name that should not exist, which makes opening the link fail.
    engine::ShownToast::Clear();
    engine::Application::SetOpenerProgram("shuttle-trails-test-missing-opener");
    Click(BoxOfObject(game::MenuPanelsBuilder::kReadPolicyButton));
    ASSERT_NE(engine::ShownToast::Current().find("://"), std::string::npos) << engine::ShownToast::Current();
    RunFrames(1);
    const PixelImage picture = Picture();
    int changed = 0;
    // Counts the pixels that differ from the earlier picture by more than 15 in red, green or
    // blue. The break keeps a pixel that differs in several channels from being counted more than
    // once.
    for (int y = strip.y0; y < strip.y1; ++y)
        for (int x = strip.x0; x < strip.x1; ++x)
            for (int channel = 0; channel < 3; ++channel)
                if (std::abs(picture.At(x, y)[channel] - before.At(x, y)[channel]) > 15) {
                    ++changed;
                    break;
                }
    // A hundredth of the strip is enough to prove a message: for a strip of 640 by 720, that is
    // 460800 pixels and a threshold of 4608.
    const int area = (strip.x1 - strip.x0) * (strip.y1 - strip.y0);
    EXPECT_GT(changed, area / 100) << "the message is on screen";
    for (const char* button : {game::MenuPanelsBuilder::kReadPolicyButton, game::MenuPanelsBuilder::kAcceptPolicyButton,
                               game::MenuPanelsBuilder::kDeclinePolicyButton})
        EXPECT_GT(Painted(picture, BoxOfObject(button), game::UiParts::kButtonColour), 0.4f) << button << " is not covered";
    // The message is held outside the test object, so it is cleared here to keep it from reaching
    // the next test.
    engine::ShownToast::Clear();
}

TEST_F(MenuWindowTest, TheParkingLevelShowsThreeHeartsAndABarrierHitTakesTheThird) {
    // Level and vehicle are stored before the scene loads, so earlier tests' choices do not decide
    // what is played.
    engine::PlayerPrefs::SetInt(game::PreferenceKeys::kCurrentParkingLevel, 0);
    engine::PlayerPrefs::SetInt(game::PreferenceKeys::kCurrentVehicle, 0);
    engine::SceneManager::LoadScene(game::ParkingSceneBuilder::kSceneName);
    ASSERT_TRUE(RunUntil([] { return engine::UiQueries::PressButton(game::LevelPanels::kStartButton); }, 2000));
    ASSERT_TRUE(RunUntil([] { return Shown("Heart1"); }, 30));
    RunFrames(2);
    auto heart = [&](int number) {
        return BoxOfObject((std::string(game::ParkingSceneBuilder::kHeartPrefix) + std::to_string(number)).c_str());
    };
    // A heart glyph fills about two thirds of its square.
    const Color red = engine::UiPalette::kDanger;
    PixelImage picture = Picture();
    for (int number = 1; number <= 3; ++number)
        EXPECT_GT(Painted(picture, heart(number), red), 0.45f) << "heart " << number;

    const ScreenBox third = heart(3);  // looked up while it shows
    engine::GameObject* barrier = engine::GameObject::FindWithTag("Barrier");
    ASSERT_TRUE(barrier && game::M_CarController::instance);
    // The handler is called directly with a hand-made collision, so the test need not steer the
    // bus into a barrier. Just the object hit and its transform are filled in.
    engine::Collision hit;  // as the physics reports the bus running into it
    hit.gameObject = barrier;
    hit.transform = barrier->transform();
    game::M_CarController::instance->OnCollisionEnter(hit);
    RunFrames(2);
    picture = Picture();
    // The first two hearts must stay as red as before: one hit costs exactly one heart.
    EXPECT_GT(Painted(picture, heart(1), red), 0.45f);
    EXPECT_GT(Painted(picture, heart(2), red), 0.45f);
    EXPECT_LT(Painted(picture, third, red), 0.05f) << "the third heart is gone";
}

}  // namespace
}  // namespace render::test

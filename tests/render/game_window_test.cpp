/*
 * Plays mission level 0, and the start scene's loading bar, in a real window and judges them by
 * what is drawn and by the state of the scene's objects. A mission test opens the level, presses
 * START, waits for the driving view or the guidance line, then runs a set number of frames before
 * it looks. World points and interface elements are turned into screen boxes, and pixels of an
 * expected colour are counted inside them, so lighting and fog may shift the shades a little. The
 * level helpers read GameManager's shared instance, so they have meaning only after
 * OpenMissionLevel has succeeded.
 */
#include "content/game_scenes.h"
#include "content/gameplay_scene_builder.h"
#include "content/level_panels.h"
#include "content/start_scene_builder.h"
#include "core/graphics/camera.h"
#include "core/scene/find_objects.h"
#include "core/scene/game_object.h"
#include "core/ui/image.h"
#include "core/graphics/line_renderer.h"
#include "core/math/motion_smoothing.h"
#include "core/ui/rect_transform.h"
#include "core/physics/rigidbody.h"
#include "core/scene/scene_manager.h"
#include "core/ui/ui_queries.h"
#include "frontend/loading_progress.h"
#include "gameplay/game_manager.h"
#include "gameplay/level_info.h"
#include "platform/vehicle/hold_button.h"
#include "render/ui_painter.h"
#include "tests/render/game_window_fixture.h"
#include "tests/render/xvfb_fixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace render::test {
namespace {

using engine::Color;
using engine::Vector3;
using game::GameManager;
using game::GameplaySceneBuilder;

// The looks of the level's materials as they come out on screen: lit, fogged and blended.
bool BusPaint(const Color& c) { return c.r > 0.6f && c.g > 0.4f && c.r > c.g + 0.1f && c.b < 0.25f; }
// The margins compare channels with one another, so a neutral grey fails at any brightness. For
// example (0.2, 0.5, 0.3) passes, as 0.5 exceeds both 0.4 and 0.45, while (0.5, 0.5, 0.5) does
// not.
bool ZoneGreen(const Color& c) { return c.g > c.r + 0.2f && c.g > c.b + 0.15f && c.r < 0.35f; }
bool GuidanceBlue(const Color& c) { return c.b > c.r + 0.35f && c.b > c.g; }
bool BeaconLight(const Color& c) { return c.r > 0.6f && c.g > c.b + 0.1f && c.r > c.b + 0.1f; }

class MissionWindowTest : public GameWindowTest {
protected:
    static GameManager& Level() { return *GameManager::instance; }
    static bool Shown(const char* name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        return object && object->activeInHierarchy();
    }
    static engine::Transform& Bus() { return *Level().vehicleObj->transform(); }
    static bool Started() { return !Level().objectivePanel->activeInHierarchy() && Level().gameplayPanel->activeInHierarchy(); }
    // Empty while no line renderer is found. Callers that need a stretch to measure wait for two
    // points, the least that make a segment. The last point is taken as the zone's end.
    static std::vector<Vector3> GuidanceLine() {
        auto* line = Level().navMeshPathDraw->GetComponentInChildren<engine::LineRenderer>();
        return line ? line->WorldPositions() : std::vector<Vector3>{};
    }
    static engine::GameObject* Named(const std::string& name) {
        engine::GameObject* found = nullptr;
        engine::Engine::Current().ForEachObject(
            [&](engine::GameObject* object) {
                // Once `found` is set the callback returns false, which asks the search to stop at
                // the first match; null is left when no object bears the name.
                if (object->name() == name) found = object;
                return !found;
            },
            false);
        return found;
    }
    // Pixels of the pick-up zone's colour around where its middle shows in the driving view,
    // within a box a tenth of the picture's height across; none when it is out of the picture.
    int ZonePixelsInTheDrivingView() {
        const PixelImage picture = Picture();
        const auto zone = PointOf(*engine::Camera::main(), Level().levelInfo->pickUpPoint->transform()->position());
        if (!zone || zone->first < 0 || zone->first >= width() || zone->second < 0 || zone->second >= height()) return 0;
        const ScreenBox all{0, 0, width(), height()};
        // At the default height of 360 the reach is 18, which makes a box 37 pixels across.
        return Count(picture, all.Around(zone->first, zone->second, height() / 20), ZoneGreen);
    }
    // Moves the bus onto the guidance line `metres` short of its end, turned `degrees` to
    // the right of the way to the zone.
    static void PlaceBusShortOfTheZone(float metres, float degrees) {
        std::vector<Vector3> line = GuidanceLine();
        ASSERT_GE(line.size(), 2u);
        // Walks back from the zone's end, using up whole segments until the rest of the distance
        // falls inside one. With 22 m to go, a last segment of 10 m leaves 12, and on a 30 m
        // segment before it the bus lands 12 / 30 = 0.4 of the way back from that segment's end.
        float left = metres;
        for (size_t i = line.size() - 1; i > 0; --i) {
            const Vector3 from = line[i - 1], to = line[i];
            const float length = Vector3::Distance(from, to);
            if (length < left) {
                left -= length;
                continue;
            }
            Vector3 ahead = to - from;
            // Dropping the height keeps the bus level on a slope, so only its heading follows the
            // line.
            ahead.y = 0;
            // The product turns the bus to the line first and then by `degrees` about the world's
            // vertical. It is put down half a metre above the line and drops from there.
            Bus().SetPositionAndRotation(to - (to - from) * (left / length) + Vector3{0, 0.5f, 0},
                                         engine::Quaternion::AngleAxis(degrees, Vector3::up()) *
                                             engine::Quaternion::LookRotation(ahead.normalized()));
            // Without this the bus would carry the speed it had before the move into its new
            // place.
            if (auto* body = Bus().gameObject()->GetComponent<engine::Rigidbody>()) body->SetVelocity(Vector3::zero());
            return;
        }
        FAIL() << "the guidance line is shorter than " << metres << " m";
    }
};

TEST_F(MissionWindowTest, DrivingViewShowsTheBusThePickUpZoneAndTheGuidanceLine) {
    ASSERT_TRUE(OpenMissionLevel(0));
    ASSERT_TRUE(engine::UiQueries::PressButton(GameplaySceneBuilder::kStartButton));
    ASSERT_TRUE(RunUntil([] { return GuidanceLine().size() >= 2; }, 120)) << "no guidance line after START";
    PlaceBusShortOfTheZone(22, 30);  // the zone shows to the left of the bus, not behind it
    RunFrames(240);  // the bus settles on its wheels and the chase camera swings in behind
    const PixelImage picture = Picture();
    const engine::Camera& camera = *engine::Camera::main();

    // The bus's back, which the chase camera looks at over the roof.
    const auto bus = PointOf(camera, engine::MotionSmoothing::DisplayPose(Bus()).position - Bus().forward() * 4.5f +
                                         Vector3{0, 1.2f, 0});
    const Vector3 zoneAt = Level().levelInfo->pickUpPoint->transform()->position();
    const auto zone = PointOf(camera, zoneAt);
    // The mean of the two ends lies on the line only as far as the last 22 m run straight.
    const auto line = PointOf(camera, (Bus().position() + zoneAt) * 0.5f);  // half way along the guidance line
    ASSERT_TRUE(bus && zone && line);
    const ScreenBox all{0, 0, width(), height()};
    // A reach of r gives a box 2r + 1 pixels across. Here 61 x 61 makes 3,721 pixels, of which
    // about a ninth must be bus paint; the zone needs about a tenth of its 625 and the line about
    // a quarter of its 169.
    EXPECT_GT(Count(picture, all.Around(bus->first, bus->second, 30), BusPaint), 400);
    EXPECT_GT(Count(picture, all.Around(zone->first, zone->second, 12), ZoneGreen), 60);
    EXPECT_GT(Count(picture, all.Around(line->first, line->second, 6), GuidanceBlue), 40);
    // The zone's column of light rises over it against the sky.
    const auto column = PointOf(camera, zoneAt + Vector3{0, 8, 0});
    ASSERT_TRUE(column);
    EXPECT_GT(Count(picture, all.Around(column->first, column->second, 4), BeaconLight), 30);
    EXPECT_FALSE(Shown("Marker")) << "no edge marker while the goal is in view";
}

TEST_F(MissionWindowTest, WithTheZoneBehindTheBusAMarkerAtTheBottomEdgePointsBack) {
    ASSERT_TRUE(OpenMissionLevel(0));
    ASSERT_TRUE(engine::UiQueries::PressButton(GameplaySceneBuilder::kStartButton));
    ASSERT_TRUE(RunUntil([] { return GuidanceLine().size() >= 2; }, 120)) << "no guidance line after START";
    PlaceBusShortOfTheZone(30, 180);
    RunFrames(240);
    ASSERT_TRUE(Shown("Marker"));
    engine::GameObject* marker = engine::GameObject::Find("Marker");
    const ScreenBox box = BoxOf(*marker->GetComponent<engine::RectTransform>());
    // Screen rows count downwards and y0 is the box's upper edge, so this puts the whole marker
    // below the middle.
    EXPECT_GT(box.y0, height() / 2) << "in the lower half: the goal lies behind";
    const int area = (box.x1 - box.x0) * (box.y1 - box.y0);
    ASSERT_GT(area, 0);
    EXPECT_GT(Count(Picture(), box, [](const Color& c) { return c.r > 0.85f && c.g > 0.7f && c.b < 0.35f; }), area / 3)
        << "the yellow marker is painted there";
}

TEST_F(MissionWindowTest, FromTheStartOfLevelOneThePickUpZoneIsInViewBeforeDriving) {
    ASSERT_TRUE(OpenMissionLevel(0));
    ASSERT_TRUE(engine::UiQueries::PressButton(GameplaySceneBuilder::kStartButton));
    ASSERT_TRUE(RunUntil(Started, 10));
    RunFrames(30);
    // The threshold grows with the picture: 640 x 360 asks for more than 76 pixels, 1280 x 720 for
    // more than 307.
    EXPECT_GT(ZonePixelsInTheDrivingView(), width() * height() / 3000);
}

TEST_F(MissionWindowTest, TheViewButtonAndTheCKeySwitchBetweenTheChaseAndTheHighView) {
    ASSERT_TRUE(OpenMissionLevel(0));
    ASSERT_TRUE(engine::UiQueries::PressButton(GameplaySceneBuilder::kStartButton));
    ASSERT_TRUE(RunUntil(Started, 10));
    // Height above the bus rather than absolute height, so a slope under the bus does not pass for
    // a change of view.
    const auto cameraAbove = [] { return engine::Camera::main()->transform()->position().y - Bus().position().y; };
    RunFrames(10);
    const float chase = cameraAbove();
    engine::GameObject* view = Named(GameplaySceneBuilder::kViewButton);
    ASSERT_TRUE(view);
    const ScreenBox box = BoxOf(*view->GetComponent<engine::RectTransform>());
    // Pressed and released at the same point in the middle of the button, with frames between, so
    // that the interface can see it down before it sees it up.
    Mouse((box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2, true);
    RunFrames(2);
    Mouse((box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2, false);
    RunFrames(240);
    EXPECT_GT(cameraAbove(), chase + 10) << "the high view";
    const auto bus = PointOf(*engine::Camera::main(), Bus().position());
    ASSERT_TRUE(bus);
    EXPECT_GT(bus->first, width() / 3);
    EXPECT_LT(bus->first, width() * 2 / 3);
    EXPECT_GT(bus->second, height() / 3) << "the bus below, the road ahead above it";
    EXPECT_LT(bus->second, height());

    Key(SDL_SCANCODE_C, true);
    RunFrames(2);
    Key(SDL_SCANCODE_C, false);
    RunFrames(240);
    EXPECT_NEAR(cameraAbove(), chase, 0.5f) << "back to the chase view";
}

TEST_F(MissionWindowTest, ReturnStartsTheLevelAndTheUpArrowDrivesTheBus) {
    ASSERT_TRUE(OpenMissionLevel(0));
    Key(SDL_SCANCODE_RETURN, true);
    RunFrames(2);
    Key(SDL_SCANCODE_RETURN, false);
    ASSERT_TRUE(RunUntil(Started, 10)) << "Return did not press START";

    const Vector3 start = Bus().position();
    Key(SDL_SCANCODE_UP, true);
    RunFrames(120);
    Key(SDL_SCANCODE_UP, false);
    const float moved = Vector3::Distance(start, Bus().position());
    EXPECT_GT(moved, 3.0f);
    // Distance is blind to direction, so a bus rolling backwards would pass the check above; the
    // dot product is negative for that one.
    EXPECT_GT(Vector3::Dot(Bus().position() - start, Bus().forward()), 0) << "it went forward";
}

TEST_F(MissionWindowTest, HoldingTheOnScreenRaceButtonWithTheMouseDrivesTheBus) {
    ASSERT_TRUE(OpenMissionLevel(0));
    ASSERT_TRUE(engine::UiQueries::PressButton(GameplaySceneBuilder::kStartButton));
    ASSERT_TRUE(RunUntil(Started, 10));
    engine::GameObject* race = Named(GameplaySceneBuilder::kRaceButton);
    ASSERT_TRUE(race) << "no race button on screen";
    const ScreenBox box = BoxOf(*race->GetComponent<engine::RectTransform>());

    const Vector3 start = Bus().position();
    auto* pedal = race->GetComponent<platform::HoldButton>();
    ASSERT_TRUE(pedal);
    Mouse((box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2, true);
    RunFrames(120);
    // Read while the mouse is still down: after the release the pedal's state would say nothing
    // about the hold.
    EXPECT_TRUE(pedal->pressing);
    Mouse((box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2, false);
    RunFrames(1);
    EXPECT_FALSE(pedal->pressing) << "the pedal let go with the mouse button";
    EXPECT_GT(Vector3::Distance(start, Bus().position()), 3.0f);
}

// Paused, the scene stays in view round the card, only dimmed; the bus itself is hidden
// while paused and back on resume.
TEST_F(MissionWindowTest, PausedTheDimmedSceneShowsRoundTheCardAndResumeBringsTheBusBack) {
    ASSERT_TRUE(OpenMissionLevel(0));
    ASSERT_TRUE(engine::UiQueries::PressButton(GameplaySceneBuilder::kStartButton));
    ASSERT_TRUE(RunUntil(Started, 10));
    RunFrames(120);
    const PixelImage driving = Picture();
    ASSERT_TRUE(engine::UiQueries::PressButton(game::LevelPanels::kPauseButton));
    RunFrames(5);
    ASSERT_TRUE(Level().pausePanel->activeInHierarchy());
    EXPECT_FALSE(Level().vehicleObj->activeSelf()) << "the bus is hidden while paused";
    const PixelImage paused = Picture();

    engine::GameObject* card = Named("Card");
    ASSERT_TRUE(card);
    const ScreenBox cardBox = BoxOf(*card->GetComponent<engine::RectTransform>());
    ASSERT_LT(cardBox.x1 - cardBox.x0, width() / 2) << "a compact card, not a whole-screen panel";
    const int cardArea = (cardBox.x1 - cardBox.x0) * (cardBox.y1 - cardBox.y0);
    // The card's dark face and its orange buttons on their darker lips, with nothing of the
    // scene through them.
    auto cardFace = [](const Color& c) {
        // Scaling the orange's lower bounds by the lip's shade lets the button face and its darker
        // lip pass the same test.
        const float lip = render::UiPainter::kButtonLipShade;
        return (c.r < 0.15f && c.g < 0.15f && c.b < 0.2f) || (c.r > 0.85f * lip && c.g > 0.5f * lip && c.b < 0.2f && c.r > c.g);
    };
    EXPECT_GT(Count(paused, cardBox, cardFace), cardArea * 8 / 10) << "the card is solid";

    // Left and right of the card: the sky above, the road below, darker than while driving.
    const ScreenBox sides[] = {{0, 0, cardBox.x0, height()}, {cardBox.x1, 0, width(), height()}};
    auto sky = [](const Color& c) { return c.b > c.r + 0.1f && c.b > 0.25f; };
    // Near-grey of middling brightness: (0.3, 0.31, 0.35) passes, since its neighbouring channels
    // differ by 0.01 and 0.04, while the bluish (0.2, 0.3, 0.5) fails here and counts as sky.
    auto road = [](const Color& c) {
        return std::abs(c.r - c.g) < 0.06f && std::abs(c.g - c.b) < 0.08f && c.r > 0.08f && c.r < 0.6f;
    };
    // The mean over a box of the three channel bytes added up, from 0 to 765, so boxes of
    // different sizes can be compared. An empty box gives 0 instead of dividing by zero.
    auto brightness = [](const PixelImage& picture, ScreenBox box) {
        double sum = 0;
        int count = 0;
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x, ++count) {
                const uint8_t* pixel = picture.At(x, y);
                sum += pixel[0] + pixel[1] + pixel[2];
            }
        return count ? sum / count : 0.0;
    };
    for (const ScreenBox& side : sides) {
        const int area = (side.x1 - side.x0) * (side.y1 - side.y0);
        EXPECT_GT(Count(paused, side, sky), area / 20) << "the sky shows through";
        EXPECT_GT(Count(paused, side, road), area / 50) << "the road shows through";
        // A side that averages 400 while driving and 260 paused gives 0.65, inside the allowed
        // band of 0.45 to 0.9.
        const double ratio = brightness(paused, side) / brightness(driving, side);
        EXPECT_GT(ratio, 0.45) << "dimmed, not blacked out";
        EXPECT_LT(ratio, 0.9) << "but dimmed";
    }

    ASSERT_TRUE(engine::UiQueries::PressButton(game::LevelPanels::kResumeButton));
    RunFrames(5);
    EXPECT_FALSE(Level().pausePanel->activeInHierarchy());
    ASSERT_TRUE(Level().vehicleObj->activeSelf());
    const auto bus = PointOf(*engine::Camera::main(), engine::MotionSmoothing::DisplayPose(Bus()).position -
                                                          Bus().forward() * 4.5f + Vector3{0, 1.2f, 0});
    ASSERT_TRUE(bus);
    const ScreenBox all{0, 0, width(), height()};
    EXPECT_GT(Count(Picture(), all.Around(bus->first, bus->second, 30), BusPaint), 400) << "the bus is back in view";
}

TEST_F(GameWindowTest, StartSceneLoadingBarFillsAsTheMenuLoads) {
    engine::SceneManager::LoadScene(game::kStartSceneName);
    // The condition is also the action: it tries the consent button after each frame until a press
    // succeeds, and RunUntil stops there, so it is pressed once.
    ASSERT_TRUE(RunUntil([] { return engine::UiQueries::PressButton(game::StartSceneBuilder::kConsentYesButton); }, 60));
    game::LoadingProgress* progress = engine::FindObjectOfType<game::LoadingProgress>();
    ASSERT_TRUE(progress);
    engine::Image* bar = progress->bar.get();
    ASSERT_TRUE(bar);
    // The box is the bar's whole rectangle, filled or not; the shares below are measured against
    // it.
    const ScreenBox box = BoxOf(*bar->rectTransform());
    const Color paint = bar->color;
    auto filled = [&] { return Count(Picture(), box, [&](const Color& c) { return Near(c, paint, 0.1f); }); };

    RunFrames(20);  // a sixth of the two seconds the screen stays up
    const int early = filled();
    RunFrames(60);
    const int later = filled();
    const int whole = (box.x1 - box.x0) * (box.y1 - box.y0);
    // Twenty of 120 frames should fill a sixth, so a twelfth and a quarter bracket it.
    EXPECT_GT(early, whole / 12);
    EXPECT_LT(early, whole / 4);
    // After 80 frames two thirds should be filled, four times the early share; asking for three
    // times, and for less than nine tenths, leaves a margin either way.
    EXPECT_GT(later, early * 3);
    EXPECT_LT(later, whole * 9 / 10);
    // The bar fills from the left: its left end is painted before its right end.
    const int third = (box.x1 - box.x0) / 3;
    const auto painted = [&](const PixelImage& picture, int x0, int x1) {
        return Count(picture, {x0, box.y0, x1, box.y1}, [&](const Color& c) { return Near(c, paint, 0.1f); });
    };
    const PixelImage picture = Picture();
    EXPECT_GT(painted(picture, box.x0, box.x0 + third), 0);
    // The last sixth of the bar must still be bare, as the fill has reached about two thirds.
    EXPECT_EQ(painted(picture, box.x1 - third / 2, box.x1), 0);
}

}  // namespace
}  // namespace render::test

/*
 * Checks the marker that leads the player to a goal outside the camera's view. The fixture sets up
 * a camera, one goal and a marker with a caption; each test moves, shows or hides goals, runs a
 * frame so that the arrow updates, and reads back whether the marker is active, where it is
 * anchored and what it says.
 */
#include "gameplay/goal_arrow.h"

#include "core/graphics/camera.h"
#include "core/ui/rect_transform.h"
#include "core/ui/text.h"
#include "gameplay/goal_beacon.h"
#include "tests/support/engine_fixture.h"

#include <string>

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// A main camera at the origin looking along +z, a goal beacon and the edge marker.
class GoalArrowTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* eye = Make("Main Camera");
        // Nothing hands this camera to the arrow; the tag is what marks it as the main one.
        eye->tag = "MainCamera";
        eye->AddComponent<engine::Camera>();
        goal = Make("Goal");
        goal->AddComponent<GoalBeacon>();
        GameObject* holder = Make("GoalArrow");
        // The marker hangs under a stretched holder, so its anchors are fractions of the holder's
        // area: 0 is left or bottom, 1 is right or top.
        engine::RectTransform::Ensure(holder)->Stretch();
        GameObject* marker = Make("Marker", holder->transform());
        arrow = holder->AddComponent<GoalArrow>();
        arrow->marker = engine::RectTransform::Ensure(marker);
        arrow->caption = marker->AddComponent<engine::Text>();
    }
    bool MarkerShown() const { return arrow->marker->gameObject()->activeSelf(); }
    Vector2 MarkerAt() const { return arrow->marker->anchorMin; }

    GameObject* goal = nullptr;
    GoalArrow* arrow = nullptr;
};

TEST_F(GoalArrowTest, HidesWhileTheGoalIsInViewAndPointsAtTheEdgeOnTheGoalsSideOtherwise) {
    const struct {
        const char* where;
        Vector3 position;
        bool shown;
        Vector2 edge;  // which edge: -1 left/bottom, +1 right/top, 0 neither
        const char* arrowText;
    } cases[] = {
        {"ahead", {0, 0, 60}, false, {}, ""},
        {"ahead, far to the right", {300, 0, 20}, true, {1, 0}, ">>"},
        {"ahead, far to the left", {-300, 0, 20}, true, {-1, 0}, "<<"},
        {"straight behind, below the eye", {0, -2, -80}, true, {0, -1}, "v GOAL"},
        {"behind and to the right", {40, 0, -30}, true, {1, 0}, ">>"},
        {"behind and to the left", {-40, 0, -30}, true, {-1, 0}, "<<"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // The arrow aims at a point kAimHeight above the goal's own position. Taking that height
        // off first makes the table's positions the points aimed at, so {0, 0, 60} is straight
        // ahead of the eye.
        goal->transform()->SetPosition(c.position - Vector3{0, GoalArrow::kAimHeight, 0});
        Frames(1);
        ASSERT_EQ(MarkerShown(), c.shown);
        // Where a hidden marker sits and what it says do not matter, so the case ends here.
        if (!c.shown) continue;
        const Vector2 at = MarkerAt();
        // Inside the margins; at the foot above the speed read-out.
        if (c.edge.x != 0) {
            // The marker rests kEdgeMargin inside the edge, so the right side is expected at 1 -
            // kEdgeMargin. A zero in the table's edge means that axis is not checked.
            EXPECT_NEAR(at.x, c.edge.x < 0 ? GoalArrow::kEdgeMargin : 1 - GoalArrow::kEdgeMargin, 1e-3f);
        }
        if (c.edge.y != 0) {
            EXPECT_NEAR(at.y, c.edge.y < 0 ? GoalArrow::kBottomMargin : 1 - GoalArrow::kEdgeMargin, 1e-3f);
        }
        // Searched for as a part of the text, because the caption also carries a distance that
        // differs from case to case.
        EXPECT_NE(arrow->caption->text.find(c.arrowText), std::string::npos) << arrow->caption->text;
        EXPECT_NE(arrow->caption->text.find(" m"), std::string::npos) << "with the distance";
    }
}

TEST_F(GoalArrowTest, PointsAtTheNearestShownGoalAndHidesWhenNoneIsShown) {
    // The camera looks along +z, so this goal is behind it and needs the marker, while the one at
    // z = 20 does not. The marker's state therefore tells which of the two was chosen.
    goal->transform()->SetPosition({0, 0, -30});
    GameObject* hidden = Make("Hidden goal");
    hidden->AddComponent<GoalBeacon>();
    hidden->transform()->SetPosition({0, 0, 20});  // in view, and nearer, but not shown
    hidden->SetActive(false);
    Frames(1);
    EXPECT_TRUE(MarkerShown()) << "the shown goal behind still counts";
    hidden->SetActive(true);
    Frames(1);
    EXPECT_FALSE(MarkerShown()) << "the nearer goal is in view";
    hidden->SetActive(false);
    goal->SetActive(false);
    Frames(1);
    EXPECT_FALSE(MarkerShown());
}

}  // namespace
}  // namespace game

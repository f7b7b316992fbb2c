/*
 * Walks a passenger along a path and checks where it is, which way it faces and which events it
 * raises. The fixture's listeners record waypoints, completion and walking switch changes in
 * order, so a test can run many frames and compare the whole history afterwards. The tests cover
 * slow and very fast walks, pausing, stopping from inside an event, a frozen clock, points set in
 * code and a path that cannot be walked. Walks start at the origin, 2 m from the first point.
 */
#include "platform/paths/path_follower.h"

#include "core/system/logger.h"
#include "core/flow/time.h"
#include "platform/vehicle/move_animation_switch.h"
#include "platform/paths/waypoint_path.h"
#include "tests/support/engine_fixture.h"

#include <vector>

namespace platform {
namespace {

using engine::GameObject;
using engine::Vector3;

// A passenger on a child model with the walking switch, and a square walk given by child
// transforms of a path object: 2 m east, 2 m north, 2 m west.
class PathFollowerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* route = Make("route");
        // The points are in place before the path component is added to their parent.
        for (Vector3 point : kPoints) Make("point", route->transform())->transform()->SetPosition(point);
        path = route->AddComponent<WaypointPath>();

        GameObject* passenger = Make("passenger");
        follower = passenger->AddComponent<PathFollower>();
        follower->speed = 2;
        moveSwitch = Make("model", passenger->transform())->AddComponent<MoveAnimationSwitch>();
        moveSwitch->movingChanged.AddListener([this](bool moving) { switches.push_back(moving); });
        follower->onWaypointReached.AddListener([this](int index) { reached.push_back(index); });
        // Keeps the number of waypoints seen so far, so a completion raised before the last
        // waypoint would show as less than 3.
        follower->onPathCompleted.AddListener([this] { completedAfter = static_cast<int>(reached.size()); });
        follower->AssignPath(path);
    }

    Vector3 position() const { return follower->transform()->position(); }

    static constexpr Vector3 kPoints[] = {{2, 0, 0}, {2, 0, 2}, {0, 0, 2}};
    WaypointPath* path = nullptr;
    PathFollower* follower = nullptr;
    MoveAnimationSwitch* moveSwitch = nullptr;
    std::vector<int> reached;
    std::vector<bool> switches;
    int completedAfter = -1;  // waypoint events seen when the walk completed
};

TEST_F(PathFollowerTest, RaisesEachWaypointOnceInOrderAtAnySpeed) {
    struct Case {
        float speed;
        // At 2 m/s the first point is a second away, about 60 frames, so the window runs from 58
        // to 62. At 1000 m/s it falls in the very first frame, and so do the others.
        int framesNoneYet;  // the first point is not reached in these frames
        int framesFirstBy;  // and is by the end of these
    };
    for (const Case& c : {Case{2, 58, 62}, Case{1000, 0, 1}}) {
        SCOPED_TRACE(c.speed);
        // Both cases share one fixture, so the records and the figure's pose have to be reset or
        // the second walk would start at the end of the first.
        reached.clear();
        switches.clear();
        completedAfter = -1;
        follower->transform()->SetPosition({0, 0, 0});
        follower->transform()->SetRotation({});
        follower->speed = c.speed;
        ASSERT_TRUE(follower->StartFollowing());
        Frames(c.framesNoneYet);
        EXPECT_TRUE(reached.empty());
        Frames(c.framesFirstBy - c.framesNoneYet);
        ASSERT_FALSE(reached.empty());
        EXPECT_EQ(reached.front(), 0);
        // The whole walk is 6 m, about 180 frames at the slow speed. The surplus frames would
        // reveal an event raised again after the end.
        Frames(400);
        EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(completedAfter, 3);
        EXPECT_EQ(position(), kPoints[2]);
        EXPECT_FALSE(follower->isFollowing());
        EXPECT_EQ(switches, (std::vector<bool>{true, false}));
    }
}

TEST_F(PathFollowerTest, TurnsToFaceTheWayItWalksAndTheSwitchIsOnMeanwhile) {
    // At 720 degrees per second a quarter turn takes an eighth of a second, so it is finished well
    // before each check.
    follower->rotationSpeed = 720;
    ASSERT_TRUE(follower->StartFollowing());
    Frames(30);  // half way along the first leg, heading east
    EXPECT_TRUE(moveSwitch->moving());
    EXPECT_LT(Vector3::Distance(follower->transform()->forward(), {1, 0, 0}), 1e-3f);
    // 90 frames in all are 3 m of walking: the 2 m leg and 1 m of the next.
    Frames(60);  // half way along the second, heading north
    EXPECT_LT(Vector3::Distance(follower->transform()->forward(), {0, 0, 1}), 1e-3f);
    EXPECT_TRUE(moveSwitch->moving());
}

TEST_F(PathFollowerTest, PauseHoldsTheFigureAndResumeWalksOn) {
    ASSERT_TRUE(follower->StartFollowing());
    // 75 frames are about 2.5 m, half a metre past the first point, so exactly one waypoint has
    // been raised when the pause comes.
    Frames(75);
    follower->Pause();
    const Vector3 held = position();
    EXPECT_FALSE(moveSwitch->moving());
    for (int i = 0; i < 10; ++i) {
        Frames(30);
        // The comparison is exact, so even a tiny drift during the pause would fail.
        ASSERT_EQ(position(), held) << "after " << (i + 1) * 30 << " paused frames";
    }
    EXPECT_EQ(reached, (std::vector<int>{0}));
    // A paused walk still counts as being followed; only its progress and the walking switch stop.
    EXPECT_TRUE(follower->isFollowing());
    EXPECT_TRUE(follower->isPaused());

    follower->Resume();
    EXPECT_TRUE(moveSwitch->moving());
    Frames(1);
    EXPECT_NE(position(), held);
    Frames(200);
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(completedAfter, 3);
    // The pause and the end each switch walking off, and the start and the resume each switch it
    // on, with no repeated values between.
    EXPECT_EQ(switches, (std::vector<bool>{true, false, true, false}));
}

TEST_F(PathFollowerTest, StopEndsTheWalkEvenFromAWaypointListener) {
    follower->speed = 1000;  // every point falls in one frame unless the stop holds
    follower->onWaypointReached.AddListener([this](int index) {
        if (index == 0) follower->StopFollowing();
    });
    ASSERT_TRUE(follower->StartFollowing());
    Frames(1);
    // One frame at this speed would cover the whole path, so the figure must be put exactly on the
    // point before its event is raised, and the stop must be noticed before the next leg is
    // walked.
    EXPECT_EQ(position(), kPoints[0]);
    Frames(200);
    EXPECT_EQ(reached, (std::vector<int>{0}));
    // A walk that was stopped does not count as completed.
    EXPECT_EQ(completedAfter, -1);
    EXPECT_EQ(position(), kPoints[0]);
    EXPECT_FALSE(follower->isFollowing());
    EXPECT_FALSE(moveSwitch->moving());
}

TEST_F(PathFollowerTest, TimeScaleZeroFreezesTheWalk) {
    ASSERT_TRUE(follower->StartFollowing());
    // 20 frames are about 0.7 m, short of the first point, so no waypoint is due when time
    // freezes.
    Frames(20);
    engine::Time::SetTimeScale(0);
    const Vector3 frozen = position();
    Frames(300);
    EXPECT_EQ(position(), frozen);
    EXPECT_TRUE(reached.empty());
    // The scale is global, and setting it back also shows that the frozen walk carries on without
    // a new start.
    engine::Time::SetTimeScale(1);
    Frames(300);
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
}

TEST_F(PathFollowerTest, PointsSetInCodeReplaceTheChildren) {
    path->SetPoints({{0, 0, 1}, {0, 0, 3}});
    // The length runs between the points only: from z 1 to z 3 is 2 m, and the way from the figure
    // to the first point is not counted.
    EXPECT_FLOAT_EQ(path->Length(), 2);
    ASSERT_TRUE(follower->StartFollowing());
    Frames(200);
    EXPECT_EQ(reached, (std::vector<int>{0, 1}));
    EXPECT_EQ(position(), (Vector3{0, 0, 3}));
}

TEST_F(PathFollowerTest, CannotStartWithoutPoints) {
    engine::LogCapture capture;
    follower->AssignPath(nullptr);
    EXPECT_FALSE(follower->StartFollowing());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "no path is assigned"));

    // This path object has no children and was given no points, so it is a valid path with nothing
    // to walk to.
    follower->AssignPath(Make("bare")->AddComponent<WaypointPath>());
    EXPECT_FALSE(follower->StartFollowing());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "has no points"));
    Frames(10);
    EXPECT_FALSE(follower->isFollowing());
    EXPECT_FALSE(moveSwitch->moving());
    EXPECT_EQ(position(), Vector3::zero());
}

}  // namespace
}  // namespace platform

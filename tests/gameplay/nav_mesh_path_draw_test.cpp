/*
 * Tests the guidance line that leads from the vehicle around a central block to the current
 * mission stop. Each test gets a vehicle, two stops and the suite's navigation mesh, and hands the
 * vehicle and first target over through LevelGuidance. Activating the holder starts the drawer:
 * its agent takes up a target within a frame, while the line is redrawn about once a second. The
 * tests therefore check agent and line separately and count frames to land before or after a
 * redraw.
 */
#include "gameplay/nav_mesh_path_draw.h"

#include "core/system/logger.h"
#include "core/navigation/nav_mesh.h"
#include "core/navigation/nav_mesh_query.h"
#include "core/navigation/navigation.h"
#include "core/flow/time.h"
#include "gameplay/level_guidance.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/road_yard.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::GameObject;
using engine::LineRenderer;
using engine::NavMesh;
using engine::NavMeshAgent;
using engine::Navigation;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using engine::testing::ExpectNear;
using engine::testing::RouteCrossesBlock;

// Both stops of the mission sit across the yard's central block from the vehicle.
constexpr Vector3 kVehicleStart{-15, 0, 0};
constexpr Vector3 kPickUp{15, 0, 0};
// Twelve units from the pick-up, so the ends of the two routes are easy to tell apart.
constexpr Vector3 kDropOff{15, 0, 12};

// Frames of 1/60 s around the one-second redraw.
constexpr int kBeforeRedraw = 54;
// 54 frames are 0.9 s and 66 are 1.1 s, six frames either side of the redraw. A wait of 66 frames
// is longer than the interval, so it contains a redraw wherever in the second it begins.
constexpr int kAfterRedraw = 66;

class NavMeshPathDrawTest : public engine::testing::EngineTest {
protected:
    // Runs once per suite, so the tests of a suite share one mesh. The parameterised suite
    // inherits this and builds its own.
    static void SetUpTestSuite() {
        std::string error;
        yard_ = NavMesh::Build(engine::testing::YardWithIsland(), engine::NavMeshBuildSettings{}, &error);
        ASSERT_NE(yard_, nullptr) << error;
    }
    static void TearDownTestSuite() { yard_.reset(); }

    void SetUp() override {
        EngineTest::SetUp();
        // Set again for each test, because one of them clears the navigation mesh.
        Navigation::SetMesh(yard_);
        vehicle = Make("bus");
        vehicle->transform()->SetPosition(kVehicleStart);
        // The turn gives the later rotation check meaning: a holder that ignored the vehicle's
        // rotation would still match an unrotated one.
        vehicle->transform()->SetEulerAngles({0, 90, 0});
        pickUp = Make("PickUpPoint")->transform();
        pickUp->SetPosition(kPickUp);
        dropOff = Make("DropOffPoint")->transform();
        dropOff->SetPosition(kDropOff);
        LevelGuidance::vehicleObj = vehicle;
        LevelGuidance::navarget = pickUp;
    }

    // The guidance holder as the level scene has it: hidden during the briefing, its agent off.
    NavMeshPathDraw* MakeGuidance(bool agentDrivesItsObject = false) {
        holder = Make("NavMeshPathDraw");
        // Inactive before the parts are added, so the drawer begins only once its agent and line
        // exist. The agent starts disabled to let a test see the drawer enable it.
        holder->SetActive(false);
        agent = holder->AddComponent<NavMeshAgent>();
        agent->updatePosition = agentDrivesItsObject;
        agent->SetEnabled(false);
        line = holder->AddComponent<LineRenderer>();
        return holder->AddComponent<NavMeshPathDraw>();
    }
    // The start of driving: the level controller shows the holder.
    NavMeshPathDraw* StartDriving(bool agentDrivesItsObject = false) {
        NavMeshPathDraw* guidance = MakeGuidance(agentDrivesItsObject);
        holder->SetActive(true);
        // One frame lets the drawer attach itself and pass on its target, well before the first
        // redraw.
        Frames(1);
        return guidance;
    }

    // Call this just after a redraw, while the agent still has the path that was drawn. A straight
    // line would have two points; a way around the block needs at least one corner between them.
    // It does not suit a vehicle off the road, where the agent has no path to compare with.
    void ExpectLineToTarget(const Vector3& target) {
        ASSERT_GE(line->positionCount(), 3) << "around the block, not straight across";
        EXPECT_EQ(line->positions(), agent->path().corners);
        ExpectNear(line->positions().front(), vehicle->transform()->position());
        ExpectNear(line->positions().back(), target);
        EXPECT_FALSE(RouteCrossesBlock(line->positions()));
    }

    static std::shared_ptr<NavMesh> yard_;
    Ref<GameObject> vehicle;
    Ref<Transform> pickUp, dropOff;
    Ref<GameObject> holder;
    Ref<NavMeshAgent> agent;
    Ref<LineRenderer> line;
};
std::shared_ptr<NavMesh> NavMeshPathDrawTest::yard_;

// The parameter becomes the agent's updatePosition, so the same expectations run with the agent
// only planning and with it moving its object.
class NavMeshPathDrawDrivingTest : public NavMeshPathDrawTest, public ::testing::WithParamInterface<bool> {};

// The agent's own driving is a scene setting; the line rides on the vehicle either way.
TEST_P(NavMeshPathDrawDrivingTest, LineFollowsTheRouteCornersFromTheVehicleToThePickUp) {
    const bool agentDrivesItsObject = GetParam();
    StartDriving(agentDrivesItsObject);
    // A driving agent moves its object after the drawer has put it back: never more than one
    // frame's step off the vehicle.
    const float offVehicle = agentDrivesItsObject ? agent->speed / 60 + 1e-4f : 0;
    EXPECT_EQ(holder->transform()->parent(), vehicle->transform());
    EXPECT_LE(Vector3::Distance(holder->transform()->position(), kVehicleStart), offVehicle);
    EXPECT_EQ(holder->transform()->rotation(), vehicle->transform()->rotation());
    EXPECT_TRUE(agent->enabled());
    EXPECT_FLOAT_EQ(line->startWidth, 5);
    EXPECT_FLOAT_EQ(line->endWidth, 5);
    EXPECT_EQ(NavMeshPathDraw::instance->target.get(), pickUp.get());
    EXPECT_EQ(agent->destination(), kPickUp);

    // StartDriving has already run one frame, so the two checks come after 55 and 67 frames, about
    // 0.92 s and 1.12 s.
    Frames(kBeforeRedraw);
    EXPECT_EQ(line->positionCount(), 0) << "first drawn once a second has passed";
    Frames(kAfterRedraw - kBeforeRedraw);
    ExpectLineToTarget(kPickUp);
    // Ten seconds give small steps time to add up: an agent that kept walking would end far beyond
    // one frame's step.
    Frames(600);
    EXPECT_LE(holder->transform()->localPosition().magnitude(), offVehicle) << "the agent does not walk off";

    // The vehicle drives on; the next drawing starts where it now is.
    vehicle->transform()->SetPosition({-15, 0, 8});
    Frames(kAfterRedraw);
    ExpectLineToTarget(kPickUp);
}

INSTANTIATE_TEST_SUITE_P(AgentDriving, NavMeshPathDrawDrivingTest, ::testing::Bool(),
                         [](const auto& test) { return test.param ? "AgentMovesItsObject" : "AgentOnlyPlans"; });

TEST_F(NavMeshPathDrawTest, TargetSwitchReachesTheAgentAtOnceAndTheLineAtTheNextRedraw) {
    const struct {
        const char* name;
        std::function<void(NavMeshPathDraw&, Transform*)> change;
    } cases[] = {
        {"level controller writes the target", [](NavMeshPathDraw& d, Transform* t) { d.target = t; }},
        {"scene event calls ChangeTarget", [](NavMeshPathDraw& d, Transform* t) { d.ChangeTarget(t); }},
    };
    NavMeshPathDraw* guidance = StartDriving();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the first stop back, since the previous case leaves the drop-off as target.
        guidance->target = pickUp;
        Frames(kAfterRedraw);
        ExpectLineToTarget(kPickUp);
        // A copy, to compare with after the line may have changed.
        const std::vector<Vector3> toPickUp = line->positions();

        c.change(*NavMeshPathDraw::instance, dropOff);
        // This frame must not contain a redraw. The first case switches after 67 frames and the
        // second after 200, which lie between redraws near 60 and 120, and near 180 and 240.
        // Changing the waits in this test can shift that.
        Frames(1);
        EXPECT_EQ(agent->destination(), kDropOff);
        ExpectNear(agent->path().corners.back(), kDropOff);
        EXPECT_EQ(line->positions(), toPickUp) << "the line waits for its redraw";
        Frames(kAfterRedraw);
        ExpectLineToTarget(kDropOff);
    }
}

TEST_F(NavMeshPathDrawTest, TheFirstDrawerStaysTheSharedOne) {
    NavMeshPathDraw* first = StartDriving();
    // Added while the first drawer already holds the shared instance, which it must not replace.
    auto* second = Make("another guidance")->AddComponent<NavMeshPathDraw>();
    EXPECT_EQ(NavMeshPathDraw::instance.get(), first);
    EXPECT_NE(NavMeshPathDraw::instance.get(), second);
}

TEST_F(NavMeshPathDrawTest, NoRouteDrawsAnEmptyLine) {
    StartDriving();
    Frames(kAfterRedraw);
    // Without a drawn line to begin with, the empty one at the end would prove nothing.
    ASSERT_GT(line->positionCount(), 0);
    Navigation::Clear();  // the level's mesh is gone
    Frames(kAfterRedraw);
    EXPECT_EQ(line->positionCount(), 0);
}

// Off the road the agent finds no route; the line still leads the way back: from the vehicle
// straight to the nearest road, then along the route.
TEST_F(NavMeshPathDrawTest, OffTheRoadTheLineLeadsToTheNearestRoadAndOn) {
    StartDriving();
    const Vector3 inTheField{-15, 0, -32};  // 12 m south of the yard
    vehicle->transform()->SetPosition(inTheField);
    Frames(kAfterRedraw);
    // With no agent path, the points below must come from the drawer's own search, which is why
    // ExpectLineToTarget is not used here.
    ASSERT_FALSE(agent->hasPath()) << "the agent itself finds nothing from out here";
    // Read only before the next Frames call, as a redraw may change the positions behind this
    // reference.
    const std::vector<Vector3>& drawn = line->positions();
    // At least the vehicle, the point where the road is reached and the target; it also guards the
    // indexing below.
    ASSERT_GE(drawn.size(), 3u);
    ExpectNear(drawn[0], inTheField);
    EXPECT_NEAR(drawn[1].x, -15, 1.0f) << "straight across to the yard's edge";
    EXPECT_NEAR(drawn[1].z, -20, 2.0f);  // the mesh stops an agent radius inside the edge
    ExpectNear(drawn.back(), kPickUp);
    EXPECT_FALSE(RouteCrossesBlock(drawn));

    vehicle->transform()->SetPosition({-15, 0, -200});  // beyond any reach: nothing to draw
    Frames(kAfterRedraw);
    // A line was drawn just before, so zero points show that a failed search removes the old
    // route.
    EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(NavMeshPathDrawTest, PausedGameKeepsTheLineAsDrawn) {
    NavMeshPathDraw* guidance = StartDriving();
    Frames(kAfterRedraw);
    const std::vector<Vector3> toPickUp = line->positions();
    engine::Time::SetTimeScale(0);
    // The new target would show up in any redraw during the pause. The 300 frames would be five
    // seconds at normal speed, enough for several.
    guidance->target = dropOff;
    Frames(300);
    EXPECT_EQ(line->positions(), toPickUp);
    engine::Time::SetTimeScale(1);
    Frames(kAfterRedraw);
    ExpectLineToTarget(kDropOff);
}

TEST_F(NavMeshPathDrawTest, MissingVehicleOrPartsAreLogged) {
    engine::LogCapture capture;
    // Removes the vehicle that SetUp assigned. The new holder also lacks an agent and a line, so
    // both errors must appear in one run: reporting the first problem must not hide the second.
    LevelGuidance::vehicleObj.reset();
    holder = Make("bare guidance");
    holder->SetActive(false);
    auto* guidance = holder->AddComponent<NavMeshPathDraw>();
    holder->SetActive(true);
    Frames(5);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "has no vehicle"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "needs a NavMeshAgent and a LineRenderer"));
    // The drawer has switched itself off, and its holder was never attached to anything.
    EXPECT_FALSE(guidance->enabled());
    EXPECT_EQ(holder->transform()->parent(), nullptr);
}

}  // namespace
}  // namespace game

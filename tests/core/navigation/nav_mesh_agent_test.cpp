/*
 * Checks agents that plan routes over a navigation mesh, either as guides for a vehicle that moves
 * by itself or moving their own object. The mesh is installed globally through Navigation and
 * agents look it up, so it may arrive after a destination was set or go away again. The later
 * tests load whole scenes, where the mesh is built on a worker thread before the scene's objects
 * are made. They run frames until the load is done, because it finishes on the main thread.
 */
#include "core/navigation/nav_mesh_agent.h"

#include "core/system/logger.h"
#include "core/navigation/nav_mesh_query.h"
#include "core/navigation/navigation.h"
#include "core/flow/time.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/road_yard.h"

#include <atomic>
#include <cmath>
#include <thread>

namespace engine {
namespace {

using testing::ExpectNear;
using testing::InsideBlock;
using testing::RouteCrossesBlock;
using testing::YardWithIsland;

class NavMeshAgentTest : public testing::EngineTest {
protected:
    // Building a mesh is costly, so the suite shares one. The tests only install it and never
    // change it.
    static void SetUpTestSuite() {
        std::string error;
        yard_ = NavMesh::Build(YardWithIsland(), NavMeshBuildSettings{}, &error);
        ASSERT_NE(yard_, nullptr) << error;
    }
    static void TearDownTestSuite() { yard_.reset(); }

    // With updatePosition false the agent only plans and leaves its object alone; with true it
    // moves the object along the route.
    NavMeshAgent* MakeAgent(Vector3 position, bool updatePosition) {
        auto* agent = Make("bus")->AddComponent<NavMeshAgent>();
        agent->transform()->SetPosition(position);
        agent->updatePosition = updatePosition;
        return agent;
    }

    static std::shared_ptr<NavMesh> yard_;
};
std::shared_ptr<NavMesh> NavMeshAgentTest::yard_;

TEST_F(NavMeshAgentTest, GuidanceRouteGoesAroundTheBlockAndFollowsDestinationAndVehicle) {
    Navigation::SetMesh(yard_);
    NavMeshAgent* guide = MakeAgent({-15, 0, 0}, false);
    ASSERT_TRUE(guide->SetDestination({15, 0, 0}));
    EXPECT_EQ(guide->pathStatus(), NavMeshPathStatus::PathComplete);
    // A copy, since the agent's own path is replaced by the calls below.
    const std::vector<Vector3> straightAcross = guide->path().corners;
    // Start, end and at least one bend between them: a straight line would have two corners.
    ASSERT_GE(straightAcross.size(), 3u);
    ExpectNear(straightAcross.front(), {-15, 0, 0});
    ExpectNear(straightAcross.back(), {15, 0, 0});
    EXPECT_FALSE(RouteCrossesBlock(straightAcross));
    NavMeshPath query;
    ASSERT_TRUE(NavMeshQuery::CalculatePath({-15, 0, 0}, {15, 0, 0}, query));
    // The agent and the direct query must plan alike, so game code may use either.
    EXPECT_EQ(query.corners, straightAcross);

    // A nudge of the destination is not worth a new plan; a real move is.
    ASSERT_TRUE(guide->SetDestination({15.1f, 0, 0}));
    // The route still ends at x 15, not at 15.1: the old plan was kept.
    EXPECT_EQ(guide->path().corners, straightAcross);
    ASSERT_TRUE(guide->SetDestination({15, 0, 12}));
    EXPECT_NE(guide->path().corners, straightAcross);
    ExpectNear(guide->path().corners.back(), {15, 0, 12});
    EXPECT_FALSE(RouteCrossesBlock(guide->path().corners));

    // The vehicle drives itself; the route starts from wherever it has got to.
    Frames(5);
    // Taken after the idle frames, so a difference further down comes from the move alone.
    const std::vector<Vector3> beforeDriving = guide->path().corners;
    EXPECT_EQ(guide->transform()->position(), (Vector3{-15, 0, 0})) << "a guide never moves its object";
    guide->transform()->SetPosition({-15, 0, 6});
    Frames(1);
    ExpectNear(guide->path().corners.front(), {-15, 0, 6});
    EXPECT_NE(guide->path().corners, beforeDriving);
}

TEST_F(NavMeshAgentTest, IslandDestinationGivesOnlyAPartialRoute) {
    Navigation::SetMesh(yard_);
    NavMeshAgent* agent = MakeAgent({-15, 0, 0}, false);
    // True even though the island can't be reached: a partial route counts as a route, and the
    // status tells the two apart.
    EXPECT_TRUE(agent->SetDestination({45, 0, 0}));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
    ASSERT_TRUE(agent->hasPath());
    const Vector3 last = agent->path().corners.back();
    EXPECT_LT(last.x, 20) << "the last corner is on the yard, not the island at x 40..50";
    // With the check above this puts the end between x 17 and 20, so the route goes as far towards
    // the island as the yard allows.
    EXPECT_GT(last.x, 17);
}

TEST_F(NavMeshAgentTest, WithoutAMeshThereAreNoCornersUntilOneIsInstalled) {
    LogCapture capture;
    NavMeshAgent* agent = MakeAgent({-15, 0, 0}, false);
    EXPECT_FALSE(agent->SetDestination({15, 0, 0}));
    EXPECT_FALSE(agent->hasPath());
    EXPECT_TRUE(agent->path().corners.empty());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathInvalid);
    // Infinity rather than 0, so code that waits for a small remaining distance doesn't take a
    // missing route for an arrival.
    EXPECT_TRUE(std::isinf(agent->remainingDistance()));
    // Filled in beforehand, to show that a failed query clears old corners instead of leaving them
    // to be followed.
    NavMeshPath query{NavMeshPathStatus::PathComplete, {{1, 2, 3}}};
    EXPECT_FALSE(NavMeshQuery::CalculatePath({-15, 0, 0}, {15, 0, 0}, query));
    EXPECT_TRUE(query.corners.empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "no navigation mesh"));
    Frames(10);
    EXPECT_FALSE(agent->hasPath());
    // The agent's call, the direct query and ten frames of trying share this one warning.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u) << "per-frame queries without a mesh warn once";

    // The level's mesh arrives later: the agent plans on its next frame.
    Navigation::SetMesh(yard_);
    // SetDestination is not called again: the agent kept its destination from the failed attempt.
    Frames(1);
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    Navigation::Clear();
    Frames(1);
    // Clearing the mesh also takes the route away, as it belonged to a mesh that is no longer
    // installed.
    EXPECT_FALSE(agent->hasPath());
}

TEST_F(NavMeshAgentTest, DrivenAgentGoesAroundTheBlockAndStopsWithinStoppingDistance) {
    Navigation::SetMesh(yard_);
    NavMeshAgent* agent = MakeAgent({-15, 0, 0}, true);
    agent->speed = 6;
    agent->stoppingDistance = 1.5f;
    const Vector3 destination{15, 0, 0};
    ASSERT_TRUE(agent->SetDestination(destination));
    // Read before the first move, so it is the length of the full route.
    const float routeLength = agent->remainingDistance();
    EXPECT_GT(routeLength, 30.5f) << "around the block is longer than straight across";

    // Held by isStopped, then released.
    agent->isStopped = true;
    // Half a second, in which a free agent would have gone 3 m at speed 6.
    Frames(30);
    EXPECT_EQ(agent->transform()->position(), (Vector3{-15, 0, 0}));
    agent->isStopped = false;

    int frames = 0;
    // The frame limit is 10 seconds, enough for 60 m, so an agent that gets stuck ends the loop
    // instead of hanging the test. The small margin absorbs rounding at the stopping distance.
    for (; frames < 600 && agent->remainingDistance() > agent->stoppingDistance + 1e-3f; ++frames) {
        Frames(1);
        ASSERT_FALSE(InsideBlock(agent->transform()->position(), 0)) << "frame " << frames;
    }
    // The agent runs at full speed the whole way and stops 1.5 m short. A route of 31.5 m would
    // take 30 / 6 = 5 s, or 300 frames, and the tolerance is 3 frames.
    EXPECT_NEAR(frames / 60.0f, (routeLength - 1.5f) / 6.0f, 0.05f);
    const Vector3 arrived = agent->transform()->position();
    EXPECT_LE(Vector3::Distance(arrived, destination), 1.5f + 0.05f);
    EXPECT_GT(Vector3::Distance(arrived, destination), 1.0f) << "it stops short, not on the spot";
    Frames(60);
    // It stays put after arriving, with no creeping towards the exact spot.
    EXPECT_EQ(agent->transform()->position(), arrived);
    // The route is kept after the arrival, so hasPath doesn't tell whether the agent is still
    // under way.
    EXPECT_TRUE(agent->hasPath());

    // Warped to the far corner it sets off again, from there.
    agent->Warp({-15, 0, -15});
    // The new route is there at once, before a frame has run.
    ExpectNear(agent->path().corners.front(), {-15, 0, -15});
    Frames(10);
    // Ten frames at 6 m/s are 1 m, measured in a straight line from the place it was warped to.
    EXPECT_NEAR(Vector3::Distance(agent->transform()->position(), {-15, 0, -15}), 1.0f, 0.05f);
}

// Registers a level whose mesh is prepared on the worker from the given source.
std::shared_ptr<AsyncOperation> LoadYardLevel(const char* name, NavMeshSource source, std::atomic<bool>& onWorker) {
    // Taken on the calling thread, which also runs the frames, for comparison inside the source
    // function.
    const auto mainThread = std::this_thread::get_id();
    // Stands in for a level's own preparation. The 7 travels as an untyped pointer and turns up
    // again in the name "level 7", which shows that it reached the build step.
    SceneRecipe level{[](const std::function<void(float)>&) { return std::make_shared<int>(7); },
                      [](Scene&, const SceneRecipe::Prepared& prepared) {
                          GameObject::Create("level " + std::to_string(*std::static_pointer_cast<int>(prepared)));
                          auto* guide = GameObject::Create("guide")->AddComponent<NavMeshAgent>();
                          guide->transform()->SetPosition({-15, 0, 0});
                          guide->updatePosition = false;
                          // Planned while the scene is still being built, so the mesh must be
                          // installed before this step runs.
                          guide->SetDestination({15, 0, 0});
                      }};
    // The source is captured by copy, but onWorker by reference: the caller's flag must outlive
    // the load. It is atomic because the worker writes it and the test reads it.
    Engine::Current().scenes().Register(
        name, Navigation::WithNavMesh(std::move(level),
                                      [source, mainThread, &onWorker](const SceneRecipe::Prepared& prepared) {
                                          onWorker = std::this_thread::get_id() != mainThread;
                                          // What the level's own preparation made reaches the source too.
                                          return prepared && *std::static_pointer_cast<int>(prepared) == 7
                                                     ? source
                                                     : NavMeshSource{};
                                      }));
    auto operation = SceneManager::LoadSceneAsync(name);
    // Gives up after 2000 frames, so a load that never ends fails the caller's isDone check
    // instead of hanging.
    for (int i = 0; i < 2000 && !operation->isDone(); ++i) {
        Engine::Current().Frame(1.0 / 60.0);
        // The frames alone would rush by; the pause gives the worker real time to build.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return operation;
}

TEST(NavigationThreads, SceneLoadBuildsTheMeshOnTheWorkerAndUnloadClearsIt) {
    // These tests need no fixture: the engine made here becomes the current one that the helper
    // uses.
    Engine engine;
    std::atomic<bool> onWorker{false};
    auto operation = LoadYardLevel("Depot", YardWithIsland(), onWorker);
    ASSERT_TRUE(operation->isDone());
    EXPECT_TRUE(onWorker);
    auto mesh = Navigation::Current();
    ASSERT_NE(mesh, nullptr);
    EXPECT_GT(mesh->PolygonCount(), 0);
    ASSERT_NE(GameObject::Find("level 7"), nullptr);
    // The scene's own objects can plan as soon as they are built.
    auto* guide = GameObject::Find("guide")->GetComponent<NavMeshAgent>();
    EXPECT_EQ(guide->pathStatus(), NavMeshPathStatus::PathComplete);
    // Lets go of the test's own share of the mesh before the scene that brought it is unloaded.
    mesh.reset();

    engine.scenes().Register("Menu", SceneRecipe{});
    SceneManager::LoadScene("Menu");
    // The change of scene is checked after a frame has run.
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
    // The menu has no mesh, and the depot's must not linger for its agents.
    EXPECT_EQ(Navigation::Current(), nullptr);
}

TEST(NavigationThreads, FailedMeshBuildIsLoggedAndTheSceneLoadsWithoutOne) {
    Engine engine;
    LogCapture capture;
    std::atomic<bool> onWorker{false};
    // The preparation still yields 7, so the source function returns this empty source and the
    // mesh build itself is what fails.
    auto operation = LoadYardLevel("Empty lot", NavMeshSource{}, onWorker);
    ASSERT_TRUE(operation->isDone());
    EXPECT_NE(GameObject::Find("level 7"), nullptr);
    EXPECT_EQ(Navigation::Current(), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "'Empty lot' loads without a navigation mesh"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no triangles"));
    // The guide exists and asked for a route while the scene was built; it simply has none.
    EXPECT_FALSE(GameObject::Find("guide")->GetComponent<NavMeshAgent>()->hasPath());
}

}  // namespace
}  // namespace engine

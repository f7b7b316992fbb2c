/*
 * Steps 3D bodies and colliders by 0.02 s at a time and compares resting places, collision
 * messages and query results with values worked out by hand. A test builds its scene, runs steps,
 * then reads transforms, velocities or the lines gathered by MessageLog components. Several ray
 * and sphere queries follow a change with no step between, so they must see the current scene.
 * Where bad input is tried, a LogCapture is opened just before the call to catch the error it
 * logs.
 */
#include "core/physics/capsule_collider.h"
#include "core/system/logger.h"
#include "core/physics/mesh_collider.h"
#include "core/physics/terrain_collider.h"
#include "tests/support/physics_scene.h"

#include <cmath>

namespace engine {
namespace {

using testing::MessageLog;
using testing::PhysicsTest;
using Lines = std::vector<std::string>;

TEST_F(PhysicsTest, FallingBoxHitsTheGroundOnceAndSeesItsTag) {
    // Reads the tag inside the callback, through the other object that the collision names.
    struct TagLog : Component {
        void OnCollisionEnter(const Collision& c) override { tags.push_back(c.gameObject->tag); }
        std::vector<std::string> tags;
    };
    GameObject* ground = Ground("Ground");
    Rigidbody* box = DynamicBox("Box", {0, 3, 0});
    auto* tags = box->gameObject()->AddComponent<TagLog>();
    auto* boxLog = box->gameObject()->AddComponent<MessageLog>();
    auto* groundLog = ground->AddComponent<MessageLog>();

    Steps(200);  // falls ~2.5 m, settles, sleeps
    EXPECT_EQ(tags->tags, (std::vector<std::string>{"Ground"}));
    EXPECT_EQ(boxLog->lines, (Lines{"hit:Ground"}));
    EXPECT_EQ(groundLog->lines, (Lines{"hit:Box"}));
    // The ground's top is at y = 0, so a box 1 m high rests with its centre at 0.5.
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);

    const Collision& hit = boxLog->collisions.at(0);
    EXPECT_EQ(hit.collider, ground->GetComponent<BoxCollider>());
    // The ground has a collider but no Rigidbody, so the box's side of the collision names no
    // body.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_LT(hit.relativeVelocity.y, -6.0f);  // ~7 m/s down just before the hit
    ASSERT_FALSE(hit.contacts.empty());
    for (const ContactPoint& contact : hit.contacts) {
        EXPECT_NEAR(contact.normal.y, 1.0f, 1e-3f);  // away from the ground, towards the box
        EXPECT_NEAR(contact.point.y, 0.0f, 0.15f);  // found within one step of falling
        EXPECT_LE(contact.separation, 0.0f);
        EXPECT_EQ(contact.thisCollider, box->GetComponent<BoxCollider>());
    }
    // The same touch seen from the other side: the normal is turned round and the box's body is
    // named.
    const Collision& seenByGround = groundLog->collisions.at(0);
    EXPECT_EQ(seenByGround.rigidbody, box);
    EXPECT_NEAR(seenByGround.contacts.at(0).normal.y, -1.0f, 1e-3f);

    box->transform()->SetPosition({0, 5, 0});  // lifted clear: the contact ends once it has been apart a while
    Steps(2);
    EXPECT_EQ(boxLog->lines, (Lines{"hit:Ground"}));
    // Fifteen steps in all are 0.3 s, in which the box falls about 0.45 m from y = 5, so it cannot
    // touch the ground again before the exit is reported.
    Steps(13);
    EXPECT_EQ(boxLog->lines, (Lines{"hit:Ground", "left:Ground"}));
}

TEST_F(PhysicsTest, ChildCollidersFormOneBodyAndReportToItsObject) {
    Ground();
    GameObject* bus = Make("Bus");
    bus->transform()->SetPosition({0, 2, 0});
    Rigidbody* body = bus->AddComponent<Rigidbody>();
    auto* busLog = bus->AddComponent<MessageLog>();
    GameObject* hull = Make("Hull", bus->transform());
    hull->transform()->SetLocalPosition({0, -0.5f, 0});
    hull->transform()->SetLocalScale({4, 1, 2});
    hull->AddComponent<BoxCollider>();  // a 4 × 1 × 2 box whose bottom is 1 m below the bus origin
    auto* hullLog = hull->AddComponent<MessageLog>();

    Steps(200);
    // The hull's bottom is 1 m below the bus origin, so the bus rests at y = 1 and the hull's
    // centre, half a metre lower, at 0.5.
    EXPECT_NEAR(bus->transform()->position().y, 1.0f, 0.02f);
    EXPECT_NEAR(hull->transform()->position().y, 0.5f, 0.02f);
    // Given in the bus's own space: the hull is the one collider, so the centre of mass sits at
    // its local offset.
    EXPECT_NEAR(body->centerOfMass().y, -0.5f, 1e-4f);
    // One touch is reported to the body's object and to the child that holds the collider, once
    // each.
    EXPECT_EQ(busLog->lines, (Lines{"hit:Ground"}));
    EXPECT_EQ(hullLog->lines, (Lines{"hit:Ground"}));
    EXPECT_EQ(hull->GetComponent<BoxCollider>()->attachedRigidbody(), body);
}

TEST_F(PhysicsTest, SwitchingToKinematicStopsABodyDead) {
    Rigidbody* box = DynamicBox("Box", {0, 10, 0});
    box->SetVelocity({3, 0, 0});
    box->SetAngularVelocity({0, 2, 0});
    Steps(20);
    ASSERT_LT(box->velocity().y, -1.0f);
    box->SetIsKinematic(true);
    // Both velocities must read zero right after the switch, before a step has run.
    EXPECT_EQ(box->velocity(), Vector3::zero());
    EXPECT_EQ(box->angularVelocity(), Vector3::zero());
    Vector3 held = box->transform()->position();
    Quaternion heldRotation = box->transform()->rotation();
    Steps(20);
    EXPECT_EQ(box->transform()->position(), held);
    EXPECT_EQ(box->transform()->rotation(), heldRotation);
    EXPECT_EQ(box->velocity(), Vector3::zero());

    box->SetIsKinematic(false);  // falls again from where it was held
    // Ten steps are 0.2 s, a fall of about 0.2 m, well past the 0.1 m asked for.
    Steps(10);
    EXPECT_LT(box->transform()->position().y, held.y - 0.1f);
}

TEST_F(PhysicsTest, KinematicMovePositionSweepsAndPushes) {
    Ground();
    Rigidbody* pusher = DynamicBox("Pusher", {-2, 0.5f, 0});
    pusher->SetIsKinematic(true);
    Rigidbody* crate = DynamicBox("Crate", {0, 0.5f, 0});
    crate->gameObject()->GetComponent<BoxCollider>()->SetFriction(0.1f);
    Steps(10);
    // Fifty moves of 0.04 m take the pusher from x = -2 to 0. It reaches the crate about halfway,
    // at x = -1, and shoves it for the rest of the way, so the crate's centre should end near x =
    // 1.
    for (int i = 1; i <= 50; ++i) {
        pusher->MovePosition({-2 + 0.04f * static_cast<float>(i), 0.5f, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 0.0f, 1e-4f);
    EXPECT_GT(crate->transform()->position().x, 0.9f);  // shoved along in front of it
}

TEST_F(PhysicsTest, ConstraintsGravityAndDragShapeTheMotion) {
    Rigidbody* floating = DynamicBox("Floating", {0, 5, 0});
    floating->SetUseGravity(false);
    Rigidbody* rail = DynamicBox("Rail", {3, 5, 0});
    // Gravity stays on for this body, so its unchanged height comes from the frozen Y axis; Z
    // stays free and covers 1 m in the one second.
    rail->SetConstraints(kFreezePositionY | kFreezeRotation);
    rail->SetVelocity({0, 0, 1});
    Rigidbody* damped = DynamicBox("Damped", {6, 5, 0});
    damped->SetUseGravity(false);
    damped->SetDrag(5);
    damped->SetVelocity({10, 0, 0});
    Steps(50);
    EXPECT_EQ(floating->transform()->position(), (Vector3{0, 5, 0}));
    EXPECT_NEAR(rail->transform()->position().y, 5.0f, 1e-5f);
    EXPECT_NEAR(rail->transform()->position().z, 1.0f, 1e-3f);
    // v / (1 + dt·drag) per step: 10 / 1.1^50 after one second.
    EXPECT_NEAR(damped->velocity().x, 10.0f / std::pow(1.1f, 50.0f), 1e-3f);
}

// Drops six tilted, overlapping-in-plan bodies, boxes and spheres in turn, in an engine of its own
// and returns where they end up. The engine is local, so a second call starts from a fresh world.
std::vector<float> RunPile() {
    Engine engine;
    auto* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->transform()->SetLocalScale({20, 1, 20});
    ground->AddComponent<BoxCollider>();
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 6; ++i) {
        auto* object = GameObject::Create("Box" + std::to_string(i));
        object->transform()->SetPosition({0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i), 0.2f * i});
        object->transform()->SetRotation(Quaternion::Euler(10.0f * static_cast<float>(i), 25.0f * static_cast<float>(i), 5));
        if (i % 2) {
            object->AddComponent<SphereCollider>()->SetRadius(0.4f);
        } else {
            object->AddComponent<BoxCollider>()->SetSize({0.8f, 0.6f, 1.0f});
        }
        bodies.push_back(object->AddComponent<Rigidbody>());
    }
    // Three simulated seconds, with a frame time equal to the fixed step.
    engine.RunFrames(150, 0.02);
    std::vector<float> state;
    for (Rigidbody* body : bodies) {
        Vector3 p = body->transform()->position();
        Quaternion q = body->transform()->rotation();
        // Seven floats per body, so the height of body i is at index i * 7 + 1.
        state.insert(state.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return state;
}

TEST(PhysicsDeterminism, SameInputsGiveTheSamePositionsInFreshEngines) {
    std::vector<float> first = RunPile();
    std::vector<float> second = RunPile();
    // An exact comparison of floats: the runs must agree to the last bit, not merely come close.
    EXPECT_EQ(first, second);
    // Equality would also hold if nothing had moved, so each of these bodies must have dropped
    // over 0.3 m; body 1 starts at 2.1 and must end below 1.8.
    for (size_t i = 1; i < 6; ++i)  // every body fell onto the pile below it
        EXPECT_LT(first[i * 7 + 1], 1.0f + 1.1f * static_cast<float>(i) - 0.3f) << "body " << i;
}

class RaycastTest : public PhysicsTest {
protected:
    // The default box is 1 m wide, so a ray from the origin along X meets the wall at x - 0.5.
    GameObject* Wall(const char* name, float x, int layer) {
        GameObject* wall = Make(name);
        wall->layer = layer;
        wall->transform()->SetPosition({x, 0, 0});
        wall->AddComponent<BoxCollider>();
        return wall;
    }
};

TEST_F(RaycastTest, HitsTheNearestColliderInTheLayerMask) {
    GameObject* near = Wall("Near", 5, 0);
    GameObject* middle = Wall("Middle", 10, 3);
    Wall("Far", 15, 0);
    RaycastHit hit;
    // No step has run since the walls were made; the query must take in new colliders by itself.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject(), near);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);

    // Clearing bit 0 drops both Near and Far, leaving the wall on layer 3, whose face is at 9.5.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::kInfinity, ~(1u << 0)));
    EXPECT_EQ(hit.collider->gameObject(), middle);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);

    // Three misses: the ray ends 0.5 m before the nearest face, no wall is on layer 7, and nothing
    // stands on the negative side.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 4.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, Physics::kInfinity, 1u << 7));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {-1, 0, 0}));
}

TEST_F(RaycastTest, TriggersCanBeSkippedAndBodyPartsNameTheirBody) {
    TriggerBox("Zone", {3, 0, 0}, {1, 1, 1});
    GameObject* bus = Make("Bus");
    bus->transform()->SetPosition({8, 0, 0});
    Rigidbody* body = bus->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    bus->AddComponent<BoxCollider>()->SetCenter({0, 0, 3});  // not on the ray
    GameObject* bumper = Make("Bumper", bus->transform());
    bumper->AddComponent<BoxCollider>();

    RaycastHit hit;
    // Triggers count unless the query says otherwise, so the zone in front of the bus is hit
    // first.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Zone");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::kInfinity, Physics::kAllLayers, TriggerQuery::kIgnore));
    // The collider hit belongs to the child, while the rigidbody is the parent's. The bumper's
    // face is at 8 - 0.5 = 7.5.
    EXPECT_EQ(hit.collider->gameObject(), bumper);
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);

    bus->transform()->SetPosition({20, 0, 0});  // a teleport is seen by the next query
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::kInfinity, Physics::kAllLayers, TriggerQuery::kIgnore));
    EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
}

TEST_F(RaycastTest, OverlapSphereListsTouchingCollidersInTheMask) {
    GameObject* a = Wall("A", 1, 0);
    GameObject* b = Wall("B", -1, 2);
    Wall("Far", 6, 0);
    auto names = [](const std::vector<Collider*>& found) {
        Lines result;
        for (Collider* c : found) result.push_back(c->gameObject()->name());
        return result;
    };
    // The boxes' near faces are 0.5 m from the centre, within a radius of 1 but out of reach for
    // 0.3; Far begins at 5.5. The comparison also fixes the order of the list.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.0f)), (Lines{"A", "B"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.0f, 1u << 2)), (Lines{"B"}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.3f).empty());
    b->SetActive(false);
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.0f)), (Lines{"A"}));
    (void)a;
}

TEST_F(PhysicsTest, IgnoredLayersPassThroughEachOther) {
    GameObject* ground = Ground();
    ground->layer = 9;
    Rigidbody* ghost = DynamicBox("Ghost", {0, 2, 0});
    ghost->gameObject()->layer = 8;
    Rigidbody* solid = DynamicBox("Solid", {3, 2, 0});
    Physics::IgnoreLayerCollision(8, 9);
    // Asked with the layers swapped, because the rule holds for the pair in either order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    Steps(100);
    // Two seconds of free fall are nearly 20 m, so a ghost that passed through the ground is far
    // below -3.
    EXPECT_LT(ghost->transform()->position().y, -3.0f);
    EXPECT_NEAR(solid->transform()->position().y, 0.5f, 0.02f);

    LogCapture capture;
    // Layer 40 is out of range and must be reported as an error.
    Physics::IgnoreLayerCollision(8, 40);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "layers must be 0 to 31"));
}

TEST_F(PhysicsTest, SphereComesToRestInASlopedHeightfieldValley) {
    // A valley along Z: the sides rise 0.5 m per metre either side of x = 8 (a 17 × 9 grid, 1 m cells).
    const int width = 17, depth = 9;
    const float slope = 0.5f;
    std::vector<float> heights(static_cast<size_t>(width * depth));
    // Row by row along X: column 8 is the floor at height 0, and columns 0 and 16 are the rims at
    // 4.
    for (int z = 0; z < depth; ++z)
        for (int x = 0; x < width; ++x) heights[static_cast<size_t>(z * width + x)] = slope * std::fabs(x - 8.0f);
    GameObject* terrain = Make("Terrain");
    terrain->transform()->SetPosition({-10, 1, -4});  // the valley floor runs along x = -2 at y = 1
    auto* field = terrain->AddComponent<TerrainCollider>();
    ASSERT_TRUE(field->SetHeights(width, depth, heights, 1.0f));

    GameObject* ball = Make("Ball");
    // Starts 1.5 m to the side of the floor line, above a slope, so it has to roll down to the
    // middle.
    ball->transform()->SetPosition({-3.5f, 4, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
    Rigidbody* body = ball->AddComponent<Rigidbody>();
    // Drag and angular drag take energy out of the rocking, so the ball is nearly still after ten
    // seconds.
    body->SetDrag(0.5f);
    body->SetAngularDrag(2);
    Steps(500);
    // Resting on both faces: the centre is r / cos(angle) above the floor line.
    Vector3 p = ball->transform()->position();
    EXPECT_NEAR(p.x, -2.0f, 0.02f);
    // The slope of 0.5 gives 1 + 0.5 * sqrt(1.25), about 1.56, higher than the 1.5 of a ball on a
    // flat floor.
    EXPECT_NEAR(p.y, 1 + 0.5f * std::sqrt(1 + slope * slope), 0.02f);
    EXPECT_LT(body->velocity().magnitude(), 0.05f);

    LogCapture capture;
    // A 3 × 3 grid needs nine heights; the refused call must leave the earlier grid in place.
    EXPECT_FALSE(field->SetHeights(3, 3, {1, 2}, 1.0f));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "cannot take 2 heights"));
    EXPECT_EQ(field->width(), width);
}

TEST_F(PhysicsTest, MeshAndCapsuleCollidersStopAFall) {
    GameObject* floor = Make("Floor");
    auto* mesh = floor->AddComponent<MeshCollider>();
    // A 10 m square made of two triangles that share the edge from corner 0 to corner 2.
    ASSERT_TRUE(mesh->SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2}));
    GameObject* pill = Make("Pill");
    pill->transform()->SetPosition({0, 3, 0});
    auto* capsule = pill->AddComponent<CapsuleCollider>();
    capsule->SetDirection(0);  // lying along X, so it does not topple
    capsule->SetRadius(0.3f);
    // The height includes the round ends: the bounds come out 2 m long, not 2.6.
    capsule->SetHeight(2);
    pill->AddComponent<Rigidbody>();
    Steps(150);
    EXPECT_NEAR(pill->transform()->position().y, 0.3f, 0.02f);
    Bounds bounds = capsule->bounds();
    EXPECT_NEAR(bounds.size().x, 2.0f, 0.01f);
    EXPECT_NEAR(bounds.min().y, 0.0f, 0.02f);

    LogCapture capture;
    // Indices 1 and 2 have no vertex here. The mesh is refused and the six indices set before
    // remain.
    EXPECT_FALSE(mesh->SetMesh({{0, 0, 0}}, {0, 1, 2}));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "past the 1 vertices"));
    EXPECT_EQ(mesh->indices().size(), 6u);
}

TEST_F(PhysicsTest, DestroyingObjectsMidContactIsSafe) {
    Ground();
    Rigidbody* box = DynamicBox("Box", {0, 0.5f, 0});
    // The rider has a collider but no body of its own, so it belongs to the box's body while that
    // body touches the ground.
    GameObject* rider = Make("Rider", box->transform());
    rider->transform()->SetLocalPosition({0, 1, 0});
    rider->AddComponent<SphereCollider>();
    Steps(5);
    // Destroy waits for the end of the frame, while DestroyImmediate below acts between steps;
    // both ways of removing a touching shape are tried.
    Object::Destroy(rider);
    Steps(2);
    Object::DestroyImmediate(box->gameObject());
    Steps(2);
    // This ray stops at y = 0.6, so a leftover box, whose top was at 1, would be hit; the longer
    // ray below reaches the ground.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 4.4f));  // only the ground is left, at 5 m
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 5.1f));
}

}  // namespace
}  // namespace engine

namespace engine::testing {
namespace {

// Wheels and the guidance probe cast short rays down onto big road slabs and long rays
// across the map; both must land on the surface, not centimetres off it.
TEST_F(PhysicsTest, RaysHitTheSurfaceOfALargeSlabExactly) {
    GameObject* slab = Make("Slab");
    slab->transform()->SetPosition({0, -0.5f, 0});
    slab->transform()->SetLocalScale({2000, 1, 2000});
    slab->AddComponent<BoxCollider>();
    Steps(1);
    // The slab's middle, a spot far from it, a point 1 m from two edges, and a start 300 m up.
    const Vector3 origins[] = {{0, 1, 0}, {731.3f, 0.8f, -412.9f}, {-999, 2, 999}, {12.5f, 300, 7.25f}};
    for (const Vector3& origin : origins) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(origin, Vector3::down(), hit, 1000.0f)) << origin.x;
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f) << origin.x;
        // The top is at y = 0, so the distance straight down equals the starting height.
        EXPECT_NEAR(hit.distance, origin.y, 1e-3f) << origin.x;
        ASSERT_TRUE(Physics::Raycast(origin, Vector3::down(), hit)) << origin.x;  // unbounded ray
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f) << origin.x;
    }
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(PhysicsTest, AColliderReparentedOntoABodyJoinsItAndLeavesItAgain) {
    Ground();
    Rigidbody* body = DynamicBox("Body", {0, 3, 0});
    GameObject* cargo = Make("Cargo");
    cargo->transform()->SetPosition({5, 0.5f, 0});
    auto* box = cargo->AddComponent<BoxCollider>();
    Steps(5);
    // A collider with no Rigidbody on its object or above it has no attached body.
    EXPECT_EQ(box->attachedRigidbody(), nullptr);

    cargo->transform()->SetParent(body->transform());
    // Only the parent changes, no component is added, so the steps must notice the move and
    // regroup the collider.
    Steps(2);
    EXPECT_EQ(box->attachedRigidbody(), body);

    cargo->transform()->SetParent(nullptr);
    Steps(2);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// A bus pressed against a fence shudders: for a step or two Bullet finds no contact, then the
// same contact again. That is one touch until the two have really parted.
TEST_F(PhysicsTest, ABodyGrindingAgainstAFenceHitsItOnceUntilTheyReallyPart) {
    struct Grind : Component {
        void FixedUpdate() override {
            Rigidbody* body = GetComponent<Rigidbody>();
            // On every fifteenth step the throw replaces the push, and the early return keeps it
            // from being weakened. At -1.5 m/s the box moves 3 cm in one step.
            if (shudders && ++step % 15 == 0) {  // thrown a few centimetres off the fence, and back
                body->SetVelocity({-1.5f, 0, body->velocity().z});
                return;
            }
            // On 10 kg this adds 0.4 m/s per step, so a throw of -1.5 m/s is turned round in about
            // four steps.
            if (pushing) body->AddForce({200, 0, 0});
            body->SetVelocity({body->velocity().x, body->velocity().y, 1.5f});  // sliding along it
        }
        int step = 0;
        bool pushing = true, shudders = true;
    };
    Ground();
    GameObject* fence = Make("Fence");
    // The fence's near face is at x = 1 and the box's side starts at 0.9, so the push soon closes
    // the gap. The fence is 30 m long, and sliding at 1.5 m/s the box stays beside it throughout.
    fence->transform()->SetPosition({1.1f, 1, 0});
    fence->transform()->SetLocalScale({0.2f, 2, 30});
    fence->AddComponent<BoxCollider>();
    Rigidbody* box = DynamicBox("Box", {0.4f, 0.5f, -10});
    box->SetMass(10);
    box->SetConstraints(RigidbodyConstraints::kFreezeRotation);
    auto* grind = box->gameObject()->AddComponent<Grind>();
    auto* log = box->gameObject()->AddComponent<MessageLog>();
    // Counts the fence alone, since the box's log also receives its contact with the ground.
    auto hits = [&] { return std::count(log->lines.begin(), log->lines.end(), "hit:Fence"); };

    Steps(100);  // two seconds of grinding, with six shudders
    EXPECT_EQ(hits(), 1);
    EXPECT_EQ(std::count(log->lines.begin(), log->lines.end(), "left:Fence"), 0);

    // Both must stop, or the push would drive the box back to the fence while the exit is awaited.
    grind->pushing = grind->shudders = false;
    box->transform()->SetPosition({-1.5f, 0.5f, box->transform()->position().z});  // well clear
    Steps(5);
    EXPECT_EQ(std::count(log->lines.begin(), log->lines.end(), "left:Fence"), 0) << "parted only just now";
    Steps(20);
    EXPECT_EQ(std::count(log->lines.begin(), log->lines.end(), "left:Fence"), 1);

    grind->pushing = true;  // driven back into it: a new hit
    // The gap is 2 m, which the push covers in roughly 23 steps. Shudders remain off, so the
    // second hit comes from the real parting.
    Steps(60);
    EXPECT_EQ(hits(), 2);
}

}  // namespace
}  // namespace engine::testing

/*
 * Asks which 2D collider lies under a world point and compares the answer with the shape worked
 * out by hand. Colliders are built on objects, a frame is run, and the query is then made with
 * different points, layer masks and enabled states. Later changes to those states are queried
 * without another frame, so they must count at once.
 */
#include "core/physics/box_collider_2d.h"
#include "core/physics/circle_collider_2d.h"
#include "core/physics/physics_2d.h"
#include "core/scene/transform.h"
#include "tests/support/engine_fixture.h"

namespace engine {
namespace {

using testing::EngineTest;

class Physics2DTest : public EngineTest {};

TEST_F(Physics2DTest, APointFindsTheTurnedScaledShapesOnTheLayersAsked) {
    GameObject* door = Make("Door");
    door->layer = 0;
    auto* box = door->AddComponent<BoxCollider2D>();
    box->size = {2, 1};
    door->transform()->SetEulerAngles({0, 0, 90});  // now 1 wide and 2 high
    GameObject* coin = Make("Coin");
    coin->layer = 8;
    coin->transform()->SetPosition({3, 0, 5});  // its depth does not matter
    coin->transform()->SetLocalScale({2, 2, 1});
    auto* circle = coin->AddComponent<CircleCollider2D>();
    circle->offset = {0, 0.25f};  // 0.5 world units up
    Frames(1);

    struct Case {
        Vector2 point;
        uint32_t mask;
        Collider2D* expected;
    };
    // Masks hold one bit per layer, so bit 8 selects the coin and its complement selects every
    // layer but the coin's.
    const uint32_t coins = 1u << 8;
    const Case cases[] = {
        {{0.4f, 0.9f}, Physics2D::kAllLayers, box},
        {{0.9f, 0.4f}, Physics2D::kAllLayers, nullptr},  // inside only had it not turned
        {{0.499f, -0.999f}, Physics2D::kAllLayers, box},  // just inside the corner
        {{3.0f, 1.4f}, Physics2D::kAllLayers, circle},   // radius 1 around (3, 0.5)
        {{3.0f, -0.6f}, Physics2D::kAllLayers, nullptr},
        {{3.0f, 1.4f}, ~coins, nullptr},
        {{0.4f, 0.9f}, coins, nullptr},
        {{3.0f, 0.5f}, coins, circle},
    };
    // For example, (3, 1.4) is 0.9 from the circle's centre and hits, while (3, -0.6) is 1.1 away
    // and misses.
    for (const Case& c : cases)
        EXPECT_EQ(Physics2D::OverlapPoint(c.point, c.mask), c.expected) << c.point.x << ", " << c.point.y << " mask " << c.mask;
}

TEST_F(Physics2DTest, OnlyEnabledCollidersOfActiveObjectsCountAndTheTopmostWins) {
    // Both boxes stay at the origin, so the queried point is inside each and only the order
    // decides.
    auto* below = Make("Below")->AddComponent<BoxCollider2D>();
    auto* above = Make("Above")->AddComponent<BoxCollider2D>();
    Frames(1);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), above) << "the last in hierarchy order is drawn on top";
    above->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), below);
    below->gameObject()->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

}  // namespace
}  // namespace engine

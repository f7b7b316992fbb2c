/*
 * Checks how a template becomes a live object: a registered path loads it, and instantiating it
 * runs the builder on a new root at the requested position. A component that records its position
 * on waking shows that the pose is set beforehand. The second test covers an unregistered path and
 * a builder that throws, both of which must yield null.
 */
#include "core/scene/behaviour.h"
#include "core/system/logger.h"
#include "core/scene/resources.h"
#include "tests/support/engine_fixture.h"

#include <stdexcept>

namespace engine {
namespace {

using testing::EngineTest;

class PoseAtAwake : public Behaviour {
public:
    // Copies the position at this moment, so that a pose applied after waking would show up as a
    // wrong value.
    void Awake() override { seen = transform()->position(); }
    Vector3 seen;
};

class ResourcesTest : public EngineTest {};

TEST_F(ResourcesTest, LoadedTemplateIsCreatedAtItsPoseBeforeItWakes) {
    Resources::Register("Players/Bus", ObjectTemplate{"Bus", [](GameObject& root) {
                                                          root.AddComponent<PoseAtAwake>();
                                                          GameObject::Create("Door", root.transform());
                                                      }});
    auto bus = Resources::Load("Players/Bus");
    ASSERT_TRUE(bus);
    GameObject* first = Instantiate(*bus, {5, 0, 2});
    GameObject* second = Instantiate(*bus, {-1, 0, 0});
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetComponent<PoseAtAwake>()->seen, (Vector3{5, 0, 2}));
    EXPECT_NE(first->transform()->Find("Door"), nullptr);
    EXPECT_TRUE(first->activeInHierarchy());
}

TEST_F(ResourcesTest, UnknownPathLoadsNothingAndAFailingBuildLeavesNothing) {
    EXPECT_EQ(Resources::Load("Levels/Nowhere"), nullptr);
    LogCapture capture;
    // The builder has already added a child when it throws, so an equal count afterwards means
    // that neither the root nor the part stays behind.
    size_t before = engine().objectCount();
    ObjectTemplate broken{"Broken", [](GameObject& root) {
                              GameObject::Create("part", root.transform());
                              throw std::runtime_error("missing wheel data");
                          }};
    EXPECT_EQ(Instantiate(broken), nullptr);
    EXPECT_EQ(engine().objectCount(), before);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Broken"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "missing wheel data"));
}

}  // namespace
}  // namespace engine

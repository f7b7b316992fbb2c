/*
 * Checks the singleton base class, the component that keeps its object across loads, and the array
 * helper. The singleton tests follow the shared static instance as duplicates wake, are removed at
 * the end of a frame, or move to the root to outlive a replacing load. That instance is shared by
 * the tests, and one of them resets it by hand.
 */
#include "core/scene/array_extentions.h"
#include "core/scene/dont_destroy_on_load_instance.h"
#include "core/scene/scene_manager.h"
#include "core/scene/singleton.h"
#include "tests/support/engine_fixture.h"

namespace engine {
namespace {

using testing::EngineTest;

class Hub : public Singleton<Hub> {};

class SingletonTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // An empty recipe neither prepares nor builds anything, so loading it simply replaces the
        // current scene.
        engine().scenes().Register("Next", SceneRecipe{});
    }
};

TEST_F(SingletonTest, FirstInstanceStaysAndADuplicateRemovesOnlyItself) {
    auto* first = Make("first")->AddComponent<Hub>();
    auto* secondObject = Make("second");
    Ref<Hub> second(secondObject->AddComponent<Hub>());
    EXPECT_EQ(Hub::Instance(), first);
    // The duplicate is still there until a frame has run. After that its component is gone, but
    // the object that carried it remains.
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_TRUE(Ref<GameObject>(secondObject));
    EXPECT_EQ(Hub::Instance(), first);
}

TEST_F(SingletonTest, DestroyingTheDuplicateClearsTheInstanceUntilTheNextLookup) {
    auto* first = Make("first")->AddComponent<Hub>();
    Make("second")->AddComponent<Hub>();
    EXPECT_EQ(Hub::instance.get(), first);
    Frames(1);  // the duplicate's removal clears the shared instance
    // The static field is read directly, because Instance() would search for the survivor and hide
    // the gap.
    EXPECT_FALSE(Hub::instance);
    EXPECT_EQ(Hub::Instance(), first);  // found again among the active components
}

TEST_F(SingletonTest, KeptAliveInstanceMovesToTheRootAndSurvivesAReplacingLoad) {
    auto* parent = Make("parent");
    auto* child = Make("hub", parent->transform());
    // The object is inactive while the component is added, so the flag is already set when
    // activation wakes it.
    child->SetActive(false);
    auto* hub = child->AddComponent<Hub>();
    hub->dontDestroyOnLoad = true;
    child->SetActive(true);
    EXPECT_EQ(child->transform()->parent(), nullptr);

    auto* duplicateObject = Make("duplicate", parent->transform());
    duplicateObject->SetActive(false);
    duplicateObject->AddComponent<Hub>()->dontDestroyOnLoad = true;
    duplicateObject->SetActive(true);
    EXPECT_EQ(duplicateObject->transform()->parent(), nullptr);  // moved even though removed

    // The old parent shows that the load really destroyed what was not kept. The duplicate's
    // object outlives it because it was moved to the root and kept too.
    Ref<GameObject> parentRef(parent), hubObject(child), duplicateRef(duplicateObject);
    SceneManager::LoadScene("Next");
    Frames(2);
    EXPECT_FALSE(parentRef);
    EXPECT_TRUE(hubObject);
    EXPECT_TRUE(duplicateRef);
    EXPECT_EQ(Hub::Instance(), hub);
}

TEST_F(SingletonTest, InstanceIsEmptyWhenNoneIsActive) {
    auto* object = Make();
    object->AddComponent<Hub>();
    object->SetActive(false);
    // Drops what waking stored, so that the look-up has to search and finds no active component.
    Hub::instance.reset();
    EXPECT_EQ(Hub::Instance(), nullptr);
}

TEST_F(SingletonTest, DontDestroyOnLoadInstanceKeepsItsObject) {
    auto* object = Make("kept");
    object->AddComponent<DontDestroyOnLoadInstance>();
    SceneManager::LoadScene("Next");
    Frames(2);
    EXPECT_EQ(GameObject::Find("kept"), object);
}

TEST(ArrayExtentionsTest, AddCopiesAndAppends) {
    std::vector<int> empty;
    EXPECT_EQ(ArrayExtentions::Add(empty, 7), (std::vector<int>{7}));
    // A null source counts as an empty one, and a source that is given keeps its size.
    EXPECT_EQ(ArrayExtentions::Add<int>(nullptr, 7), (std::vector<int>{7}));
    std::vector<int> two{1, 2};
    EXPECT_EQ(ArrayExtentions::Add(two, 3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(two.size(), 2u);
}

}  // namespace
}  // namespace engine

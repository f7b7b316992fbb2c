/*
 * Checks the life of scene objects: when each hook of a behaviour runs, how activation spreads
 * through parents and children, and when destruction takes effect. A recording behaviour writes
 * each hook into one shared journal, and the tests compare it after an action or a number of
 * frames, clearing it in between to look at one stage. Further tests cover application events,
 * lookup by name and tag, and keeping the world pose on a change of parent.
 */
#include "core/scene/behaviour.h"
#include "tests/support/engine_fixture.h"

#include <string>
#include <vector>

namespace engine {
namespace {

using testing::EngineTest;

std::vector<std::string> journal;

// The label tells several recorders apart in the common journal, so the order between objects can
// be checked too.
class Recorder : public Behaviour {
public:
    explicit Recorder(std::string label) : label_(std::move(label)) {}
    void Awake() override { journal.push_back(label_ + ".Awake"); }
    void OnEnable() override { journal.push_back(label_ + ".OnEnable"); }
    void Start() override { journal.push_back(label_ + ".Start"); }
    void FixedUpdate() override { journal.push_back(label_ + ".FixedUpdate"); }
    void Update() override { journal.push_back(label_ + ".Update"); }
    void LateUpdate() override { journal.push_back(label_ + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(label_ + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label_ + ".OnDestroy"); }

private:
    std::string label_;
};

// Overrides no hook at all, as the counterpart to Recorder in the test of the hook mask.
class Quiet : public Behaviour {};

class AppListener : public Behaviour {
public:
    void OnApplicationPause(bool paused) override { journal.push_back(paused ? "paused" : "resumed"); }
    void OnApplicationQuit() override { journal.push_back("quit"); }
};

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The journal is global and would otherwise carry lines over from the test before.
        journal.clear();
    }
};

TEST_F(LifecycleTest, ActiveObjectWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    auto* object = Make();
    // Awake and OnEnable run inside AddComponent, before any frame, while Start waits for the
    // first frame.
    object->AddComponent<Recorder>("a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    journal.clear();
    Frames(1, 0.02);
    // No FixedUpdate here although the frame lasts a whole fixed step: the behaviour had not
    // started yet. From the second frame on it comes ahead of Update.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
    journal.clear();
    Frames(1, 0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
    auto* object = Make();
    object->SetActive(false);
    // Adding to an inactive object wakes nothing. Awake is put off until activation and then runs
    // right before OnEnable.
    object->AddComponent<Recorder>("a");
    Frames(2);
    EXPECT_TRUE(journal.empty());
    object->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    journal.clear();
    Frames(1, 0.01);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, SetActiveRunsThroughTheHierarchyAndKeepsChildrensOwnFlags) {
    auto* parent = Make("parent");
    auto* child = Make("child", parent->transform());
    auto* grandchild = Make("grandchild", child->transform());
    auto* hidden = Make("hidden", parent->transform());
    // Switched off by its own flag, so h must stay out of the journal throughout, even when the
    // parent is shown again.
    hidden->SetActive(false);
    parent->AddComponent<Recorder>("p");
    child->AddComponent<Recorder>("c");
    grandchild->AddComponent<Recorder>("g");
    hidden->AddComponent<Recorder>("h");
    Frames(1);
    journal.clear();

    parent->SetActive(false);
    // Disabling goes from the deepest child up and enabling from the parent down, so a child's
    // OnEnable finds its parent already enabled.
    EXPECT_EQ(journal, (std::vector<std::string>{"g.OnDisable", "c.OnDisable", "p.OnDisable"}));
    EXPECT_FALSE(grandchild->activeInHierarchy());
    // Only the effective state changed. The grandchild keeps its own flag, which is how it comes
    // back along with the parent.
    EXPECT_TRUE(grandchild->activeSelf());
    journal.clear();
    Frames(1);
    EXPECT_TRUE(journal.empty());

    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.OnEnable", "c.OnEnable", "g.OnEnable"}));
    EXPECT_FALSE(hidden->activeInHierarchy());
}

TEST_F(LifecycleTest, DisabledBehaviourIsAwokenButNeitherEnabledNorUpdated) {
    auto* object = Make();
    object->SetActive(false);
    auto* recorder = object->AddComponent<Recorder>("a");
    // Disabled before the object is first activated: Awake still runs, while OnEnable and Start
    // wait for SetEnabled(true).
    recorder->SetEnabled(false);
    object->SetActive(true);
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake"}));
    journal.clear();
    recorder->SetEnabled(true);
    Frames(1, 0.01);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    auto* object = Make();
    auto* recorder = object->AddComponent<Recorder>("a");
    Ref<GameObject> objectRef(object);
    Ref<Recorder> recorderRef(recorder);
    Frames(1);
    journal.clear();

    // The object still gets its Update and LateUpdate in the coming frame; OnDisable and then
    // OnDestroy follow at its end.
    Object::Destroy(object);
    EXPECT_TRUE(objectRef);  // still there until the frame ends
    Frames(1, 0.01);
    // Whether a fixed step falls into this 0.01 s frame depends on time left over from earlier, so
    // that line is removed before the order is compared.
    std::erase(journal, "a.FixedUpdate");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(objectRef);
    // Destroying the object takes its components along, and a Ref to one of them empties as well.
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(recorderRef.get(), nullptr);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    auto* object = Make();
    auto* recorder = object->AddComponent<Recorder>("a");
    Ref<Recorder> ref(recorder);
    Object::Destroy(recorder);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(object->transform(), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameSeconds) {
    auto* object = Make();
    Ref<GameObject> ref(object);
    Object::Destroy(object, 1.0f);
    // At a sixtieth of a second a frame, 59 frames make 0.983 s and 61 make 1.017 s, so both
    // checks keep a frame's distance from the exact second.
    Frames(59);
    EXPECT_TRUE(ref);
    Frames(2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, OnlyComponentsWithFrameHooksAreVisited) {
    // The mask names just the hooks that run every frame. Awake, Start and the enabling and
    // destroying hooks of Recorder do not count.
    EXPECT_EQ(FrameHooksOf<Quiet>(), kHookNone);
    EXPECT_EQ(FrameHooksOf<Recorder>(), kHookFixedUpdate | kHookUpdate | kHookLateUpdate);
}

TEST_F(LifecycleTest, PauseAndQuitReachActiveComponentsOnly) {
    Make("awake")->AddComponent<AppListener>();
    auto* hidden = Make("hidden");
    hidden->AddComponent<AppListener>();
    hidden->SetActive(false);
    engine().Pause(true);
    engine().Pause(false);
    engine().Quit();
    // A repeated Quit must not announce itself again: the journal holds a single quit.
    engine().Quit();
    EXPECT_EQ(journal, (std::vector<std::string>{"paused", "resumed", "quit"}));
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(LifecycleTest, FindLooksOnlyAtActiveObjects) {
    auto* a = Make("target");
    a->tag = "Player";
    EXPECT_EQ(GameObject::Find("target"), a);
    EXPECT_EQ(GameObject::FindWithTag("Player"), a);
    // Lookup goes by the active state, so the object still exists with its name unchanged and yet
    // is not found.
    a->SetActive(false);
    EXPECT_EQ(GameObject::Find("target"), nullptr);
}

TEST_F(LifecycleTest, TransformKeepsWorldPoseWhenReparented) {
    auto* parent = Make("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    auto* child = Make("child");
    child->transform()->SetPosition({10, 0, 5});
    // Changing the parent keeps the world position and recomputes the local one: the offset (0, 0,
    // 5) seen from the turned parent becomes (-5, 0, 0).
    child->transform()->SetParent(parent->transform());
    Vector3 world = child->transform()->position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.z, 5, 1e-4);
    Vector3 local = child->transform()->localPosition();
    EXPECT_NEAR(local.x, -5, 1e-4);  // +z in world is -x in a frame turned 90 degrees
    EXPECT_NEAR(local.z, 0, 1e-4);
    EXPECT_EQ(parent->transform()->Find("child"), child->transform());
}

}  // namespace
}  // namespace engine

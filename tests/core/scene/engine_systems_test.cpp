/*
 * Checks how the engine orders, adds and frees its systems. Recording systems append a line to one
 * shared list at each hook, and the tests run single frames and compare that list. Expected are a
 * fixed order within each pass whatever the order of adding, freeing in reverse, one system per
 * type, and a clear rule for systems added in the middle of a pass. Since destructors write to the
 * list as well, it has to be cleared at the right moments.
 */
#include "core/scene/engine.h"
#include "core/system/logger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// What the systems below did, in order: "<name>.<hook>".
std::vector<std::string> calls;

// A system that writes each of its turns down.
template <SystemOrder Order>
class Recorder : public EngineSystem {
public:
    // The order is a template argument, so each order makes a type of its own; that lets several
    // recorders live in one engine, which takes one system per type.
    static constexpr SystemOrder kOrder = Order;
    explicit Recorder(std::string name = "") : name_(std::move(name)) {}
    // Runs when the engine is torn down, so the order of freeing lands in the same list as the
    // hooks.
    ~Recorder() override { calls.push_back(name_ + ".freed"); }
    void BeforeFrame() override { calls.push_back(name_ + ".before"); }
    void FixedStep(float) override { calls.push_back(name_ + ".fixed"); }
    void AfterUpdate() override { calls.push_back(name_ + ".after"); }
    void Render() override { calls.push_back(name_ + ".render"); }
    const std::string& name() const { return name_; }

private:
    std::string name_;
};
using WindowRecorder = Recorder<SystemOrder::kWindow>;
using InputRecorder = Recorder<SystemOrder::kInput>;
using PhysicsRecorder = Recorder<SystemOrder::kPhysics>;

// One frame at the fixed step, so every pass runs once.
void OneFrame(Engine& engine) { engine.Frame(engine.time().fixedDeltaTime); }

class EngineSystemsTest : public ::testing::Test {
protected:
    // An engine local to an earlier test writes its freed lines after that test's body is done, so
    // leftovers are dropped here.
    void SetUp() override { calls.clear(); }
    // Keeps the relative order of the first pass and leaves out the other hooks, which the test of
    // late additions does not look at.
    static std::vector<std::string> BeforeFrameCalls() {
        std::vector<std::string> before;
        for (const std::string& call : calls)
            if (call.ends_with(".before")) before.push_back(call);
        return before;
    }
};

TEST_F(EngineSystemsTest, EachPassGoesInTheDeclaredOrderWhoeverAddedFirst) {
    using Add = void (*)(Engine&);
    // Lambdas without captures convert to plain function pointers, so the three can be stored and
    // added in any order.
    const Add window = [](Engine& e) { e.AddSystem<WindowRecorder>("window"); };
    const Add input = [](Engine& e) { e.AddSystem<InputRecorder>("input"); };
    const Add physics = [](Engine& e) { e.AddSystem<PhysicsRecorder>("physics"); };
    const std::vector<std::vector<Add>> addOrders = {
        {window, input, physics}, {physics, input, window}, {input, physics, window}};
    for (size_t i = 0; i < addOrders.size(); ++i) {
        SCOPED_TRACE("add order " + std::to_string(i));
        {
            Engine engine;
            for (Add add : addOrders[i]) add(engine);
            calls.clear();
            OneFrame(engine);
            // Each hook runs through all systems before the next hook begins. Window, input,
            // physics is the declared order, and the three rounds must agree on it.
            EXPECT_EQ(calls, (std::vector<std::string>{"window.before", "input.before", "physics.before", "window.fixed",
                                                        "input.fixed", "physics.fixed", "window.after", "input.after",
                                                        "physics.after", "window.render", "input.render",
                                                        "physics.render"}));
            // Cleared while the engine still lives; the closing brace then destroys it, and only
            // the freed lines remain to compare.
            calls.clear();
        }
        EXPECT_EQ(calls, (std::vector<std::string>{"physics.freed", "input.freed", "window.freed"})) << "last turn first";
    }
}

TEST_F(EngineSystemsTest, ASecondSystemOfATypeIsRefusedAndTheFirstKeepsRunning) {
    Engine engine;
    LogCapture log;
    // The names tell the instances apart: a replaced first system would show up as second or third
    // in the calls.
    InputRecorder& first = engine.AddSystem<InputRecorder>("first");
    InputRecorder& again = engine.AddSystem<InputRecorder>("second");
    InputRecorder& found = engine.GetOrAddSystem<InputRecorder>("third");
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(&found, &first);
    EXPECT_EQ(first.name(), "first");
    // Only the repeated AddSystem logs an error. GetOrAddSystem returns the existing system
    // quietly and ignores the new name.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "GetOrAddSystem finding one is no mistake";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Recorder<"));  // the type, readable
    EXPECT_TRUE(log.Contains(LogLevel::Error, "refused"));
    calls.clear();
    OneFrame(engine);
    EXPECT_EQ(calls, (std::vector<std::string>{"first.before", "first.fixed", "first.after", "first.render"}))
        << "nothing freed, nothing called twice";
}

// Adds services on its first BeforeFrame, as a first use does, one turn before its own and one after.
class Starter : public EngineSystem {
public:
    // Lies between input and physics, so the systems added below fall on both sides of the turn
    // being taken.
    static constexpr SystemOrder kOrder = SystemOrder::kWebReplies;
    void BeforeFrame() override {
        calls.push_back("starter.before");
        Engine& engine = Engine::Current();
        // Runs again in each frame, but from the second on these calls just find the systems
        // already there.
        engine.GetOrAddSystem<InputRecorder>("input");
        engine.GetOrAddSystem<WindowRecorder>("window");
        engine.GetOrAddSystem<PhysicsRecorder>("physics");
    }
};

TEST_F(EngineSystemsTest, ASystemAddedDuringAPassTakesItsTurnThisPassWhenItComesLater) {
    Engine engine;
    engine.AddSystem<Starter>();
    engine.AddSystem<Recorder<SystemOrder::kService>>("last");
    // The two placed before the starter begin with the next pass; the one after it runs in this
    // one; none is called twice.
    OneFrame(engine);
    // Inserting window and input ahead of the starter shifts the later entries. The pass must
    // neither run the starter again nor skip or repeat last.
    EXPECT_EQ(BeforeFrameCalls(), (std::vector<std::string>{"starter.before", "physics.before", "last.before"}));
    calls.clear();
    OneFrame(engine);
    EXPECT_EQ(BeforeFrameCalls(), (std::vector<std::string>{"window.before", "input.before", "starter.before",
                                                            "physics.before", "last.before"}));
}

}  // namespace
}  // namespace engine

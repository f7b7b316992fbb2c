/*
 * Checks the rules that decide which of several components of one type is the shared instance and
 * what becomes of the other. Small behaviours claim the instance in Awake, one for each rule, and
 * a table turns them into uniform entries with the expected outcome. Both tests walk that table:
 * one adds two objects and looks at who survives, the other destroys the shared one and adds a
 * third.
 */
#include "core/scene/behaviour.h"
#include "core/scene/first_instance_wins.h"
#include "core/scene/last_instance_wins.h"
#include "tests/support/engine_fixture.h"

#include <functional>

namespace engine {
namespace {

using testing::EngineTest;

// The class passes itself to the base template, so it has an instance of its own and the rules do
// not disturb each other.
class FirstKeepsDuplicates : public Behaviour, public FirstInstanceWins<FirstKeepsDuplicates> {
public:
    void Awake() override { ClaimInstance(Duplicate::Stays); }
};

class FirstRemovesComponent : public Behaviour, public FirstInstanceWins<FirstRemovesComponent> {
public:
    void Awake() override { ClaimInstance(Duplicate::RemovesComponent); }
};

class FirstRemovesObject : public Behaviour, public FirstInstanceWins<FirstRemovesObject> {
public:
    void Awake() override { ClaimInstance(Duplicate::RemovesObject); }
};

class NewestWins : public Behaviour, public LastInstanceWins<NewestWins> {
public:
    void Awake() override { ClaimInstance(); }
};

// Something else on the duplicate's object, to tell a removed component from a removed object.
class Neighbour : public Behaviour {};

// Hides the concrete type behind functions returning Behaviour, so one test body serves all the
// rules. The flags describe the second component added.
struct Rule {
    const char* name;
    std::function<Behaviour*(GameObject*)> add;
    std::function<Behaviour*()> shared;
    bool secondIsShared;
    bool secondComponentStays;
    bool secondObjectStays;
};

template <class T>
Rule RuleOf(const char* name, bool secondIsShared, bool secondComponentStays, bool secondObjectStays) {
    // The lambdas have no captures and reach the type through T alone, so a rule can be copied
    // freely.
    return {name, [](GameObject* object) { return object->AddComponent<T>(); }, [] { return T::instance.get(); },
            secondIsShared, secondComponentStays, secondObjectStays};
}

const Rule kRules[] = {
    RuleOf<FirstKeepsDuplicates>("first wins, duplicate stays", false, true, true),
    RuleOf<FirstRemovesComponent>("first wins, duplicate removes its component", false, false, true),
    RuleOf<FirstRemovesObject>("first wins, duplicate removes its object", false, false, false),
    RuleOf<NewestWins>("last wins", true, true, true),
};

class InstanceRulesTest : public EngineTest {};

TEST_F(InstanceRulesTest, TheRuleChoosesTheSharedOneAndHowTheOtherEnds) {
    for (const Rule& rule : kRules) {
        SCOPED_TRACE(rule.name);
        // Ref turns false once its target is destroyed, so survival can be tested where a raw
        // pointer would dangle.
        Ref<Behaviour> first(rule.add(Make("first")));
        GameObject* secondObject = Make("second");
        secondObject->AddComponent<Neighbour>();
        Ref<Behaviour> second(rule.add(secondObject));
        Ref<GameObject> secondObjectRef(secondObject);
        // Removal of a duplicate is checked only after a full frame, as destroying takes effect at
        // the frame's end.
        Frames(1);

        EXPECT_EQ(rule.shared(), rule.secondIsShared ? second.get() : first.get());
        EXPECT_TRUE(first);
        EXPECT_EQ(static_cast<bool>(second), rule.secondComponentStays);
        EXPECT_EQ(static_cast<bool>(secondObjectRef), rule.secondObjectStays);
        // The raw pointer may be used only while the Ref says the object is alive. The neighbour
        // must survive when just the duplicate component was removed.
        if (secondObjectRef) {
            EXPECT_NE(secondObject->GetComponent<Neighbour>(), nullptr);
        }
    }
}

TEST_F(InstanceRulesTest, DestroyingTheSharedOneEmptiesItUntilTheNextOneIsCreated) {
    for (const Rule& rule : kRules) {
        SCOPED_TRACE(rule.name);
        rule.add(Make("older"));
        rule.add(Make("newer"));
        Frames(1);
        ASSERT_NE(rule.shared(), nullptr);
        // Destroys whichever one the rule chose: older where the first wins, newer where the last
        // wins.
        Object::Destroy(rule.shared()->gameObject());
        Frames(1);
        EXPECT_EQ(rule.shared(), nullptr) << "no survivor is promoted";

        // Adding to an active object runs Awake at once, so the new one is shared without a frame
        // in between.
        Behaviour* next = rule.add(Make("next"));
        EXPECT_EQ(rule.shared(), next);
    }
}

}  // namespace
}  // namespace engine

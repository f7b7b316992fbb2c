/*
 * Checks that look-ups by name give the same answer as a plain visit to the objects of the current
 * engine. The fixture holds two reference walks, one for objects and one for buttons, and a helper
 * compares both pairs of answers for a list of names. The first test repeats that comparison after
 * objects are made, reordered, renamed, disabled and destroyed, so an index that misses a change
 * disagrees with the walk. The second test checks the content and order of the active button list.
 */
#include "core/ui/button.h"
#include "core/ui/ui_queries.h"
#include "tests/support/ui_fixture.h"

#include <string>
#include <vector>

namespace engine {
namespace {

// Look-ups by name come from an index; they must answer what a walk of the scenes answers.
class NameLookupTest : public testing::UiTest {
protected:
    // The visitor returns true to go on and false to stop, so the first match in walk order wins
    // when a name occurs twice.
    static GameObject* WalkFind(const std::string& name) {
        GameObject* found = nullptr;
        Engine::Current().ForEachObject(
            [&](GameObject* object) {
                if (object->name() != name) return true;
                found = object;
                return false;
            },
            false);
        return found;
    }
    static Button* WalkFindButton(const std::string& name) {
        Button* found = nullptr;
        Engine::Current().ForEachObject(
            [&](GameObject* object) {
                // A matching object whose buttons are disabled does not end the walk, since a
                // later object may share its name and have a usable one.
                for (Button* button : object->GetComponents<Button>())
                    if (!found && button->isActiveAndEnabled() && object->name() == name) found = button;
                return !found;
            },
            false);
        return found;
    }
    void ExpectSameAsWalk(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            EXPECT_EQ(GameObject::Find(name), WalkFind(name)) << name;
            EXPECT_EQ(UiQueries::FindButton(name), WalkFindButton(name)) << name;
        }
    }
};

TEST_F(NameLookupTest, FindAnswersAsAWalkOfTheScenesThroughEveryChange) {
    // "none" is not created at any point and so covers a plain miss, while "renamed" starts as a
    // miss and "old name" becomes one.
    const std::vector<std::string> names = {"twin", "hidden", "renamed", "old name", "leaving", "close", "none"};
    Canvas* canvas = MakeCanvas("canvas", 0);
    // Made before "first", so this branch and its twin lead the hierarchy until the sibling order
    // changes.
    GameObject* later = Make("later");
    GameObject* first = Make("first");
    Button* close = MakeButton("close", canvas);
    GameObject* twinInLater = Make("twin", later->transform());
    GameObject* twinInFirst = Make("twin", first->transform());
    Make("hidden")->SetActive(false);
    GameObject* renamed = Make("old name");
    GameObject* leaving = Make("leaving");
    ExpectSameAsWalk(names);
    EXPECT_EQ(GameObject::Find("twin"), twinInLater) << "the first in hierarchy order";

    first->transform()->SetSiblingIndex(0);  // the other twin comes first now
    renamed->SetName("renamed");
    Object::Destroy(leaving);  // still there until the frame ends, but no longer found
    close->SetEnabled(false);
    ExpectSameAsWalk(names);
    EXPECT_EQ(GameObject::Find("twin"), twinInFirst);
    EXPECT_EQ(GameObject::Find("old name"), nullptr);
    EXPECT_EQ(GameObject::Find("renamed"), renamed);

    Frames(1);
    close->SetEnabled(true);
    Object::Destroy(twinInFirst);
    Frames(1);
    // One twin is destroyed by now, and deactivating this parent hides the other, so the name has
    // no match left.
    later->SetActive(false);
    ExpectSameAsWalk(names);
    EXPECT_EQ(GameObject::Find("twin"), nullptr);
    EXPECT_EQ(UiQueries::FindButton("close"), close);
}

TEST_F(NameLookupTest, ActiveButtonsAreTheEnabledButtonsInHierarchyOrder) {
    Canvas* canvas = MakeCanvas("canvas", 0);
    // Made in the order b, a, so a list sorted by name would fail the first comparison.
    Button* b = MakeButton("b", canvas);
    Button* a = MakeButton("a", canvas);
    Button* off = MakeButton("off", canvas);
    off->gameObject()->SetActive(false);
    EXPECT_EQ(UiQueries::ActiveButtons(), (std::vector<Button*>{b, a}));
    a->transform()->SetSiblingIndex(0);
    off->gameObject()->SetActive(true);
    EXPECT_EQ(UiQueries::ActiveButtons(), (std::vector<Button*>{a, b, off}));
}

}  // namespace
}  // namespace engine

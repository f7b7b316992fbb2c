/*
 * Checks the per-type lists through which the renderer finds its components: who is in them, when
 * they leave, and in what order they are visited. A typed suite runs the same membership tests for
 * each listed component type, going through enabling, activation and destruction. Tests of their
 * own then cover the visiting order, which must follow the scene hierarchy and not the order of
 * enabling, and the drawing order of root canvases.
 */
#include "core/graphics/camera.h"
#include "core/ui/canvas.h"
#include "core/scene/component_registry.h"
#include "core/graphics/light.h"
#include "core/graphics/line_renderer.h"
#include "core/graphics/mesh_renderer.h"
#include "core/graphics/particle_effect.h"
#include "core/graphics/terrain.h"
#include "tests/support/engine_fixture.h"

#include <vector>

namespace engine {
namespace {

using testing::EngineTest;

// What the renderer would visit this frame.
template <class T>
std::vector<T*> Listed() {
    // Collected in visiting order, so comparing the vector checks order as well as membership.
    std::vector<T*> listed;
    ComponentRegistry<T>::ForEachInHierarchy([&](T* component) { listed.push_back(component); });
    return listed;
}

// Every component the renderer reads keeps itself in its list.
template <class T>
class ListedComponentTest : public EngineTest {};
using ListedTypes = ::testing::Types<MeshRenderer, Terrain, LineRenderer, Light, ParticleEffect, Canvas, Camera>;
TYPED_TEST_SUITE(ListedComponentTest, ListedTypes);

TYPED_TEST(ListedComponentTest, InWhileEnabledOnAnActiveObjectOutOtherwise) {
    using T = TypeParam;
    // The base class depends on the type parameter, so inherited members are found only through
    // this->.
    GameObject* parent = this->Make("parent");
    GameObject* child = this->Make("child", parent->transform());
    T* component = child->AddComponent<T>();
    EXPECT_EQ(Listed<T>(), std::vector<T*>{component});

    component->SetEnabled(false);
    EXPECT_TRUE(Listed<T>().empty());
    component->SetEnabled(true);
    EXPECT_EQ(Listed<T>(), std::vector<T*>{component});

    parent->SetActive(false);  // hidden from above
    EXPECT_TRUE(Listed<T>().empty());
    // Two separate reasons to be hidden now overlap. Lifting the parent's must not list the
    // component while the child's own flag is still off.
    child->SetActive(false);
    parent->SetActive(true);  // still hidden itself
    EXPECT_TRUE(Listed<T>().empty());
    child->SetActive(true);
    EXPECT_EQ(Listed<T>(), std::vector<T*>{component});

    // Disabled while visible, then the parent is toggled: activation alone must not bring back a
    // component that is switched off.
    component->SetEnabled(false);
    parent->SetActive(false);
    parent->SetActive(true);  // shown again, but switched off
    EXPECT_TRUE(Listed<T>().empty());
    component->SetEnabled(true);
    EXPECT_EQ(Listed<T>(), std::vector<T*>{component});
}

TYPED_TEST(ListedComponentTest, OutFromTheDestroyOnWhetherItItsObjectOrAParentGoes) {
    using T = TypeParam;
    enum class Doomed { kComponent, kObject, kParent };
    for (Doomed doomed : {Doomed::kComponent, Doomed::kObject, Doomed::kParent}) {
        SCOPED_TRACE(static_cast<int>(doomed));
        GameObject* parent = this->Make("parent");
        GameObject* child = this->Make("child", parent->transform());
        T* component = child->AddComponent<T>();
        // The casts give the three branches one common type, which the conditional operator needs.
        Object* target = doomed == Doomed::kComponent ? static_cast<Object*>(component)
                         : doomed == Doomed::kObject  ? static_cast<Object*>(child)
                                                      : static_cast<Object*>(parent);
        Object::Destroy(target);
        EXPECT_TRUE(Listed<T>().empty());  // pending till the end of the frame, already not drawn
        this->Frames(1);
        EXPECT_TRUE(Listed<T>().empty());
        // Looks at the registry's own items too, since a stale entry could be skipped by the walk
        // and still remain stored.
        EXPECT_TRUE(this->engine().template GetOrAddSystem<ComponentRegistry<T>>().items().empty());
        // Here the child and its parent outlive the component, so they are removed before the next
        // round.
        if (doomed == Doomed::kComponent) Object::Destroy(parent);
        this->Frames(1);
    }
}

class ComponentRegistryTest : public EngineTest {};

TEST_F(ComponentRegistryTest, ListedInHierarchyOrderWhateverTheOrderOfEnabling) {
    GameObject* first = Make("first");
    GameObject* second = Make("second");
    GameObject* inner = Make("inner", first->transform());
    // With its object inactive, b is created first but enabled last, so neither creation order nor
    // enabling order matches the expected list.
    second->SetActive(false);
    auto* b = second->AddComponent<MeshRenderer>();
    auto* c = inner->AddComponent<MeshRenderer>();
    auto* a = first->AddComponent<MeshRenderer>();
    auto* a2 = first->AddComponent<MeshRenderer>();
    second->SetActive(true);
    EXPECT_EQ(Listed<MeshRenderer>(), (std::vector<MeshRenderer*>{a, a2, c, b}));  // as a walk of the scene meets them

    a->SetEnabled(false);
    a->SetEnabled(true);  // enabled last, still first on its object
    EXPECT_EQ(Listed<MeshRenderer>(), (std::vector<MeshRenderer*>{a, a2, c, b}));

    // Nothing is enabled or disabled from here on. Moving objects in the hierarchy must reorder
    // the list by itself.
    second->transform()->SetAsFirstSibling();
    EXPECT_EQ(Listed<MeshRenderer>(), (std::vector<MeshRenderer*>{b, a, a2, c}));
    // The walk now meets second with b, then its child inner with c, and only then first with a
    // and a2.
    inner->transform()->SetParent(second->transform());
    EXPECT_EQ(Listed<MeshRenderer>(), (std::vector<MeshRenderer*>{b, c, a, a2}));
    inner->transform()->SetParent(nullptr);  // a root of its own, after the others
    EXPECT_EQ(Listed<MeshRenderer>(), (std::vector<MeshRenderer*>{b, a, a2, c}));
}

// The sorting order decides first and the place in the hierarchy breaks ties: menu and hud share
// 0, so menu, the earlier root, is drawn before hud, and popup with 5 comes last.
TEST_F(ComponentRegistryTest, RootCanvasesGoBySortingOrderThenHierarchy) {
    auto canvas = [&](const char* name, int order, Transform* parent = nullptr) {
        auto* made = Make(name, parent)->AddComponent<Canvas>();
        made->sortingOrder = order;
        return made;
    };
    Canvas* popup = canvas("popup", 5);
    Canvas* menu = canvas("menu", 0);
    // Its 9 would put it after popup if it counted, but only roots are returned, so it must be
    // absent from the lists below.
    canvas("nested", 9, menu->transform());  // sorts with its root
    Canvas* hud = canvas("hud", 0);
    menu->gameObject()->SetActive(false);
    menu->gameObject()->SetActive(true);  // re-shown: keeps its place before the hud
    EXPECT_EQ(Canvas::RootsInDrawingOrder(), (std::vector<Canvas*>{menu, hud, popup}));
    // Changed by plain assignment, so the next call has to sort by the current values and not by
    // an earlier result.
    hud->sortingOrder = -1;
    EXPECT_EQ(Canvas::RootsInDrawingOrder(), (std::vector<Canvas*>{hud, menu, popup}));
}

}  // namespace
}  // namespace engine

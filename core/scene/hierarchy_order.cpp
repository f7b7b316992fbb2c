/*
 * Turns a component's place in the scenes into a comparable list of integers, and reports whether
 * it or something above it is due for destruction.
 */
#include "core/scene/hierarchy_order.h"

#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "core/scene/scene.h"
#include "core/scene/scene_manager.h"
#include "core/scene/transform.h"

namespace engine {

namespace {

int SceneIndex(const Scene* scene) {
    SceneSystem& scenes = Engine::Current().scenes();
    for (int i = 0; i < scenes.sceneCount(); ++i)
        if (scenes.GetSceneAt(i) == scene) return i;
    return scenes.sceneCount();  // the kept-alive scene comes last
}

}  // namespace

// Collected from the component up to its scene, then reversed. Component 2 on child 1 of root 0 in
// scene 0 gives {0, 0, 1, -1, 2}; anything on that child's first child starts {0, 0, 1, 0} and
// sorts later, because -1 is below every sibling index.
std::vector<int> HierarchyOrder::KeyOf(const Component* component) {
    std::vector<int> key;
    GameObject* object = component->gameObject();
    int index = 0;
    object->ForEachComponent([&](Component* c) {
        if (c == component) key.push_back(index);
        ++index;
    });
    key.push_back(-1);  // an object's own components come before its children
    Transform* t = object->transform();
    for (; t->parent(); t = t->parent()) key.push_back(t->GetSiblingIndex());
    key.push_back(t->GetSiblingIndex());
    key.push_back(SceneIndex(t->gameObject()->scene()));
    std::reverse(key.begin(), key.end());
    return key;
}

bool HierarchyOrder::Leaving(const Component* component) {
    if (component->IsDestroyRequested()) return true;
    // The flag is checked on each object up to the root, as a request on an ancestor takes this
    // component with it.
    for (Transform* t = component->transform(); t; t = t->parent())
        if (t->gameObject()->IsDestroyRequested()) return true;
    return false;
}

uint64_t HierarchyOrder::version() { return Transform::hierarchyVersion(); }

}  // namespace engine

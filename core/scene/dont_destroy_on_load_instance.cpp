/*
 * Clears the parent before asking the engine, which only logs a warning and changes nothing while
 * a parent is set.
 */
#include "core/scene/dont_destroy_on_load_instance.h"

#include "core/scene/engine.h"
#include "core/scene/game_object.h"

namespace engine {

void DontDestroyOnLoadInstance::Awake() { KeepObjectAlive(*this); }

void DontDestroyOnLoadInstance::KeepObjectAlive(Component& component) {
    component.transform()->SetParent(nullptr);
    Engine::Current().DontDestroyOnLoad(component.gameObject());
}

}  // namespace engine

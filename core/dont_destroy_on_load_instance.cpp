/*
 * Moves its object to the hierarchy root on Awake, then hands it to DontDestroyOnLoad.
 */
#include "core/dont_destroy_on_load_instance.h"

#include "core/engine.h"
#include "core/game_object.h"

namespace engine {

void DontDestroyOnLoadInstance::Awake() {
    transform()->SetParent(nullptr);
    Engine::Current().DontDestroyOnLoad(gameObject());
}

}  // namespace engine

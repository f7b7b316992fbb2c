#include "widgets/wait_and_disable_2d.h"

#include "core/scene/game_object.h"

namespace game {

void WaitAndDisable2D::Awake() { RegisterInvokable("Remove", &WaitAndDisable2D::Remove); }

void WaitAndDisable2D::OnEnable() { Invoke("Remove", waitTime); }

// A hidden object starts its wait afresh when shown again.
void WaitAndDisable2D::OnDisable() { CancelInvoke("Remove"); }

void WaitAndDisable2D::Remove() {
    if (dontDestroy) gameObject()->SetActive(false);
    else engine::Object::Destroy(gameObject());
}

}  // namespace game

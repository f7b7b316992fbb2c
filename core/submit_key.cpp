#include "core/submit_key.h"

#include "core/button.h"
#include "core/event_system.h"
#include "core/game_object.h"
#include "core/input.h"
#include "core/input_state.h"
#include "core/rect_transform.h"
#include "core/ui_queries.h"

namespace engine {

SubmitKey::SubmitKey() {
    // The key is read from this frame's input snapshot, so the input state must come first.
    Engine::Current().GetOrAddSystem<InputState>();
}

Button* SubmitKey::SoleButton() {
    Button* sole = nullptr;
    EventSystem& events = EventSystem::Current();
    for (Button* button : UiQueries::ActiveButtons()) {
        const RectTransform* rect = button->GetComponent<RectTransform>();
        if (!rect || events.HandlerAt(rect->GetWorldRect().center()) != button) continue;
        if (sole) return nullptr;
        sole = button;
    }
    return sole;
}

void SubmitKey::BeforeFrame() {
    if (!Input::GetKeyDown(KeyCode::Return)) return;
    if (Button* button = SoleButton()) UiQueries::Press(button);
}

}  // namespace engine

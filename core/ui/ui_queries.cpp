/*
 * Looks up live controls and clicks them where a real press would land. The finders go by object
 * name or label; Press sends a press to the centre of the button's rect through EventSystem and
 * compares what was clicked with the target. PressButton and PressButtonWithLabel join a finder to
 * Press, while CanPress and ShownControls only ask what lies at the centre.
 */
#include "core/ui/ui_queries.h"

#include "core/ui/button.h"
#include "core/scene/component_registry.h"
#include "core/scene/engine.h"
#include "core/ui/event_system.h"
#include "core/scene/game_object.h"
#include "core/ui/graphic.h"
#include "core/system/logger.h"
#include "core/ui/rect_transform.h"
#include "core/ui/text.h"

#include <string>

namespace engine {

namespace {

std::string PointText(Vector2 p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

}  // namespace

// Controls are listed while enabled on an active object, so none of this walks the scenes.
std::vector<Button*> UiQueries::ActiveButtons() {
    std::vector<Button*> buttons;
    // The registry is asked for Selectables, which may be toggles as well, so the cast picks out
    // the buttons.
    ComponentRegistry<Selectable>::ForEachInHierarchy([&](Selectable* control) {
        if (auto* button = dynamic_cast<Button*>(control); button && button->isActiveAndEnabled()) buttons.push_back(button);
    });
    return buttons;
}

Button* UiQueries::FindButton(std::string_view objectName) {
    // Several objects may share the name; the first enabled button among them wins.
    for (GameObject* object : Engine::Current().ActiveObjectsNamed(objectName))
        for (Button* button : object->GetComponents<Button>())
            if (button->isActiveAndEnabled()) return button;
    return nullptr;
}

Button* UiQueries::FindButtonByLabel(std::string_view label) {
    // Only the first Text found counts, and it must match in full: "Play" does not find "Play
    // again".
    for (Button* button : ActiveButtons())
        if (Text* text = button->gameObject()->GetComponentInChildren<Text>(); text && text->plainText() == label)
            return button;
    return nullptr;
}

bool UiQueries::Press(Button* button) {
    if (!button) {
        Logger::Error("UiQueries: no button to press");
        return false;
    }
    RectTransform* rect = button->GetComponent<RectTransform>();
    if (!rect) {
        Logger::Error("UiQueries: button '" + button->gameObject()->name() + "' has no layout");
        return false;
    }
    Vector2 centre = rect->GetWorldRect().center();
    EventSystem& events = EventSystem::Current();
    // Taken before the press, which may change what is on screen.
    std::vector<Graphic*> hits = events.RaycastAll(centre);
    Ref<Button> target(button);
    Selectable* clicked = events.Press(centre);
    // Without the null check, a press that clicked nothing and a target that is gone would compare
    // as equal nulls.
    if (clicked && clicked == target.get()) return true;
    std::string blocker = hits.empty() ? std::string("nothing there catches presses")
                                       : "'" + hits.front()->gameObject()->name() + "' is on top";
    // These causes replace the raycast's answer; a destroyed target is tested first because it can
    // no longer be asked anything.
    if (!target) blocker = "it was destroyed by the press";
    else if (!target->IsInteractable()) blocker = "it is not interactable";
    Logger::Warning("UiQueries: pressing '" + (target ? target->gameObject()->name() : std::string("?")) + "' at " +
                    PointText(centre) + " did not click it: " + blocker);
    return false;
}

bool UiQueries::PressButton(std::string_view objectName) {
    Button* button = FindButton(objectName);
    if (!button) {
        Logger::Error("UiQueries: no active button named '" + std::string(objectName) + "'");
        return false;
    }
    return Press(button);
}

bool UiQueries::CanPress(std::string_view objectName) {
    Button* button = FindButton(objectName);
    RectTransform* rect = button ? button->GetComponent<RectTransform>() : nullptr;
    // rect is null without a button as well as without a layout, so one test covers both.
    return rect && EventSystem::Current().HandlerAt(rect->GetWorldRect().center()) == button;
}

std::vector<Selectable*> UiQueries::ShownControls() {
    const EventSystem& events = EventSystem::Current();
    std::vector<Selectable*> shown;
    ComponentRegistry<Selectable>::ForEachInHierarchy([&](Selectable* control) {
        const RectTransform* rect = control->isActiveAndEnabled() ? control->GetComponent<RectTransform>() : nullptr;
        if (!rect) return;
        const std::vector<Graphic*> hits = events.RaycastAll(rect->GetWorldRect().center());
        // The front graphic may be a child of the control, such as a label over its face.
        if (!hits.empty() && hits.front()->transform()->IsChildOf(control->transform())) shown.push_back(control);
    });
    return shown;
}

bool UiQueries::PressButtonWithLabel(std::string_view label) {
    Button* button = FindButtonByLabel(label);
    if (!button) {
        Logger::Error("UiQueries: no active button labelled '" + std::string(label) + "'");
        return false;
    }
    return Press(button);
}

}  // namespace engine

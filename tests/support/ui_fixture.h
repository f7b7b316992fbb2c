#pragma once

#include "core/ui/button.h"
#include "core/ui/canvas.h"
#include "core/ui/image.h"
#include "core/math/rect.h"
#include "core/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"

#include <map>
#include <string>

namespace engine::testing {

// Canvases, panels and buttons placed in screen pixels: the screen is 1280x720 and
// canvases draw at scale 1. Clicks are counted by button name.
class UiTest : public EngineTest {
protected:
    Canvas* MakeCanvas(const char* name, int sortingOrder) {
        auto* canvas = Make(name)->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        return canvas;
    }
    // An element placed by its bottom-left corner, with an image that catches presses.
    GameObject* Element(const char* name, Component* parent, Rect where) {
        GameObject* object = Make(name, parent->transform());
        auto* rect = object->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        rect->anchoredPosition = where.min();
        rect->sizeDelta = where.size();
        object->AddComponent<Image>();
        return object;
    }
    Button* MakeButton(const char* name, Component* parent, Rect where = {100, 100, 200, 80}) {
        auto* button = Element(name, parent, where)->AddComponent<Button>();
        button->onClick.AddListener([this, counted = std::string(name)] { ++clicks[counted]; });
        return button;
    }

    std::map<std::string, int> clicks;
};

}  // namespace engine::testing

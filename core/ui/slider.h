#pragma once

#include "core/flow/event.h"
#include "core/ui/selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between minValue and maxValue, set by pressing or dragging along the slider's
// own rect. onValueChanged is raised once for each actual change of the value.
class Slider : public Selectable {
public:
    Event<float> onValueChanged;
    SliderDirection direction = SliderDirection::LeftToRight;

    float value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Limits re-clamp the value (and notify if that changes it).
    void SetMinValue(float min);
    void SetMaxValue(float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

protected:
    void OnPointerDown(Vector2 screenPoint) override { SetFromPoint(screenPoint); }
    void OnDrag(Vector2 screenPoint) override { SetFromPoint(screenPoint); }

private:
    float Clamp(float value) const;
    void Set(float value, bool notify);
    void SetFromPoint(Vector2 screenPoint);

    float value_ = 0;
    float min_ = 0;
    float max_ = 1;
    bool wholeNumbers_ = false;
};

}  // namespace engine

/*
 * Keeps a number within its limits and reports when it really changes. Setters, new limits and
 * pointer positions all end in Set, which corrects the value first and compares afterwards, so a
 * drag held past the end stays quiet.
 */
#include "core/ui/slider.h"

#include "core/scene/game_object.h"
#include "core/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Clamp(float value) const {
    // NaN would pass through the clamp and then differ from itself in Set, counting as a change
    // every time.
    if (std::isnan(value)) value = min_;
    // std::clamp needs its bounds in order, and min_ may lie above max_.
    value = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
    float clamped = Clamp(value);
    if (clamped == value_) return;
    value_ = clamped;
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::SetMinValue(float min) {
    min_ = min;
    Set(value_, true);
}

void Slider::SetMaxValue(float max) {
    max_ = max;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

float Slider::normalizedValue() const { return max_ == min_ ? 0.0f : (value_ - min_) / (max_ - min_); }

void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::SetFromPoint(Vector2 screenPoint) {
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    Rect area = rect->GetWorldRect();
    bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    float length = horizontal ? area.width : area.height;
    if (length <= 0) return;
    float t = horizontal ? (screenPoint.x - area.x) / length : (screenPoint.y - area.y) / length;
    // A press a quarter of the way from the left gives 0.25, which RightToLeft turns into 0.75, or
    // 7.5 on limits of 0 to 10.
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

}  // namespace engine

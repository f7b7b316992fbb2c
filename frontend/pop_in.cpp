/*
 * Scales the element's size from zero to full on each showing, using the time since it was
 * enabled.
 */
#include "frontend/pop_in.h"

#include "core/scene/game_object.h"
#include "core/ui/rect_transform.h"
#include "core/flow/time.h"

#include <algorithm>
#include <cmath>

namespace game {

// The full size must be read here, before OnEnable sets it to zero.
void PopIn::Awake() {
    if (auto* rect = GetComponent<engine::RectTransform>()) size_ = rect->sizeDelta;
}

void PopIn::OnEnable() {
    elapsed_ = 0;
    done_ = false;
    if (auto* rect = GetComponent<engine::RectTransform>()) rect->sizeDelta = {0, 0};
}

float PopIn::Grown(float t, float seconds) {
    if (t <= 0) return 0;
    if (seconds <= 0 || t >= seconds) return 1;
    // An ease-out that overshoots by about a tenth before it settles.
    constexpr float kBack = 1.7f;
    const float u = t / seconds - 1;
    // Halfway, u = -0.5 and the share is 1 - 0.3375 + 0.425 = 1.0875, already past full size.
    return 1 + (kBack + 1) * u * u * u + kBack * u * u;
}

void PopIn::Update() {
    if (done_) return;
    elapsed_ += engine::Time::unscaledDeltaTime();
    const float share = Grown(elapsed_ - delay, seconds);
    if (auto* rect = GetComponent<engine::RectTransform>()) rect->sizeDelta = {size_.x * share, size_.y * share};
    // Set after the size is written, so the last frame lands on a share of exactly 1.
    done_ = elapsed_ - delay >= seconds;
}

}  // namespace game

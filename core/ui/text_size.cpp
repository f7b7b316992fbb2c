/*
 * Stores the chosen text size, always on a step.
 */
#include "core/ui/text_size.h"

#include <algorithm>

namespace engine {

namespace {
int percent_ = TextSize::kSmallest;
}  // namespace

int TextSize::Percent() { return percent_; }

void TextSize::SetPercent(int percent) {
    const int clamped = std::clamp(percent, kSmallest, kLargest);
    // 140 gives 100 + 40 / 25 * 25 = 125.
    percent_ = kSmallest + (clamped - kSmallest) / kStep * kStep;
}

}  // namespace engine

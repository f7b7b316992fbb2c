#pragma once

namespace engine {

// How large the interface's text is drawn, as a share of each label's own size: the player's
// choice of 100, 125 or 150 percent. A label grows only as far as its rectangle allows, so a
// larger size never pushes text over its neighbours. Process-wide, main thread only.
class TextSize {
public:
    static constexpr int kSmallest = 100;
    static constexpr int kLargest = 150;
    static constexpr int kStep = 25;

    static int Percent();
    static float Factor() { return static_cast<float>(Percent()) / 100.0f; }
    // A percent outside kSmallest..kLargest is cut to that range, between the steps to the one below.
    static void SetPercent(int percent);
};

}  // namespace engine

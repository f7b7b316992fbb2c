#pragma once

#include "core/math/color.h"

#include <array>
#include <cstdint>

namespace engine {

// The interface's colours, by what they mean. Every screen, the painter's own strips and
// the headings' gradients take them from here, so the game keeps one look.
struct UiPalette {
    // Controls.
    static constexpr Color kPrimary{0.95f, 0.62f, 0.10f, 1};      // buttons
    static constexpr Color kAccent{1.00f, 0.85f, 0.15f, 1};       // stars, the goal marker, highlights of worth
    static constexpr Color kSuccess{0.20f, 0.80f, 0.30f, 1};      // progress, the selected choice, PLAY in a promotion
    static constexpr Color kDanger{0.90f, 0.22f, 0.20f, 1};       // hearts, failure messages
    static constexpr Color kCoin{1.00f, 0.78f, 0.16f, 1};
    static constexpr Color kCoinMark{0.62f, 0.38f, 0.02f, 1};     // the mark stamped on a coin
    // Surfaces.
    static constexpr Color kPanel{0.05f, 0.08f, 0.12f, 0.85f};    // over the scene
    static constexpr Color kScreen{0.05f, 0.08f, 0.12f, 1};       // a screen of its own
    static constexpr Color kBox{0.10f, 0.14f, 0.20f, 1};          // a dialog or message box: solid, nothing shows through
    static constexpr Color kCalmPanel{0.10f, 0.11f, 0.14f, 0.90f};  // a failed level: quiet, no colour
    static constexpr Color kRow{0.14f, 0.19f, 0.27f, 1};          // a row in a list
    static constexpr Color kTile{0.15f, 0.35f, 0.55f, 1};         // a level tile
    static constexpr Color kTrack{0.20f, 0.20f, 0.22f, 1};        // behind a bar or slider
    static constexpr Color kControl{0.06f, 0.08f, 0.12f, 0.72f};  // the driving controls' face
    static constexpr Color kRim{1, 1, 1, 0.9f};                   // the driving controls' rim
    static constexpr Color kDim{0, 0, 0, 0.6f};                   // a question over a screen
    static constexpr Color kUnlit{0.42f, 0.47f, 0.56f, 1};      // a star not earned or not chosen
    static constexpr Color kLock{0.78f, 0.84f, 0.92f, 0.85f};    // a locked level's padlock
    static constexpr Color kToast{0.05f, 0.05f, 0.07f, 0.88f};
    static constexpr Color kShadow{0.02f, 0.03f, 0.06f, 0.75f};   // under display lettering
    static constexpr Color kTouchArea{0, 0, 0, 0};                // catches presses, shows nothing
    static constexpr Color kBlackout{0, 0, 0, 1};                 // loading screens, behind an ad
    static constexpr Color kGlass{1, 1, 1, 0.12f};                // a faint frame round a picture
    // Text.
    static constexpr Color kText{1, 1, 1, 1};
    static constexpr Color kTextOnAccent{0, 0, 0, 1};
    static constexpr Color kTextMuted{0.78f, 0.84f, 0.92f, 1};
    static constexpr Color kWaiting{0.55f, 0.70f, 0.90f, 1};
    // The confetti over a completed level.
    static constexpr std::array<Color, 5> kConfetti{kPrimary, kAccent, kSuccess, Color{0.25f, 0.65f, 1, 1},
                                                    Color{0.95f, 0.35f, 0.65f, 1}};

    // Heading gradients, top over bottom, as 8-bit colours.
    using Stop = std::array<uint8_t, 4>;
    static constexpr Stop kGold{255, 226, 110, 255};
    static constexpr Stop kTitleTop{255, 200, 40, 255};  // deep enough to stand out against the pale sky
    static constexpr Stop kTitleBottom{200, 70, 0, 255};
    static constexpr Stop kWonBottom{70, 190, 80, 255};
    static constexpr Stop kLostTop{225, 200, 200, 255};  // muted: a failure is told, not shouted
    static constexpr Stop kLostBottom{170, 90, 90, 255};
};

}  // namespace engine

#pragma once

#include "core/math/color.h"
#include "core/scene/engine.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// The palettes the player can choose for what the game signals with colour.
enum class SignalPaletteKind { Normal, Deuteranopia, Protanopia, Tritanopia, Count };

// The colours that carry meaning in a level: the pick-up and drop zones, the guidance line,
// the goal's column and the floor arrows, a bay once parked in, and the hearts.
struct SignalColours {
    Color zone, guidance, goal, goalRing, marker, parked, heart;
};

// The chosen palette of the running engine: the settings' `controls.palette` at first, then
// the player's choice on the controls screen. Each palette other than the normal one keeps
// its colours apart for one kind of colour blindness (the palette tests measure them).
// `version` goes up with every change, so cached materials know to take the new colours.
class SignalPalette : public EngineSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::kService;
    static SignalPalette& Current();  // of the running engine, created on first use
    SignalPalette();

    SignalPaletteKind kind() const { return kind_; }
    void SetKind(SignalPaletteKind kind);
    const SignalColours& colours() const { return Of(kind_); }
    uint32_t version() const { return version_; }

    static const SignalColours& Of(SignalPaletteKind kind);
    static std::string_view StoredName(SignalPaletteKind kind);  // "deuteranopia"
    static std::string_view Caption(SignalPaletteKind kind);     // "RED-GREEN (DEUTAN)"
    static std::optional<SignalPaletteKind> ByName(std::string_view name);

private:
    SignalPaletteKind kind_ = SignalPaletteKind::Normal;
    uint32_t version_ = 0;
};

}  // namespace engine

/*
 * Ties each palette kind to its stored name, caption and colours through one table, and holds the
 * running engine's choice. The first use of the palette reads the saved name and looks up its
 * kind; later changes go through SetKind, which raises the version. Nothing here writes the choice
 * back to the settings.
 */
#include "core/graphics/signal_palette.h"

#include "core/storage/settings.h"
#include "core/system/logger.h"

#include <array>
#include <string>

namespace engine {

namespace {

struct PaletteInfo {
    // Compared with the saved setting, so renaming one makes settings that hold the old name fall
    // back to normal with a warning.
    std::string_view stored;
    std::string_view caption;
    SignalColours colours;
};

// In SignalPaletteKind's order. The colour-blind palettes leave red against green alone:
// each puts its signals on the axes that kind of eye still tells apart, and apart from the
// grass, the asphalt, the pavement and the sky.
const std::array<PaletteInfo, static_cast<size_t>(SignalPaletteKind::Count)> kPalettes{{
    {"normal", "NORMAL",
     {{0.10f, 0.85f, 0.30f, 0.45f}, {0.15f, 0.75f, 1.00f, 0.85f}, {1.00f, 0.85f, 0.20f, 0.55f},
      {1.00f, 0.95f, 0.35f, 0.85f}, {1.00f, 0.80f, 0.10f, 1}, {0.15f, 0.95f, 0.35f, 0.85f}, {0.90f, 0.22f, 0.20f, 1}}},
    {"deuteranopia", "DEUTAN",
     {{0.53f, 0.07f, 1.00f, 0.70f}, {0.06f, 0.87f, 1.00f, 0.88f}, {1.00f, 0.85f, 0.10f, 0.70f},
      {1.00f, 0.95f, 0.35f, 0.85f}, {1.00f, 0.85f, 0.10f, 1}, {0.20f, 0.45f, 1.00f, 0.90f}, {0.53f, 0.04f, 0.82f, 1}}},
    {"protanopia", "PROTAN",
     {{0.89f, 0.23f, 0.90f, 0.63f}, {0.10f, 0.85f, 1.00f, 0.90f}, {1.00f, 0.85f, 0.10f, 0.70f},
      {1.00f, 0.95f, 0.35f, 0.85f}, {1.00f, 0.85f, 0.10f, 1}, {0.20f, 0.45f, 1.00f, 0.90f}, {1.00f, 0.15f, 0.89f, 1}}},
    {"tritanopia", "TRITAN",
     {{0.10f, 0.95f, 0.95f, 0.65f}, {0.93f, 0.00f, 0.09f, 0.85f}, {0.85f, 0.36f, 0.84f, 0.70f},
      {0.98f, 0.61f, 0.70f, 0.85f}, {0.98f, 0.61f, 0.70f, 1}, {0.00f, 1.00f, 1.00f, 0.90f}, {0.85f, 0.10f, 0.10f, 1}}},
}};

const PaletteInfo& Info(SignalPaletteKind kind) {
    const auto index = static_cast<size_t>(kind);
    // Count, or a number cast from outside the enum, gets the normal row; a negative one wraps to
    // a huge index and does too.
    return kPalettes[index < kPalettes.size() ? index : 0];
}

}  // namespace

SignalPalette& SignalPalette::Current() { return Engine::Current().GetOrAddSystem<SignalPalette>(); }

SignalPalette::SignalPalette() {
    const std::string name = Engine::Current().settings().Read<std::string>("controls.palette");
    // Sets the kind directly, so the version is still 0 with a saved palette loaded.
    if (const auto kind = ByName(name)) kind_ = *kind;
    else Logger::Warning("Settings: controls.palette: \"" + name + "\" is no palette; the normal colours are used");
}

void SignalPalette::SetKind(SignalPaletteKind kind) {
    // Choosing the current palette again leaves the version alone, so cached colours are not
    // renewed for nothing.
    if (kind == kind_ || kind == SignalPaletteKind::Count) return;
    kind_ = kind;
    ++version_;
}

const SignalColours& SignalPalette::Of(SignalPaletteKind kind) { return Info(kind).colours; }
std::string_view SignalPalette::StoredName(SignalPaletteKind kind) { return Info(kind).stored; }
std::string_view SignalPalette::Caption(SignalPaletteKind kind) { return Info(kind).caption; }

std::optional<SignalPaletteKind> SignalPalette::ByName(std::string_view name) {
    // The row's index is the kind: "protanopia" is found at 2, which is Protanopia. The match is
    // exact, case included.
    for (size_t i = 0; i < kPalettes.size(); ++i)
        if (kPalettes[i].stored == name) return static_cast<SignalPaletteKind>(i);
    return std::nullopt;
}

}  // namespace engine

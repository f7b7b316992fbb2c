#pragma once

#include "core/graphics/signal_palette.h"
#include "core/input/input_bindings.h"
#include "core/scene/behaviour.h"
#include "core/scene/game_object.h"
#include "core/scene/ref.h"
#include "core/ui/text.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace game {

// The controls screen: every driving action with its two keys, its gamepad control and, for
// the held ones, HOLD or TOGGLE; the colours of the zones, the guidance line and the hearts;
// RESET TO DEFAULTS. Pressing a key button waits for the next key (Escape keeps the old one,
// Backspace leaves the slot empty), a pad button for the next gamepad control. A key or
// control already used elsewhere is refused and the message line says for what. Every
// change is live at once and written into the player's settings file.
class ControlsScreen : public engine::Behaviour {
public:
    struct Row {
        std::array<engine::Ref<engine::Text>, engine::InputBindings::kKeySlots> keys;
        engine::Ref<engine::Text> pad;
        engine::Ref<engine::Text> toggle;  // empty for an action that is no hold
    };
    std::array<Row, engine::kInputActionCount> rows;
    std::array<engine::Ref<engine::GameObject>, static_cast<size_t>(engine::SignalPaletteKind::Count)> paletteHover;
    engine::Ref<engine::Text> message;
    engine::Ref<engine::GameObject> panel;

    static constexpr const char* kWaitingForKey = "Press a key for %s  (Escape: keep it, Backspace: none)";

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // The buttons' operations; a key button's value is action * 2 + slot.
    void BindKey(int actionAndSlot);
    void BindPad(int action);
    void FlipToggle(int action);
    void ChoosePalette(int kind);
    void ResetToDefaults();
    void Close();

    bool waiting() const { return waiting_.has_value(); }

private:
    struct Waiting {
        engine::InputAction action;
        std::optional<size_t> slot;  // a key; none: the pad
        int64_t fromFrame;           // the press that started it is no answer
        std::array<bool, static_cast<size_t>(engine::PadControl::None)> padHeld{};
    };

    void Listen(Waiting waiting, const std::string& prompt);
    void StopListening();
    void TakeKey();
    void TakePad();
    // Makes `bindings` live, writes them and shows them; `said` goes on the message line.
    void Apply(const engine::InputBindings& bindings, const std::string& said);
    void Say(const std::string& text, bool refused);
    void ShowBindings();
    void ShowPalette();

    std::optional<Waiting> waiting_;
};

}  // namespace game

/*
 * Packs each button into one byte holding both the device's live state and what the current frame
 * sees. Press and Release change only the raw and pending bits, and BeginFrame turns those into
 * the held, down and up bits that the queries read. It must therefore run once per frame, after
 * that frame's input was fed.
 */
#include "core/ui/button_states.h"

#include "core/system/logger.h"

#include <string>

namespace engine {

ButtonStates::ButtonStates(int count) : flags_(static_cast<size_t>(count > 0 ? count : 0), 0) {}

bool ButtonStates::Valid(int button) const { return button >= 0 && static_cast<size_t>(button) < flags_.size(); }

void ButtonStates::Press(int button) {
    if (!Valid(button)) {
        Logger::Error("Input: button " + std::to_string(button) + " does not exist");
        return;
    }
    uint8_t& f = flags_[static_cast<size_t>(button)];
    if (f & kRawHeld) return;  // auto-repeat is not a new press
    f |= kRawHeld | kPendingDown;
}

void ButtonStates::Release(int button) {
    if (!Valid(button)) {
        Logger::Error("Input: button " + std::to_string(button) + " does not exist");
        return;
    }
    uint8_t& f = flags_[static_cast<size_t>(button)];
    // A release without a recorded press raises no up flag, which lets ReleaseAll call this for
    // every button.
    if (!(f & kRawHeld)) return;
    f = static_cast<uint8_t>((f & ~kRawHeld) | kPendingUp);
}

void ButtonStates::ReleaseAll() {
    for (size_t i = 0; i < flags_.size(); ++i) Release(static_cast<int>(i));
}

void ButtonStates::BeginFrame() {
    for (uint8_t& f : flags_) {
        uint8_t seen = 0;
        if (f & kRawHeld) seen |= kHeld;
        if (f & kPendingDown) seen |= kDown;
        if (f & kPendingUp) seen |= kUp;
        // Only the raw bit outlives the frame. A press and release between two frames leaves 2 |
        // 4, which becomes 16 | 32, down and up but not held; the next call gives 0.
        f = static_cast<uint8_t>((f & kRawHeld) | seen);
    }
}

std::vector<uint8_t> ButtonStates::FrameBits() const {
    std::vector<uint8_t> bits(flags_.size(), 0);
    for (size_t i = 0; i < flags_.size(); ++i)
        bits[i] = static_cast<uint8_t>(((flags_[i] & kHeld) ? kFrameHeld : 0) | ((flags_[i] & kDown) ? kFrameDown : 0) |
                                       ((flags_[i] & kUp) ? kFrameUp : 0));
    return bits;
}

void ButtonStates::SetFrameBits(const std::vector<uint8_t>& bits) {
    for (size_t i = 0; i < flags_.size(); ++i) {
        const uint8_t b = i < bits.size() ? bits[i] : 0;
        // Replaces the whole byte, so raw and pending bits go as well. Buttons beyond the end of
        // the list are cleared.
        flags_[i] = static_cast<uint8_t>(((b & kFrameHeld) ? kHeld : 0) | ((b & kFrameDown) ? kDown : 0) |
                                         ((b & kFrameUp) ? kUp : 0));
    }
}

bool ButtonStates::Any(uint8_t bit) const {
    for (uint8_t f : flags_)
        if (f & bit) return true;
    return false;
}

}  // namespace engine

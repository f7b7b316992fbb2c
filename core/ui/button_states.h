#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Held, went-down and went-up flags of a set of buttons (keys, mouse buttons, pad buttons).
// Presses and releases fed between frames become visible when the next frame begins and
// stay visible for exactly that frame, so a press and release inside one frame still shows.
class ButtonStates {
public:
    explicit ButtonStates(int count);

    void Press(int button);
    void Release(int button);
    void ReleaseAll();
    void BeginFrame();

    bool Held(int button) const { return Has(button, kHeld); }
    bool Down(int button) const { return Has(button, kDown); }
    bool Up(int button) const { return Has(button, kUp); }
    bool AnyHeld() const { return Any(kHeld); }
    bool AnyDown() const { return Any(kDown); }

    // What this frame sees of every button, as bits (1 held, 2 went down, 4 went up): a
    // replay writes them down and puts them back with SetFrameBits in place of BeginFrame.
    static constexpr uint8_t kFrameHeld = 1, kFrameDown = 2, kFrameUp = 4;
    std::vector<uint8_t> FrameBits() const;
    void SetFrameBits(const std::vector<uint8_t>& bits);

private:
    enum Bits : uint8_t {
        kRawHeld = 1 << 0,  // what the device says right now
        kPendingDown = 1 << 1,
        kPendingUp = 1 << 2,
        kHeld = 1 << 3,  // what this frame sees
        kDown = 1 << 4,
        kUp = 1 << 5,
    };
    bool Valid(int button) const;
    bool Has(int button, uint8_t bit) const { return Valid(button) && (flags_[static_cast<size_t>(button)] & bit); }
    bool Any(uint8_t bit) const;

    std::vector<uint8_t> flags_;
};

}  // namespace engine

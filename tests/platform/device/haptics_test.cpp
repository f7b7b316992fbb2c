/*
 * Checks where a haptic pulse goes: under a headless engine it is recorded with its time, and a
 * backend, if set, plays it too; under a windowed one it is only played. Disabling stops both.
 * Each test creates its engine before using the static Haptics calls.
 */
#include "platform/device/haptics.h"

#include "core/scene/engine.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// Stands in for the gamepad: keeps what it was asked to play.
class PlayedPulses : public HapticsBackend {
public:
    // The test keeps the vector and this only refers to it, since SetBackend takes the backend
    // over and the test still has to read what was played.
    explicit PlayedPulses(std::vector<HapticKind>& played) : played_(played) {}
    void Play(HapticKind kind) override { played_.push_back(kind); }

private:
    std::vector<HapticKind>& played_;
};

TEST(HapticsTest, HeadlessPulsesAreRecordedInOrderWithTheirTime) {
    engine::Engine engine;
    engine.RunFrames(6, 0.5);
    Haptics::HeavyImpact();
    engine.RunFrames(2, 0.5);
    Haptics::LightImpact();
    Haptics::MediumImpact();
    // Six frames of 0.5 s make 3.0 and two more make 4.0, which the last two pulses share.
    EXPECT_EQ(Haptics::Recorded(), (std::vector<HapticPulse>{
                                       {HapticKind::Heavy, 3.0}, {HapticKind::Light, 4.0}, {HapticKind::Medium, 4.0}}));
    Haptics::ClearRecorded();
    EXPECT_TRUE(Haptics::Recorded().empty());
}

TEST(HapticsTest, DisabledPlaysAndRecordsNothing) {
    engine::Engine engine;
    std::vector<HapticKind> played;
    Haptics::SetBackend(std::make_unique<PlayedPulses>(played));
    Haptics::SetEnabled(false);
    EXPECT_FALSE(Haptics::IsEnabled());
    Haptics::HeavyImpact();
    Haptics::LightImpact();
    EXPECT_TRUE(Haptics::Recorded().empty());
    EXPECT_TRUE(played.empty());

    Haptics::SetEnabled(true);
    Haptics::MediumImpact();
    // The pulses asked for while disabled are dropped, not held back until now.
    EXPECT_EQ(played, (std::vector<HapticKind>{HapticKind::Medium}));
    EXPECT_EQ(Haptics::Recorded().size(), 1u);
}

TEST(HapticsTest, WindowedEnginePlaysOnTheBackendWithoutRecording) {
    engine::EngineOptions options;
    options.headless = false;
    engine::Engine engine(std::move(options));
    std::vector<HapticKind> played;
    Haptics::SetBackend(std::make_unique<PlayedPulses>(played));
    Haptics::HeavyImpact();
    Haptics::LightImpact();
    EXPECT_EQ(played, (std::vector<HapticKind>{HapticKind::Heavy, HapticKind::Light}));
    EXPECT_TRUE(Haptics::Recorded().empty());
}

}  // namespace
}  // namespace platform

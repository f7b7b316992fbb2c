/*
 * Drives the mixer by hand: a test changes the source, runs one frame so the change reaches the
 * output, then mixes a block itself and looks at its loudest sample or at the number of voices.
 * The frame between the change and the check is needed in each case. Clips filled with one
 * constant value make the expected peak a plain product of gains. The last test goes through WAV
 * files written to the engine's data folder and reads the error log for those that fail.
 */
#include "core/audio/audio_listener.h"
#include "core/audio/audio_source.h"
#include "core/system/logger.h"
#include "render/audio_output.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace render::test {
namespace {

using engine::AudioClip;
using engine::AudioSource;

// Runs with SDL's dummy driver, whose thread calls the mixer while the test drives it too.
class AudioOutputThreads : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        // Set before the output is added, because SDL picks its driver when audio is opened; the 1
        // overrides a value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        EngineTest::SetUp();
        output_ = &engine().AddSystem<AudioOutput>();
        source_ = Make("speaker")->AddComponent<AudioSource>();
        // With no sound of its own at start, the source adds only the voices a test asks for, so
        // voice counts can be exact.
        source_->playOnAwake = false;
    }
    // The loudest sample of a block mixed now.
    float Peak(int frames = 512) {
        // Mixing also moves the voices on, so repeated calls let sound time pass without waiting
        // for it.
        std::vector<float> block(static_cast<size_t>(frames) * AudioOutput::kChannels);
        output_->Mix(block.data(), frames);
        float peak = 0;
        for (float v : block) peak = std::max(peak, std::fabs(v));
        return peak;
    }
    static std::shared_ptr<AudioClip> Constant(const char* name, float value, float seconds) {
        auto clip = std::make_shared<AudioClip>(name, seconds);
        clip->frequency = AudioOutput::kRate;
        clip->samples.assign(static_cast<size_t>(seconds * AudioOutput::kRate), value);
        return clip;
    }

    AudioOutput* output_ = nullptr;
    AudioSource* source_ = nullptr;
};

TEST_F(AudioOutputThreads, OneShotIsMixedAtSourceTimesMasterVolume) {
    EXPECT_TRUE(output_->deviceOpen());
    source_->volume = 0.5f;
    engine::AudioListener::SetVolume(0.5f);
    source_->PlayOneShot(Constant("horn", 0.8f, 1), 1);
    Frames(1);
    ASSERT_EQ(output_->voiceCount(), 1u);
    // 0.8 × 0.5 × 0.5 = 0.2: clip, source and master volume multiply.
    EXPECT_NEAR(Peak(), 0.8f * 0.5f * 0.5f, 1e-4f);

    source_->Stop();  // cuts the one-shot too
    Frames(1);
    EXPECT_EQ(output_->voiceCount(), 0u);
    EXPECT_EQ(Peak(), 0);
}

TEST_F(AudioOutputThreads, ClipWithoutSamplesSoundsAsAShortTone) {
    source_->PlayOneShot(std::make_shared<AudioClip>("coin", 0.5f), 1);
    Frames(1);
    EXPECT_GT(Peak(2048), 0.1f);
    // With the block above, 16 × 2048 = 32768 frames are mixed here; the driver's thread can only
    // add to that.
    for (int i = 0; i < 15; ++i) Peak(2048);  // 0.7 s: past the tone's end
    EXPECT_EQ(output_->voiceCount(), 0u);
}

TEST_F(AudioOutputThreads, LoopingMainClipPlaysUntilStoppedAndMuteSilencesIt) {
    source_->clip = Constant("engine", 0.3f, 0.01f);
    source_->loop = true;
    source_->Play();
    Frames(1);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(Peak(), 0.3f, 1e-4f);  // many times the clip's length
    source_->mute = true;
    Frames(1);
    EXPECT_EQ(Peak(), 0);
    source_->Stop();
    Frames(1);
    EXPECT_EQ(output_->voiceCount(), 0u);
}

// A 16-bit mono WAV file, written by hand.
void WriteWav(const std::filesystem::path& path, int rate, const std::vector<int16_t>& samples) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of data
    // header make 36. 8000 samples give 36 + 16000 = 16036.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * 2));
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

TEST_F(AudioOutputThreads, LoadClipReadsWavSamplesAndReportsBadFiles) {
    auto path = engine().dataDir() / "beep.wav";
    // 16384 / 32768 = 0.5 is the sample value expected below, and 8000 samples at 8000 Hz last 1
    // s.
    WriteWav(path, 8000, std::vector<int16_t>(8000, 16384));
    auto clip = AudioOutput::LoadClip(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "beep");
    EXPECT_EQ(clip->frequency, 8000);
    EXPECT_EQ(clip->channels, 1);
    ASSERT_EQ(clip->samples.size(), 8000u);
    EXPECT_NEAR(clip->samples[4000], 0.5f, 1e-3f);
    EXPECT_NEAR(clip->length, 1, 1e-4f);

    source_->PlayOneShot(clip, 1);
    Frames(1);
    EXPECT_NEAR(Peak(), 0.5f, 1e-3f);

    engine::LogCapture capture;
    EXPECT_EQ(AudioOutput::LoadClip(engine().dataDir() / "missing.wav"), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "missing.wav cannot be read"));

    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadClips reads the folder.
    std::ofstream(engine().dataDir() / "broken.wav") << "not a sound";
    EXPECT_EQ(AudioOutput::LoadClips(engine().dataDir()), 1);  // beep.wav; broken.wav is logged
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "broken.wav cannot be read"));
    EXPECT_NE(AudioClip::Find("beep"), nullptr);
}

}  // namespace
}  // namespace render::test

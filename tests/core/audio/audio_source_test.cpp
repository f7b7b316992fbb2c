/*
 * Drives audio sources frame by frame and reads the results from their playing state and from the
 * audio log, which records what was started and how loud. Time moves only through Frames, at 1/60
 * s a frame, so clip lengths turn into exact frame counts. The listener's volume and pause act on
 * the sources from outside, beside each source's own settings.
 */
#include "core/audio/audio_clip.h"
#include "core/audio/audio_listener.h"
#include "core/audio/audio_log.h"
#include "core/audio/audio_source.h"
#include "core/system/logger.h"
#include "tests/support/engine_fixture.h"

#include <memory>

namespace engine {
namespace {

using testing::EngineTest;

class AudioSourceTest : public EngineTest {
protected:
    // The base SetUp comes first, since Make needs its engine. The clips are registered before the
    // tests look them up by name; their lengths of 0.5 s and 0.25 s are 30 and 15 frames.
    void SetUp() override {
        EngineTest::SetUp();
        AudioClip::Register(std::make_shared<AudioClip>("horn", 0.5f));
        AudioClip::Register(std::make_shared<AudioClip>("engine_loop", 0.25f));
        source_ = Make("bus")->AddComponent<AudioSource>();
    }
    AudioSource* source_ = nullptr;
};

// The logged volume is the product of the listener's, the source's and the one-shot's own: 0.5 *
// 0.8 = 0.4 for Play, and 0.5 * 0.8 * 0.5 = 0.2 for the first horn. A muted one-shot is still
// logged, at 0, and still counts as active.
TEST_F(AudioSourceTest, PlayAndOneShotAreLoggedWithTheirEffectiveVolume) {
    AudioListener::SetVolume(0.5f);
    source_->volume = 0.8f;
    source_->clip = AudioClip::Find("engine_loop");
    source_->loop = true;
    Frames(1);
    source_->Play();
    source_->PlayOneShot(AudioClip::Find("horn"), 0.5f);
    source_->mute = true;
    source_->PlayOneShot(AudioClip::Find("horn"));

    const auto& entries = AudioLog::Current().entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].clip, "engine_loop");
    EXPECT_EQ(entries[0].source, "bus");
    EXPECT_FLOAT_EQ(entries[0].volume, 0.4f);
    EXPECT_TRUE(entries[0].loop);
    EXPECT_FALSE(entries[0].oneShot);
    EXPECT_NEAR(entries[0].time, 1.0 / 60, 1e-9);
    EXPECT_FLOAT_EQ(entries[1].volume, 0.2f);
    EXPECT_TRUE(entries[1].oneShot);
    EXPECT_FLOAT_EQ(entries[2].volume, 0.0f);
    EXPECT_EQ(AudioLog::Current().Count("horn"), 2u);
    EXPECT_EQ(source_->activeOneShots(), 2u);
}

TEST_F(AudioSourceTest, NonLoopingClipStopsAfterItsLengthAndLoopingOneKeepsGoing) {
    source_->clip = AudioClip::Find("horn");
    source_->Play();
    auto* idle = Make("idle")->AddComponent<AudioSource>();
    idle->clip = AudioClip::Find("engine_loop");
    idle->loop = true;
    idle->Play();

    Frames(29);
    EXPECT_TRUE(source_->isPlaying());
    Frames(1);  // 30 frames of 1/60 s: the half-second clip is over
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_TRUE(idle->isPlaying());
    EXPECT_NEAR(idle->time(), 0.0f, 1e-4);  // wrapped twice

    // The listener's pause holds playback; a paused source does not advance either.
    source_->Play();
    AudioListener::SetPause(true);
    Frames(60);
    EXPECT_TRUE(source_->isPlaying());
    AudioListener::SetPause(false);
    source_->Pause();
    Frames(60);
    EXPECT_FALSE(source_->isPlaying());
    source_->UnPause();
    EXPECT_TRUE(source_->isPlaying());
    // The clip still has its whole half second to run, so 30 frames end it: neither wait of 60
    // frames used any of it up.
    Frames(30);
    EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, PlaysOnEnableAndStopsWhenDisabled) {
    auto* object = Make("door");
    // The object is inactive while the source is added, so that the clip is in place when
    // activation starts it.
    object->SetActive(false);
    auto* door = object->AddComponent<AudioSource>();
    door->clip = AudioClip::Find("horn");
    object->SetActive(true);
    EXPECT_TRUE(door->isPlaying());
    EXPECT_EQ(AudioLog::Current().Count("horn"), 1u);
    door->SetEnabled(false);
    EXPECT_FALSE(door->isPlaying());

    LogCapture capture;
    door->Play();
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "a disabled source cannot play"));
    EXPECT_EQ(AudioClip::Find("missing"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "'missing' is not loaded"));
    source_->Play();
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "has no clip"));
    // Only the start on activation was logged; the refused calls to Play add a warning but no
    // entry.
    EXPECT_EQ(AudioLog::Current().entries().size(), 1u);
}

}  // namespace
}  // namespace engine

#pragma once

#include "core/audio/audio_clip.h"
#include "core/scene/engine.h"
#include "core/scene/ref.h"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {
class AudioSource;
}

namespace render {

// Plays the engine's sounds through SDL audio. Each frame (AfterUpdate, once game code
// has started and stopped its sounds) the playing sources become voices: a source's main
// clip while it plays, and each one-shot until its clip ends or the source stops. The
// device's thread mixes the voices at their source volume times the listener's master
// volume; clips without samples sound as a short tone, so a missing file is still heard.
class AudioOutput : public engine::EngineSystem {
public:
    static constexpr engine::SystemOrder kOrder = engine::SystemOrder::kSoundOutput;
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    // With openDevice false nothing is opened and Mix is driven by hand.
    explicit AudioOutput(bool openDevice = true);
    ~AudioOutput() override;

    void AfterUpdate() override { Sync(); }
    // Brings the voices in line with the engine's playing sources.
    void Sync();
    // Adds `frames` stereo frames of every voice into `out` (interleaved floats, which it
    // first clears). Called by the device thread, and by tests.
    void Mix(float* out, int frames);
    size_t voiceCount() const;
    bool deviceOpen() const { return device_ != 0; }

    // Reads a WAV file into a clip named after the file (without extension), samples as
    // floats at the file's rate and channel count. Logs and returns null on failure.
    static std::shared_ptr<engine::AudioClip> LoadClip(const std::filesystem::path& path);
    // Loads every .wav file of a folder (assets/sounds) and registers the clips by name with
    // the running engine. Returns how many loaded; files that fail are logged and skipped.
    static int LoadClips(const std::filesystem::path& folder);
    // The tone a clip without samples plays: mono, at most half a second.
    static std::shared_ptr<const std::vector<float>> ToneFor(const engine::AudioClip& clip);

private:
    struct Voice {
        uint64_t source = 0;
        bool oneShot = false;
        uint64_t serial = 0;      // the play (main clip) or one-shot it belongs to
        uint64_t stopSerial = 0;  // the source's stops when it began
        std::shared_ptr<const std::vector<float>> samples;
        int channels = 1;
        double step = 1;      // source frames per output frame
        double position = 0;  // in source frames
        bool loop = false;
        float gain = 1;
        bool paused = false;
        bool finished = false;
    };
    struct SourceState {
        engine::Ref<engine::AudioSource> source;
        uint64_t lastPlay = 0;     // the main clip plays already started
        uint64_t lastOneShot = 0;  // the one-shots already started
    };
    static void Callback(void* self, Uint8* stream, int bytes);
    static Voice VoiceFor(const std::shared_ptr<engine::AudioClip>& clip, float pitch);

    SDL_AudioDeviceID device_ = 0;
    mutable std::mutex mutex_;  // guards voices_
    std::vector<Voice> voices_;
    std::map<uint64_t, SourceState> sources_;  // main thread only
};

}  // namespace render

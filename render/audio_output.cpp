/*
 * Turns the engine's playing sources into voices on the main thread and sums those voices into
 * stereo buffers on the SDL device thread. Sync reads the engine objects and leaves gain, pause
 * and finish marks in voices_, so Mix needs nothing but the voices. Serials of plays, stops and
 * one-shots, compared with the last ones seen, tell Sync what is new and what was cut. WAV files
 * are loaded at their own rate, which VoiceFor evens out through the voice's step.
 */
#include "render/audio_output.h"

#include "core/audio/audio_source.h"
#include "core/audio/audio_system.h"
#include "core/system/logger.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace render {

AudioOutput::AudioOutput(bool openDevice) {
    if (!openDevice) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Logger::Error(std::string("Sound is off: SDL audio cannot start: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kChannels;
    wanted.samples = 512;
    wanted.callback = &AudioOutput::Callback;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    // With no changes allowed, SDL converts for the hardware itself, so Mix can count on float
    // stereo at kRate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (!device_) {
        engine::Logger::Error(std::string("Sound is off: no audio device: ") + SDL_GetError());
        // Undoes the init here, because device_ stays 0 and the destructor then returns early.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // A device opens paused; the callback starts only from here.
    SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);  // waits for the callback to return
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// One stereo frame is 8 bytes, so a buffer of 4096 bytes asks Mix for 512 frames.
void AudioOutput::Callback(void* self, Uint8* stream, int bytes) {
    static_cast<AudioOutput*>(self)->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * kChannels));
}

std::shared_ptr<const std::vector<float>> AudioOutput::ToneFor(const engine::AudioClip& clip) {
    // A clip of length 0 still gives 0.05 s, or 2205 frames, enough to be heard.
    float seconds = std::clamp(clip.length, 0.05f, 0.5f);
    // A pitch from the name, so different missing sounds are told apart by ear.
    double frequency = 440.0 + static_cast<double>(std::hash<std::string>{}(clip.name) % 440);
    auto frames = static_cast<size_t>(seconds * kRate);
    auto tone = std::make_shared<std::vector<float>>(frames);
    for (size_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / kRate;
        // Rises over the first 10 ms and falls over the last: at t = 0.005 the factor is 0.5.
        double envelope = std::min(1.0, std::min(t, seconds - t) / 0.01);  // no clicks at the ends
        (*tone)[i] = static_cast<float>(0.25 * envelope * std::sin(2 * 3.14159265358979 * frequency * t));
    }
    return tone;
}

AudioOutput::Voice AudioOutput::VoiceFor(const std::shared_ptr<engine::AudioClip>& clip, float pitch) {
    Voice voice;
    // Mix divides by the channel count, and a rate of 0 would leave the voice standing still, so
    // either one missing means the tone.
    bool hasSamples = !clip->samples.empty() && clip->channels > 0 && clip->frequency > 0;
    if (hasSamples) {
        // Shares the clip's own buffer, which stays alive while the voice does.
        voice.samples = std::shared_ptr<const std::vector<float>>(clip, &clip->samples);
        voice.channels = clip->channels;
        voice.step = static_cast<double>(clip->frequency) / kRate;
    } else {
        voice.samples = ToneFor(*clip);
        voice.channels = 1;
        voice.step = 1;
    }
    // A 22050 Hz clip has step 0.5, and pitch 2 makes it 1. The sign is dropped and 0.01 is the
    // least factor, so the position only moves forward and never becomes a negative index.
    voice.step *= std::max(std::fabs(static_cast<double>(pitch)), 0.01);
    return voice;
}

void AudioOutput::Sync() {
    engine::Engine* current = engine::Engine::CurrentOrNull();
    auto* system = current ? current->GetSystem<engine::AudioSystem>() : nullptr;
    float master = system ? system->masterVolume : 1.0f;
    bool allPaused = system && system->paused;

    // New voices are built before the lock is taken; computing a tone under it would keep the
    // device thread waiting in Mix.
    std::vector<Voice> added;
    if (system)
        for (engine::AudioSource* source : system->trackedSources()) {
            SourceState& state = sources_[source->GetInstanceID()];
            if (!state.source) state.source = engine::Ref<engine::AudioSource>(source);
            // Each play serial starts one voice, so a clip that Mix has already finished is not
            // started again while the source still reports playing.
            if (source->isPlaying() && source->clip && source->playSerial() > state.lastPlay) {
                state.lastPlay = source->playSerial();
                Voice voice = VoiceFor(source->clip, source->pitch);
                voice.source = source->GetInstanceID();
                voice.serial = source->playSerial();
                voice.loop = source->loop;
                added.push_back(std::move(voice));
            }
            for (const auto& shot : source->oneShots()) {
                // Counts on one-shots being listed by rising serial: once 5 has started, a 4 after
                // it would be skipped.
                if (shot.serial <= state.lastOneShot || !shot.clip) continue;
                state.lastOneShot = shot.serial;
                Voice voice = VoiceFor(shot.clip, source->pitch);
                voice.source = source->GetInstanceID();
                voice.oneShot = true;
                voice.serial = shot.serial;
                added.push_back(std::move(voice));
            }
        }

    std::lock_guard lock(mutex_);
    for (Voice& voice : added) {
        // Taken at this moment, so a stop made earlier in the same frame does not cut the new
        // voice; only a later change does.
        voice.stopSerial = sources_[voice.source].source->stopSerial();
        voices_.push_back(std::move(voice));
    }
    for (Voice& voice : voices_) {
        auto it = sources_.find(voice.source);
        engine::AudioSource* source = it == sources_.end() ? nullptr : it->second.source.get();
        // Stopped, disabled or destroyed sources cut their voices; a new Play replaces the main one.
        if (!source || source->stopSerial() != voice.stopSerial || (!voice.oneShot && source->playSerial() != voice.serial)) {
            voice.finished = true;
            continue;
        }
        float scale = 1;
        if (voice.oneShot)
            for (const auto& shot : source->oneShots())
                if (shot.serial == voice.serial) scale = shot.volumeScale;
        voice.gain = source->effectiveVolume(scale) * master;
        // A main voice whose source is not playing, but was neither stopped nor played anew, is
        // held with its position. One-shots pause only with the whole system.
        voice.paused = allPaused || (!voice.oneShot && !source->isPlaying());
    }
    // Done before the pass below, so a destroyed source has no voices left and its state can go in
    // the same call.
    std::erase_if(voices_, [](const Voice& v) { return v.finished; });
    for (auto it = sources_.begin(); it != sources_.end();) {
        bool used = std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == it->first; });
        // Kept while the source lives, so its serials are remembered across silent spells.
        it = !used && !it->second.source ? sources_.erase(it) : std::next(it);
    }
}

void AudioOutput::Mix(float* out, int frames) {
    std::memset(out, 0, sizeof(float) * static_cast<size_t>(frames) * kChannels);
    std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) {
        if (voice.paused || voice.finished || !voice.samples) continue;
        const std::vector<float>& samples = *voice.samples;
        size_t length = samples.size() / static_cast<size_t>(voice.channels);
        // Less than one whole frame cannot be played, and fmod by 0 would give NaN as the
        // position.
        if (length == 0) {
            voice.finished = true;
            continue;
        }
        for (int i = 0; i < frames; ++i) {
            if (voice.position >= static_cast<double>(length)) {
                if (!voice.loop) {
                    voice.finished = true;
                    break;
                }
                // Keeps the overshoot, so the loop stays in time: with length 100, position 100.5
                // goes on at 0.5.
                voice.position = std::fmod(voice.position, static_cast<double>(length));
            }
            // Takes the frame at or before the position without blending: step 0.5 reads frames 0,
            // 0, 1, 1.
            auto frame = static_cast<size_t>(voice.position);
            size_t c = static_cast<size_t>(voice.channels);
            float left = samples[frame * c];
            // Mono goes to both sides; channels past the second are not heard.
            float right = voice.channels > 1 ? samples[frame * c + 1] : left;
            out[i * 2] += left * voice.gain;
            out[i * 2 + 1] += right * voice.gain;
            voice.position += voice.step;
        }
    }
    // Finished one-shots leave here; finished main clips too (the engine ends them on its own clock).
    std::erase_if(voices_, [](const Voice& v) { return v.finished; });
    // Clamped only after all voices are added: 0.8 + 0.7 - 0.6 gives 0.9, where clamping at each
    // step would give 0.4.
    for (int i = 0; i < frames * kChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

size_t AudioOutput::voiceCount() const {
    // The device thread may be erasing voices at this moment.
    std::lock_guard lock(mutex_);
    return voices_.size();
}

std::shared_ptr<engine::AudioClip> AudioOutput::LoadClip(const std::filesystem::path& path) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.string().c_str(), &spec, &buffer, &length)) {
        engine::Logger::Error("Sound " + path.string() + " cannot be read: " + SDL_GetError());
        return nullptr;
    }
    SDL_AudioCVT convert;
    // Only the sample format changes; the same rate and channel count are passed on both sides.
    if (SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, spec.channels, spec.freq) < 0) {
        engine::Logger::Error("Sound " + path.string() + " has a format that cannot be converted: " + SDL_GetError());
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for the largest stage: 16-bit samples double
    // in size as floats.
    std::vector<Uint8> data(static_cast<size_t>(length) * static_cast<size_t>(std::max(convert.len_mult, 1)));
    std::memcpy(data.data(), buffer, length);
    SDL_FreeWAV(buffer);
    convert.buf = data.data();
    convert.len = static_cast<int>(length);
    if (convert.needed && SDL_ConvertAudio(&convert) != 0) {
        engine::Logger::Error("Sound " + path.string() + " cannot be converted: " + SDL_GetError());
        return nullptr;
    }
    int bytes = convert.needed ? convert.len_cvt : static_cast<int>(length);
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = path.stem().string();
    clip->frequency = spec.freq;
    clip->channels = spec.channels;
    clip->samples.resize(static_cast<size_t>(bytes) / sizeof(float));
    std::memcpy(clip->samples.data(), data.data(), clip->samples.size() * sizeof(float));
    // Samples are divided by channels first: 88200 stereo samples at 44100 Hz are 44100 frames, or
    // 1 s.
    clip->length = static_cast<float>(clip->samples.size() / static_cast<size_t>(spec.channels)) / static_cast<float>(spec.freq);
    return clip;
}

}  // namespace render

namespace render {

// Matches the extension exactly, so a file ending in .WAV is passed over.
int AudioOutput::LoadClips(const std::filesystem::path& folder) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".wav") files.push_back(entry.path());
    if (error) {
        engine::Logger::Error("Sounds folder " + folder.string() + " cannot be read: " + error.message());
        return 0;
    }
    // A directory is listed in no set order; sorting keeps loading and log messages alike from run
    // to run.
    std::sort(files.begin(), files.end());
    int loaded = 0;
    // Counts only clips that Register accepts; a null has already been logged by LoadClip.
    for (const auto& file : files)
        if (auto clip = LoadClip(file)) loaded += engine::AudioClip::Register(std::move(clip)) ? 1 : 0;
    return loaded;
}

}  // namespace render

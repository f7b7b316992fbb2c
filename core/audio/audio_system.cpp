/*
 * Sources enter and leave one shared list through StartTracking and StopTracking, and BeforeFrame
 * drops emptied references before advancing the rest. The list holds a source at most once, so a
 * frame's delta reaches it once.
 */
#include "core/audio/audio_system.h"

#include "core/audio/audio_source.h"

#include <algorithm>

namespace engine {

AudioSystem& AudioSystem::Current() { return Engine::Current().GetOrAddSystem<AudioSystem>(); }

void AudioSystem::StartTracking(AudioSource* source) {
    for (const auto& ref : playing_)
        if (ref.get() == source) return;
    playing_.emplace_back(source);
}

void AudioSystem::StopTracking(AudioSource* source) {
    std::erase_if(playing_, [source](const Ref<AudioSource>& ref) { return ref.get() == source; });
}

std::vector<AudioSource*> AudioSystem::trackedSources() const {
    std::vector<AudioSource*> sources;
    for (const Ref<AudioSource>& ref : playing_)
        if (AudioSource* source = ref.get()) sources.push_back(source);
    return sources;
}

void AudioSystem::BeforeFrame() {
    std::erase_if(playing_, [](const Ref<AudioSource>& ref) { return !ref; });
    if (paused || playing_.empty()) return;
    float delta = Engine::Current().time().unscaledDeltaTime;
    // Walks a copy, so a change to playing_ made during Advance cannot invalidate this loop.
    for (const Ref<AudioSource>& ref : std::vector<Ref<AudioSource>>(playing_))
        if (AudioSource* source = ref.get()) source->Advance(delta);
}

}  // namespace engine

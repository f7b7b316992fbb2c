#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A sound by name. Content registers clips when it loads; game code finds them by name.
class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string name_, float lengthSeconds) : name(std::move(name_)), length(lengthSeconds) {}

    std::string name;
    float length = 0;  // seconds at pitch 1
    int frequency = 44100;
    int channels = 1;
    std::vector<float> samples;  // optional; interleaved, -1..1

    // The running engine's clip registry. Register replaces a clip of the same name.
    static bool Register(std::shared_ptr<AudioClip> clip);
    static std::shared_ptr<AudioClip> Find(std::string_view name);  // logs when missing
    static bool IsLoaded(std::string_view name);
};

}  // namespace engine

// The reward tables of the settings: "rewards.daily", "rewards.timed", "rewards.achievements".
#include "core/storage/json_reader.h"
#include "fuzz_input.h"
#include "platform/rewards/reward.h"
#include "platform/rewards/timed_rewards.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    // Just DataError counts as a refusal; any other exception leaves the target and ends the run
    // as a finding.
    try {
        const nlohmann::json document =
            engine::JsonReader::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "settings.json");
        const engine::JsonReader top(document, "settings.json");
        const engine::JsonReader rewards = top.Object("rewards");
        // The records read are dropped: what is tested is that reading them ends normally or with
        // a DataError.
        for (const auto& day : rewards.OptionalObjects("daily")) platform::Reward::Read(day);
        for (const auto& entry : rewards.OptionalObjects("timed")) platform::TimedRewards::Entry::Read(entry);
        // The names are read only when the key is there, so a document without achievements still
        // passes.
        if (rewards.Has("achievements")) rewards.Strings("achievements");
    } catch (const engine::DataError&) {
        // refused, as the game refuses it
    }
    return 0;
}

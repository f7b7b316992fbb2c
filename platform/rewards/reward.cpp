/*
 * Reads single rewards and links the table templates to the running engine's settings, both to
 * find a table and to report one that could not be read.
 */
#include "platform/rewards/reward.h"

#include "core/scene/engine.h"
#include "core/system/logger.h"

#include <limits>

namespace platform {

Reward Reward::Read(const engine::JsonReader& item) {
    // Braced initialisers run in order, so a malformed unit is reported before a malformed reward.
    return Reward{item.String("unit", engine::JsonReader::kMaxNameBytes), item.Integer("reward", 0, kMaxReward),
                  item.String("sprite", "", engine::JsonReader::kMaxNameBytes)};
}

std::optional<engine::JsonReader> SettingsHolder(std::string_view path) {
    return engine::Engine::Current().settings().Holder(path);
}

void ReportBadTable(const engine::DataError& error) {
    engine::Engine::Current().settings().ReportOnce(std::string("Settings table ignored, using the built-in one: ") +
                                                    error.what());
}

}  // namespace platform

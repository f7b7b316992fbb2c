/*
 * Reads rewards and settings tables from JSON and logs a table that is turned down.
 */
#include "platform/reward.h"

#include "core/engine.h"
#include "core/logger.h"

namespace platform {

Reward Reward::FromJson(const nlohmann::json& item) {
    // The unit and the reward must be present with the right type, or this throws; a missing
    // sprite becomes empty text.
    return Reward{item.at("unit").get<std::string>(), item.at("reward").get<int>(),
                  item.value("sprite", std::string())};
}

nlohmann::json SettingsNode(std::string_view path) {
    return engine::Engine::Current().settings().Get<nlohmann::json>(path, nullptr);
}

void ReportBadTable(std::string_view path, std::string_view reason) {
    engine::Logger::Error("Settings '" + std::string(path) + "' ignored, using the built-in table: " +
                          std::string(reason));
}

}  // namespace platform

// A data folder's settings.json over the shipped settings, and the reads the game makes of them.
#include "core/storage/settings.h"
#include "core/storage/settings_table.h"
#include "core/net/web_requests.h"
#include "fuzz_input.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    const auto local = fuzz::AsFile(data, size, "settings.json");
    // Nothing here catches exceptions, so one thrown by the load or by a read below ends the run
    // as a finding, whatever the input file holds.
    const engine::Settings settings =
        engine::Settings::Load(std::filesystem::path(ST_ASSETS_DIR) / "config" / "settings.json", local);
    engine::WebRequests::FromSettings(settings);
    // Every declared setting, read as the game reads it.
    for (const engine::SettingDeclaration& setting : engine::SettingsTable::All()) {
        // The declared kind picks the type asked for, not the value found: a key declared
        // WholeNumber is read as long long even if the input file has text there. There is no
        // default case, so a new kind needs its own case or its settings go unread here.
        switch (setting.kind) {
            case engine::SettingKind::Flag:
                settings.Read<bool>(setting.key);
                break;
            case engine::SettingKind::WholeNumber:
                settings.Read<long long>(setting.key);
                break;
            case engine::SettingKind::Number:
                settings.Read<double>(setting.key);
                break;
            case engine::SettingKind::Text:
                settings.Read<std::string>(setting.key);
                break;
            case engine::SettingKind::Json:
                settings.Read<nlohmann::json>(setting.key);
                break;
        }
    }
    for (const char* table : {"rewards.daily", "rewards.timed", "rewards.achievements"}) settings.Holder(table);
    return 0;
}

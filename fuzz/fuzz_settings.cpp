// A data folder's settings.json over the shipped settings, and the reads the game makes of them.
#include "core/settings.h"
#include "core/web_requests.h"
#include "fuzz_input.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    const auto local = fuzz::AsFile(data, size, "settings.json");
    const engine::Settings settings =
        engine::Settings::Load(std::filesystem::path(ST_ASSETS_DIR) / "config" / "settings.json", local);
    engine::WebRequests::FromSettings(settings);
    settings.GetIn("application.targetFrameRate", 1, 1000, 60);
    settings.Get<std::string>("application.identifier", "");
    settings.Get("web.useHttpContinue", false);
    settings.Get<int>("contentServer.port", 0);
    for (const char* table : {"rewards.daily", "rewards.timed", "rewards.achievements"}) settings.Holder(table);
    return 0;
}

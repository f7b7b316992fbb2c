#include "device/prefs_handler_extensions.h"

#include "core/system/graphics_memory.h"
#include "core/system/logger.h"
#include "core/storage/player_prefs.h"
#include "core/system/screen.h"
#include "progress/preference_keys.h"

namespace game {

using engine::PlayerPrefs;
using K = PreferenceKeys;

int PrefsHandlerExtensions::MobileRam() {
    // The key's presence decides, not its value, so a stored 0 is not measured again here.
    if (!PlayerPrefs::HasKey(K::kMobileRam)) {
        int megabytes = 0;
        if (const auto report = engine::GraphicsMemory::reported()) {
            megabytes = report->megabytes;
        } else {
            megabytes = engine::GraphicsMemory::SystemMemoryMegabytes();
            engine::Logger::Info("No graphics driver reports its memory (no window): the system memory, " +
                                 std::to_string(megabytes) + " MB, stands in for the device tier");
            // Set in this branch only; a figure from the driver leaves the mark absent, which
            // reads as 0.
            PlayerPrefs::SetInt(K::kMobileRamIsStandIn, 1);
        }
        PlayerPrefs::SetInt(K::kMobileRam, megabytes);
    }
    return PlayerPrefs::GetInt(K::kMobileRam, 0);
}

bool PrefsHandlerExtensions::MeasureAgainIfStoodIn() {
    // With no figure stored yet there is nothing to replace, and the first measurement is left to
    // MobileRam.
    if (PlayerPrefs::GetInt(K::kMobileRamIsStandIn, 0) == 0 || !PlayerPrefs::HasKey(K::kMobileRam)) return false;
    const auto report = engine::GraphicsMemory::reported();
    // The mark stays set, so a later call tries again.
    if (!report) return false;
    // Logged before the write, because the message quotes the old figure.
    engine::Logger::Info("The graphics driver reports " + std::to_string(report->megabytes) + " MB (" + report->source +
                         "): the device tier is measured again in place of the system memory's " +
                         std::to_string(PlayerPrefs::GetInt(K::kMobileRam, 0)) + " MB");
    // The mark is cleared along with the new figure. Left set, it would make each later start
    // measure again and InitializeMobileSettings overwrite the stored settings.
    PlayerPrefs::SetInts({{K::kMobileRam, report->megabytes}, {K::kMobileRamIsStandIn, 0}});
    return true;
}

void PrefsHandlerExtensions::InitializeIfAbsent(const char* key, int value) {
    // A stored 0 counts as present and is kept.
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, value);
}

int PrefsHandlerExtensions::CurrentPostProcessingSettings() { return PlayerPrefs::GetInt(K::kPostProcessingSettings, 0); }
void PrefsHandlerExtensions::SetCurrentPostProcessingSettings(int value) { PlayerPrefs::SetInt(K::kPostProcessingSettings, value); }
void PrefsHandlerExtensions::InitializePostProcessingSettings(int value) { InitializeIfAbsent(K::kPostProcessingSettings, value); }

int PrefsHandlerExtensions::CurrentQualitySettings() { return PlayerPrefs::GetInt(K::kCurrentQualitySettings, 0); }
void PrefsHandlerExtensions::SetCurrentQualitySettings(int value) { PlayerPrefs::SetInt(K::kCurrentQualitySettings, value); }
void PrefsHandlerExtensions::InitializeCurrentQualitySettings(int value) { InitializeIfAbsent(K::kCurrentQualitySettings, value); }

int PrefsHandlerExtensions::CurrentScriptQualitySettings() { return PlayerPrefs::GetInt(K::kCurrentScriptQualitySettings, 0); }
void PrefsHandlerExtensions::SetCurrentScriptQualitySettings(int value) {
    PlayerPrefs::SetInt(K::kCurrentScriptQualitySettings, value);
}
void PrefsHandlerExtensions::InitializeCurrentScriptQualitySettings(int value) {
    InitializeIfAbsent(K::kCurrentScriptQualitySettings, value);
}

void PrefsHandlerExtensions::CaptureNativeSize() {
    if (PlayerPrefs::GetInt(K::kIsResSetted, 0) != 0) return;
    PlayerPrefs::SetInt(K::kNativeWidth, engine::Screen::width());
    PlayerPrefs::SetInt(K::kNativeHeight, engine::Screen::height());
    // Written after both sizes, so a set flag means that both were stored.
    PlayerPrefs::SetInt(K::kIsResSetted, 1);
}

int PrefsHandlerExtensions::ScreenWidth() {
    // Captures on demand, so width and height can be asked for in either order. The first request
    // must come before a resolution change that Screen would report, or the reduced size would be
    // kept as the native one.
    CaptureNativeSize();
    return PlayerPrefs::GetInt(K::kNativeWidth, 0);
}

int PrefsHandlerExtensions::ScreenHeight() {
    CaptureNativeSize();
    return PlayerPrefs::GetInt(K::kNativeHeight, 0);
}

// An absent key reads as false, and a number other than 0 as true.
bool PrefsHandlerExtensions::GetBool(const std::string& key) { return PlayerPrefs::GetInt(key, 0) != 0; }
void PrefsHandlerExtensions::SetBool(const std::string& key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }

}  // namespace game

/*
 * Turns the stored memory figure into a tier, and the tier into default settings, a frame rate and
 * a render resolution. Awake fills in the stored settings before Start reads the quality level
 * back, so a level already stored wins over the tier's default. Clearing doRunOnStart turns both
 * steps off.
 */
#include "device/hard_core_system_settings_controller.h"

#include "core/system/application.h"
#include "core/system/quality_settings.h"
#include "core/system/render_resolution.h"
#include "device/prefs_handler_extensions.h"

namespace game {

using P = PrefsHandlerExtensions;

HardCoreSystemSettingsController::RamType HardCoreSystemSettingsController::TierOf(int m) {
    // The limits are tested in ascending order and the first match wins: 3149 is _3GB, 3150 is
    // _4GB. The last limit is inclusive, so 8399 is still _8GB and 8400 is _12GB. Zero falls into
    // the lowest tier.
    if (m < 2101) return RamType::_2GB;
    if (m < 3150) return RamType::_3GB;
    if (m < 4150) return RamType::_4GB;
    if (m < 6200) return RamType::_6GB;
    if (m <= 8399) return RamType::_8GB;
    return RamType::_12GB;
}

HardCoreSystemSettingsController::TierDefaults HardCoreSystemSettingsController::DefaultsOf(RamType tier) {
    switch (tier) {
        case RamType::_2GB: return {0, 0, 0, 30};
        case RamType::_3GB: return {1, 1, 0, 30};
        case RamType::_4GB: return {2, 1, 0, 30};
        case RamType::_6GB: return {3, 2, 1, 60};
        case RamType::_8GB: return {3, 2, 2, 60};
        case RamType::_12GB: return {3, 3, 3, 60};
    }
    return {3, 3, 3, 60};
}

HardCoreSystemSettingsController::RamType HardCoreSystemSettingsController::GetCurrentRamType() {
    return TierOf(P::MobileRam());
}

void HardCoreSystemSettingsController::InitializeMobileSettings() {
    // The defaults a stood-in tier chose were chosen headless, where no player could change
    // them: the measured tier's replace them.
    const bool measuredAgain = P::MeasureAgainIfStoodIn();
    // Read only after the new measurement, which may just have replaced the figure that the tier
    // comes from.
    const TierDefaults defaults = DefaultsOf(GetCurrentRamType());
    if (measuredAgain) {
        P::SetCurrentPostProcessingSettings(defaults.postProcessing);
        P::SetCurrentQualitySettings(defaults.quality);
        P::SetCurrentScriptQualitySettings(defaults.scriptQuality);
    }
    // These fill absent keys only; after the overwrite above they change nothing.
    P::InitializePostProcessingSettings(defaults.postProcessing);
    P::InitializeCurrentQualitySettings(defaults.quality);
    P::InitializeCurrentScriptQualitySettings(defaults.scriptQuality);
    engine::Application::SetTargetFrameRate(defaults.frameRate);
}

void HardCoreSystemSettingsController::SetResolutionToCustom(double resPercentage) {
    const double width = P::ScreenWidth(), height = P::ScreenHeight();
    if (height <= 0) return;
    // Half of 1920 x 1080 gives h = 540 and a width of 540 * 1920 / 1080 = 960. The casts drop
    // fractions.
    const double h = height * resPercentage;
    engine::RenderResolution::Set(static_cast<int>(h * width / height), static_cast<int>(h));
}

void HardCoreSystemSettingsController::SetResolutionWRT_Height(int height) {
    const double nativeWidth = P::ScreenWidth(), nativeHeight = P::ScreenHeight();
    if (nativeHeight <= 0) return;
    // A native 2160 x 1080 at height 720 gives 2 * 720 = 1440 wide.
    engine::RenderResolution::Set(static_cast<int>(nativeWidth / nativeHeight * height), height);
}

void HardCoreSystemSettingsController::Awake() {
    SetUp();
    if (doRunOnStart) InitializeMobileSettings();
}

void HardCoreSystemSettingsController::Start() {
    if (!doRunOnStart) return;
    switch (GetCurrentRamType()) {
        case RamType::_2GB: SetResolutionToCustom(0.7); break;
        case RamType::_3GB:
        case RamType::_4GB: SetResolutionWRT_Height(720); break;
        default: break;
    }
    // Takes the stored level, not the tier's default, so an earlier choice survives a restart.
    engine::QualitySettings::SetQualityLevel(P::CurrentQualitySettings());
}

}  // namespace game

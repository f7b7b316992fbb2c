#pragma once

#include "core/scene/singleton.h"

namespace game {

// Sorts the device into a memory tier at start and applies the tier's defaults: quality,
// post-processing, frame rate and, on the three lowest tiers, a reduced render resolution.
class HardCoreSystemSettingsController : public engine::Singleton<HardCoreSystemSettingsController> {
public:
    enum class RamType { _2GB = 0, _3GB = 1, _4GB = 2, _6GB = 3, _8GB = 4, _12GB = 5 };
    struct TierDefaults {
        int postProcessing;
        int quality;
        int scriptQuality;
        int frameRate;
    };

    bool doRunOnStart = true;

    static RamType TierOf(int megabytes);
    static TierDefaults DefaultsOf(RamType tier);
    static RamType GetCurrentRamType();
    // Writes the tier's defaults where their keys are absent and sets the target frame rate.
    static void InitializeMobileSettings();
    // The native size scaled by `resPercentage`; the full-screen state is kept.
    static void SetResolutionToCustom(double resPercentage);
    // `height` pixels high, the native aspect kept.
    static void SetResolutionWRT_Height(int height);

    void Awake() override;
    void Start() override;
};

}  // namespace game

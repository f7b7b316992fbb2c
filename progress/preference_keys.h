#pragma once

#include "platform/rewards/achievement_keys.h"

#include <string>

namespace game {

// Every key the game keeps in the preference store, in one place. The strings are what
// existing save files hold, so they never change. A key with an index takes it in plain
// decimal ("Vehicle3"). Integers unless said otherwise; flags hold 0 or 1. The daily reward,
// timed reward and achievements components keep their own state under keys declared in
// their own headers.
class PreferenceKeys {
public:
    // Progress.
    static constexpr const char* kCoins = "Coins";
    static constexpr const char* kCurrentLevel = "CurrentLevel";                  // mission level to play
    static constexpr const char* kCurrentParkingLevel = "CurrentParkingLevel";    // parking level to play
    static constexpr const char* kLevelsUnlocked = "LevelsUnlocked";              // highest playable mission level
    static constexpr const char* kParkingLevelsUnlocked = "ParkingLevelsUnlocked";  // the same for parking
    static constexpr const char* kEditedLot = "EditedLot";  // the player's lot the lot editor opens; empty: a new one
    static constexpr const char* kMode = "Mode";                    // 0 mission mode, 1 parking mode
    static constexpr const char* kCurrentVehicle = "CurrentVehicle";  // chosen in the garage
    static constexpr const char* kGameTime = "GameTime";            // seconds of level play so far
    static constexpr const char* kGameEarnings = "GameEarnings";    // coins earned in levels so far
    // 1 when the vehicle is owned (vehicle 0 is owned whatever it holds).
    static std::string VehicleOwned(int index) { return "Vehicle" + std::to_string(index); }
    // Achievement n = 1..6: reached, and claimed somewhere outside the game.
    static std::string AchievementAvailable(int n) { return platform::AchievementKeys::Available(n); }
    static std::string AchievementClaimed(int n) { return platform::AchievementKeys::Claimed(n); }

    // Settings and stores.
    static constexpr const char* kPrivacyPolicy = "PrivacyPolicy";  // present once accepted
    static constexpr const char* kSound = "Sound";                  // float, master volume 0..1
    static constexpr const char* kControls = "Controls";            // 0 buttons, 1 tilt, 2 steering wheel
    static constexpr const char* kTiltHintShown = "TiltHintShown";  // present once a desktop said how tilt maps
    static constexpr const char* kGhostShown = "GhostShown";        // 1 the ghost of the best run, 0 none; absent: the setting
    static constexpr const char* kQualityLevel = "QualityLevel";    // 1 low, 2 medium, 3 high
    static constexpr const char* kTextSize = "TextSize";            // percent: 100, 125 or 150
    // Videos watched towards a watch-video store item since it last paid.
    static std::string WatchedVideos(int item) { return "GetWatchVideo" + std::to_string(item); }

    // Device tier, captured once.
    static constexpr const char* kMobileRam = "MobileRam";  // graphics memory, megabytes
    // 1 while kMobileRam holds the system memory that stood in for a driver's answer.
    static constexpr const char* kMobileRamIsStandIn = "MobileRamIsStandIn";
    static constexpr const char* kPostProcessingSettings = "PostProcessingSettings";
    static constexpr const char* kCurrentQualitySettings = "CurrentQualitySettings";
    static constexpr const char* kCurrentScriptQualitySettings = "CurrentScriptQualitySettings";
    static constexpr const char* kIsResSetted = "IsResSetted";  // 1 once the native size is captured
    static constexpr const char* kNativeWidth = "width";
    static constexpr const char* kNativeHeight = "height";

    // Advertising consent.
    static constexpr const char* kIsConsentSetted = "IsConsentSetted";  // 1 once answered
    static constexpr const char* kConsentValue = "ConsentValue";        // 1 yes, 0 no

    // Notifications and analytics.
    static constexpr const char* kLastIdAssigned = "LastIdAssigned";  // last local notification id
    static constexpr const char* kRewardTally = "MY_REWARD_KEY";      // daily and timed reward amounts
    static constexpr const char* kSessionCount = "SessionCount";
    static constexpr const char* kTotalPlayTime = "totalPlayTimeMinutes";  // seconds, whatever the name says

    // Developer aid: the number of the next screenshot.
    static constexpr const char* kScreenshotNumber = "ssNo";
};

}  // namespace game

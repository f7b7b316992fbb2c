/*
 * Compares the PreferenceKeys constants and key-building functions listed here with the literal
 * text expected in storage, then checks that no two of them collide. The table is kept by hand, so
 * a new key is covered only once it has a row.
 */
#include "progress/preference_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace game {
namespace {

using K = PreferenceKeys;

// Save files hold these exact strings: a renamed key would lose the player's progress.
TEST(PreferenceKeysTest, EveryKeyIsTheStringSaveFilesHold) {
    // The left side is a std::string, so EXPECT_EQ below compares characters and not pointers.
    // Some names differ from their text, as kNativeWidth does from "width", so the text cannot be
    // derived from the name. Numbered keys are sampled, with 12 covering two digits.
    const std::pair<std::string, const char*> keys[] = {
        {K::kCoins, "Coins"},
        {K::kCurrentLevel, "CurrentLevel"},
        {K::kCurrentParkingLevel, "CurrentParkingLevel"},
        {K::kLevelsUnlocked, "LevelsUnlocked"},
        {K::kParkingLevelsUnlocked, "ParkingLevelsUnlocked"},
        {K::kMode, "Mode"},
        {K::kCurrentVehicle, "CurrentVehicle"},
        {K::kGameTime, "GameTime"},
        {K::kGameEarnings, "GameEarnings"},
        {K::VehicleOwned(0), "Vehicle0"},
        {K::VehicleOwned(12), "Vehicle12"},
        {K::AchievementAvailable(1), "Achievement1Available"},
        {K::AchievementClaimed(6), "Achievement6Claimed"},
        {K::kPrivacyPolicy, "PrivacyPolicy"},
        {K::kSound, "Sound"},
        {K::kControls, "Controls"},
        {K::kQualityLevel, "QualityLevel"},
        {K::WatchedVideos(3), "GetWatchVideo3"},
        {K::kMobileRam, "MobileRam"},
        {K::kMobileRamIsStandIn, "MobileRamIsStandIn"},
        {K::kPostProcessingSettings, "PostProcessingSettings"},
        {K::kCurrentQualitySettings, "CurrentQualitySettings"},
        {K::kCurrentScriptQualitySettings, "CurrentScriptQualitySettings"},
        {K::kIsResSetted, "IsResSetted"},
        {K::kNativeWidth, "width"},
        {K::kNativeHeight, "height"},
        {K::kIsConsentSetted, "IsConsentSetted"},
        {K::kConsentValue, "ConsentValue"},
        {K::kLastIdAssigned, "LastIdAssigned"},
        {K::kRewardTally, "MY_REWARD_KEY"},
        {K::kSessionCount, "SessionCount"},
        {K::kTotalPlayTime, "totalPlayTimeMinutes"},
        {K::kScreenshotNumber, "ssNo"},
    };
    std::set<std::string> distinct;
    for (const auto& [key, stored] : keys) {
        EXPECT_EQ(key, stored);
        distinct.insert(key);
    }
    // A set drops duplicates: if two rows produced the same key, it would hold one entry fewer
    // than the table has rows.
    EXPECT_EQ(distinct.size(), std::size(keys)) << "two names share one stored key";
}

}  // namespace
}  // namespace game

/*
 * Gives menus and levels typed access to the progress values in the preference store. Each getter
 * and setter passes straight through to PlayerPrefs under one key, with 0 or an empty string when
 * nothing is stored. Setters check neither range nor earlier value, so such rules are up to the
 * caller. Awake settles which instance lives on, and Live hands that one out.
 */
#include "progress/database_manager.h"

#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "core/system/logger.h"
#include "core/storage/player_prefs.h"
#include "progress/preference_keys.h"

namespace game {

using engine::PlayerPrefs;

DatabaseManager* DatabaseManager::Live(std::string_view caller) {
    if (!instance) engine::Logger::Error(std::string(caller) + ": no DatabaseManager is alive");
    return instance.get();
}

void DatabaseManager::Awake() { ClaimWholeRunInstance(); }

// Returns the stored flag as it is, so vehicle 0 can read 0 although it counts as owned.
int DatabaseManager::GetVehicleUnlocked(int i) { return PlayerPrefs::GetInt(PreferenceKeys::VehicleOwned(i), 0); }
// Only ever writes 1; nothing here takes a vehicle away again.
void DatabaseManager::SetVehicleUnlocked(int i) { PlayerPrefs::SetInt(PreferenceKeys::VehicleOwned(i), 1); }
int DatabaseManager::GetCurrentVehicle() const { return PlayerPrefs::GetInt(PreferenceKeys::kCurrentVehicle, 0); }
void DatabaseManager::SetCurrentVehicle(int i) { PlayerPrefs::SetInt(PreferenceKeys::kCurrentVehicle, i); }
int DatabaseManager::GetLevelsUnlocked() const { return PlayerPrefs::GetInt(PreferenceKeys::kLevelsUnlocked, 0); }
// Overwrites even a higher number, so a caller replaying an early level must compare first or
// progress is lost.
void DatabaseManager::SetLevelsUnlocked(int i) { PlayerPrefs::SetInt(PreferenceKeys::kLevelsUnlocked, i); }
int DatabaseManager::GetParkingLevelsUnlocked() const {
    return PlayerPrefs::GetInt(PreferenceKeys::kParkingLevelsUnlocked, 0);
}
void DatabaseManager::SetParkingLevelsUnlocked(int i) {
    PlayerPrefs::SetInt(PreferenceKeys::kParkingLevelsUnlocked, i);
}
// Missions and parking keep separate current levels, so switching mode loses neither.
int DatabaseManager::GetCurrentLevel() const { return PlayerPrefs::GetInt(PreferenceKeys::kCurrentLevel, 0); }
void DatabaseManager::SetCurrentLevel(int i) { PlayerPrefs::SetInt(PreferenceKeys::kCurrentLevel, i); }
int DatabaseManager::GetCurrentParkingLevel() const {
    return PlayerPrefs::GetInt(PreferenceKeys::kCurrentParkingLevel, 0);
}
void DatabaseManager::SetCurrentParkingLevel(int i) { PlayerPrefs::SetInt(PreferenceKeys::kCurrentParkingLevel, i); }
int DatabaseManager::GetCurrentMode() const { return PlayerPrefs::GetInt(PreferenceKeys::kMode, 0); }
void DatabaseManager::SetCurrentMode(int i) { PlayerPrefs::SetInt(PreferenceKeys::kMode, i); }
// Has no matching setter: Data_Container changes the balance, because it also tells the coin
// labels.
int DatabaseManager::GetCoins() const { return PlayerPrefs::GetInt(PreferenceKeys::kCoins, 0); }

// The generic getters can't tell a missing key from a stored 0 or empty string.
int DatabaseManager::GetGenericInt(const std::string& key) const { return PlayerPrefs::GetInt(key, 0); }
// Takes the key as given, the game's own included. Writing the coin key here would change the
// balance without raising onCoinsUpdate.
void DatabaseManager::SetGenericInt(const std::string& key, int value) { PlayerPrefs::SetInt(key, value); }
float DatabaseManager::GetGenericFloat(const std::string& key) const { return PlayerPrefs::GetFloat(key, 0.0f); }
void DatabaseManager::SetGenericFloat(const std::string& key, float value) { PlayerPrefs::SetFloat(key, value); }
std::string DatabaseManager::GetGenericString(const std::string& key) const { return PlayerPrefs::GetString(key, ""); }
void DatabaseManager::SetGenericString(const std::string& key, const std::string& value) {
    PlayerPrefs::SetString(key, value);
}

}  // namespace game

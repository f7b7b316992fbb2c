#include "progress/database_manager.h"

#include "core/engine.h"
#include "core/persistent_instance.h"
#include "core/game_object.h"
#include "core/logger.h"
#include "core/player_prefs.h"

namespace game {

using engine::PlayerPrefs;

DatabaseManager* DatabaseManager::Live(std::string_view caller) {
    if (!instance) engine::Logger::Error(std::string(caller) + ": no DatabaseManager is alive");
    return instance.get();
}

void DatabaseManager::Awake() { engine::ClaimPersistentInstance(instance, this); }

int DatabaseManager::GetVehicleUnlocked(int i) { return PlayerPrefs::GetInt(VehicleKey(i), 0); }
void DatabaseManager::SetVehicleUnlocked(int i) { PlayerPrefs::SetInt(VehicleKey(i), 1); }
int DatabaseManager::GetCurrentVehicle() const { return PlayerPrefs::GetInt("CurrentVehicle", 0); }
void DatabaseManager::SetCurrentVehicle(int i) { PlayerPrefs::SetInt("CurrentVehicle", i); }
int DatabaseManager::GetLevelsUnlocked() const { return PlayerPrefs::GetInt("LevelsUnlocked", 0); }
void DatabaseManager::SetLevelsUnlocked(int i) { PlayerPrefs::SetInt("LevelsUnlocked", i); }
int DatabaseManager::GetParkingLevelsUnlocked() const { return PlayerPrefs::GetInt("ParkingLevelsUnlocked", 0); }
void DatabaseManager::SetParkingLevelsUnlocked(int i) { PlayerPrefs::SetInt("ParkingLevelsUnlocked", i); }
int DatabaseManager::GetCurrentLevel() const { return PlayerPrefs::GetInt("CurrentLevel", 0); }
void DatabaseManager::SetCurrentLevel(int i) { PlayerPrefs::SetInt("CurrentLevel", i); }
int DatabaseManager::GetCurrentParkingLevel() const { return PlayerPrefs::GetInt("CurrentParkingLevel", 0); }
void DatabaseManager::SetCurrentParkingLevel(int i) { PlayerPrefs::SetInt("CurrentParkingLevel", i); }
int DatabaseManager::GetCurrentMode() const { return PlayerPrefs::GetInt("Mode", 0); }
void DatabaseManager::SetCurrentMode(int i) { PlayerPrefs::SetInt("Mode", i); }
int DatabaseManager::GetCoins() const { return PlayerPrefs::GetInt("Coins", 0); }

int DatabaseManager::GetGenericInt(const std::string& key) const { return PlayerPrefs::GetInt(key, 0); }
void DatabaseManager::SetGenericInt(const std::string& key, int value) { PlayerPrefs::SetInt(key, value); }
float DatabaseManager::GetGenericFloat(const std::string& key) const { return PlayerPrefs::GetFloat(key, 0.0f); }
void DatabaseManager::SetGenericFloat(const std::string& key, float value) { PlayerPrefs::SetFloat(key, value); }
std::string DatabaseManager::GetGenericString(const std::string& key) const { return PlayerPrefs::GetString(key, ""); }
void DatabaseManager::SetGenericString(const std::string& key, const std::string& value) {
    PlayerPrefs::SetString(key, value);
}

}  // namespace game

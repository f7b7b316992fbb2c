#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/first_instance_wins.h"

#include <string>
#include <string_view>

namespace game {

// The menus' and level runs' way to the progress keys. Keeps no copy of any value: every
// call reads or writes the preference store at that moment. One lives for the whole run
// (the first created); a later copy removes its object.
class DatabaseManager : public engine::Behaviour, public engine::FirstInstanceWins<DatabaseManager> {
public:
    std::string moreGamesURL;
    std::string privacyPolicyURL;

    void Awake() override;

    // The live instance for a caller that needs it; null, logged with the caller's name, when
    // the scenes brought none.
    static DatabaseManager* Live(std::string_view caller);

    // Class-wide as well, for grants that run without a manager in the scene.
    static int GetVehicleUnlocked(int i);
    static void SetVehicleUnlocked(int i);
    int GetCurrentVehicle() const;
    void SetCurrentVehicle(int i);
    int GetLevelsUnlocked() const;
    void SetLevelsUnlocked(int i);
    int GetParkingLevelsUnlocked() const;
    void SetParkingLevelsUnlocked(int i);
    int GetCurrentLevel() const;
    void SetCurrentLevel(int i);
    int GetCurrentParkingLevel() const;
    void SetCurrentParkingLevel(int i);
    int GetCurrentMode() const;
    void SetCurrentMode(int i);
    int GetCoins() const;

    int GetGenericInt(const std::string& key) const;
    void SetGenericInt(const std::string& key, int value);
    float GetGenericFloat(const std::string& key) const;
    void SetGenericFloat(const std::string& key, float value);
    std::string GetGenericString(const std::string& key) const;
    void SetGenericString(const std::string& key, const std::string& value);

};

}  // namespace game

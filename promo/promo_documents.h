#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace game {

// The remote documents of the cross-promotion, read member by member with the names as they
// stand in the JSON. A member that is absent, or not a text, reads as empty; the readers keep
// their previous value for an empty one, so a partial document never blanks a link.

// The links document.
struct Credentials {
    std::string Gameurl1, Gameurl2, Gameurl3, Gameurl4;
    static Credentials FromJson(const nlohmann::json& document);
};

// The names document.
struct NamesAndDescription {
    std::string GameName1, GameDesc1, GameName2, GameDesc2, GameName3, GameDesc3, GameName4, GameDesc4;
    static NamesAndDescription FromJson(const nlohmann::json& document);
};

// The image-promotion document.
struct ChartBoostCredentials {
    std::string FirstGameBundleID, Gameurl1, Gameurl2;
    static ChartBoostCredentials FromJson(const nlohmann::json& document);
};

}  // namespace game

#pragma once

#include "platform/server/http_route.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace engine {
class Settings;
}

namespace game {

// The operators' read-only view of the remote documents as the game reads them today, at
// /dashboard/remote (a page) and /dashboard/api/remote (its JSON): the ad configuration
// (which record matches this game, each switch and delay) and every promotion list (its
// documents, and whether each picture it names loads), with the problems the game's own
// readers would log. It reads the documents the content server serves from its folder;
// an address elsewhere is named, never fetched.
class RemoteConfigurationView {
public:
    static constexpr const char* kPagePath = "/dashboard/remote";
    static constexpr const char* kApiPath = "/dashboard/api/remote";

    struct Game {
        std::string identifier;  // the ad configuration's BundleId for this game
        std::string version;     // its BundleVersionCode
    };
    // `adConfigurationUrl` as the "ads.configurationUrl" setting has it, `promotion` the
    // "promo" settings (lists and picture limits).
    RemoteConfigurationView(std::filesystem::path siteRoot, Game game, std::string adConfigurationUrl, nlohmann::json promotion);
    // This game as its launch sets it from the settings.
    static Game GameOf(const engine::Settings& settings);

    nlohmann::json Report() const;
    std::string Page() const;
    platform::HttpAnswer Handle(const platform::HttpExchange& exchange) const;

private:
    struct Document {
        std::string address;
        std::string text;     // when read
        std::string problem;  // why not
    };
    Document Read(const std::string& address) const;
    nlohmann::json AdConfiguration() const;
    nlohmann::json PromotionList(const nlohmann::json& list, size_t index) const;
    nlohmann::json Picture(const std::string& address) const;

    std::filesystem::path siteRoot_;
    Game game_;
    std::string adConfigurationUrl_;
    nlohmann::json promotion_;
};

}  // namespace game

/*
 * Turns parsed JSON into plain structs of strings, with Member absorbing wrong shapes so that the
 * FromJson functions need no checks of their own.
 */
#include "promo/promo_documents.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

std::string Member(const nlohmann::json& document, const char* name) {
    if (!document.is_object()) return {};
    // The type is tested before the value is taken, because get would throw on a number or a null.
    auto it = document.find(name);
    return it != document.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

Credentials Credentials::FromJson(const nlohmann::json& d) {
    return {Member(d, "Gameurl1"), Member(d, "Gameurl2"), Member(d, "Gameurl3"), Member(d, "Gameurl4")};
}

// The values fill the struct by position, name and description in turn, so their order must match
// the declaration.
NamesAndDescription NamesAndDescription::FromJson(const nlohmann::json& d) {
    return {Member(d, "GameName1"), Member(d, "GameDesc1"), Member(d, "GameName2"), Member(d, "GameDesc2"),
            Member(d, "GameName3"), Member(d, "GameDesc3"), Member(d, "GameName4"), Member(d, "GameDesc4")};
}

ChartBoostCredentials ChartBoostCredentials::FromJson(const nlohmann::json& d) {
    return {Member(d, "FirstGameBundleID"), Member(d, "Gameurl1"), Member(d, "Gameurl2")};
}

}  // namespace game

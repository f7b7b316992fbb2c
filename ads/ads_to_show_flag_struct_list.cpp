/*
 * Reads the remote ad configuration from JSON text, strict about the document as a whole and
 * lenient about its details. A parse failure or a top level that is not an object gives nothing
 * and an error text, while a bad member costs just that member, whose default stays. FromJson
 * stores the delays as text and leaves it to callers to turn them into numbers with the two
 * parsers.
 */
#include "ads/ads_to_show_flag_struct_list.h"

#include "core/storage/json_reader.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace game {

namespace {

using nlohmann::json;

// No conversion is made: a JSON 1 or "true" leaves the switch at its default.
void Read(const json& record, const char* key, bool& field) {
    auto found = record.find(key);
    if (found != record.end() && found->is_boolean()) field = found->get<bool>();
}

void Read(const json& record, const char* key, std::string& field) {
    auto found = record.find(key);
    if (found != record.end() && found->is_string()) field = found->get<std::string>();
}

// A JSON null is not a string, so the field stays unset, as for a missing member.
void Read(const json& record, const char* key, std::optional<std::string>& field) {
    auto found = record.find(key);
    if (found != record.end() && found->is_string()) field = found->get<std::string>();
}

AdsToShowFlagStruct RecordFrom(const json& value) {
    AdsToShowFlagStruct record;
    if (!value.is_object()) return record;  // no BundleId: it matches nobody
    Read(value, "BundleId", record.BundleId);
    Read(value, "ShowAdsFlag", record.ShowAdsFlag);
    Read(value, "DoShowMediatedBanner", record.DoShowMediatedBanner);
    Read(value, "DoShowMediatedAppOpen", record.DoShowMediatedAppOpen);
    Read(value, "DoShowAppOpenAfterAd", record.DoShowAppOpenAfterAd);
    Read(value, "ShowCustomNativeAdsFlag", record.ShowCustomNativeAdsFlag);
    Read(value, "ShowBannerAdsFlag", record.ShowBannerAdsFlag);
    Read(value, "ShowAppOpenAdsFlag", record.ShowAppOpenAdsFlag);
    Read(value, "ShowRewardedAdsFlag", record.ShowRewardedAdsFlag);
    Read(value, "ShowInGameAds", record.ShowInGameAds);
    Read(value, "InGameAdsDelayTime", record.InGameAdsDelayTime);
    Read(value, "IsAdmobLimited", record.IsAdmobLimited);
    Read(value, "DoShowAdsOnVehiclePickup", record.DoShowAdsOnVehiclePickup);
    Read(value, "BundleVersionCode", record.BundleVersionCode);
    Read(value, "InterstitialAdDelayTime", record.InterstitialAdDelayTime);
    Read(value, "RewardedAdDelayTime", record.RewardedAdDelayTime);
    return record;
}

}  // namespace

std::optional<int> AdsToShowFlagStruct::ParseWholeNumber(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    // find_last_not_of cannot fail here, since at least one such character was just found.
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    // from_chars takes a minus but no plus, so the plus is dropped here: " +45 " gives 45. Testing
    // for a minus after it keeps "+-5" from reading as -5.
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-') return std::nullopt;
    }
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12.5" stops at the point and 2147483648 overflows a 32-bit int; both are refused.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> AdsToShowFlagStruct::ParseDigits(std::string_view text) {
    // The digit test must come first, since ParseWholeNumber would accept spaces and signs; that
    // call still refuses a run too large for int.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    return ParseWholeNumber(text);
}

std::optional<AdsToShowFlagStructList> AdsToShowFlagStructList::FromJson(std::string_view text, std::string& error) {
    const json document = engine::JsonReader::ParseUntrusted(text, &error);
    if (document.is_discarded()) return std::nullopt;
    if (!document.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    AdsToShowFlagStructList list;
    auto records = document.find("AdIds");
    if (records != document.end() && records->is_array()) {
        list.AdIds.reserve(records->size());
        for (const json& record : *records) list.AdIds.push_back(RecordFrom(record));
    }
    return list;
}

}  // namespace game

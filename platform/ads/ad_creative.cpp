/*
 * Converts an advertisement between its JSON text and an AdCreative. Parse checks the fields in a
 * fixed order and stops at the first one that breaks a rule, so the error names a single problem;
 * ToJson writes the same six keys that Parse reads.
 */
#include "platform/ads/ad_creative.h"

#include "core/storage/json_reader.h"

#include <nlohmann/json.hpp>

namespace platform {

std::optional<AdCreative> AdCreative::Parse(const std::string& text, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<AdCreative> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    const nlohmann::json document = engine::JsonReader::ParseUntrusted(text);
    if (!document.is_object()) return fail("not a JSON object");
    AdCreative creative;
    // Each key is paired with a pointer to the member it fills. Empty text passes; a missing or
    // non-text value is refused.
    for (auto [name, field] : {std::pair{"title", &creative.title}, std::pair{"picture", &creative.picture},
                               std::pair{"link", &creative.link}}) {
        auto member = document.find(name);
        if (member == document.end() || !member->is_string()) return fail(std::string("no text \"") + name + "\"");
        *field = member->get<std::string>();
    }
    auto revenue = document.find("revenue");
    // The type test must come first, because get<double> throws on a string. A revenue of 0 is
    // accepted, -0.01 is not.
    if (revenue == document.end() || !revenue->is_number() || revenue->get<double>() < 0)
        return fail("no revenue of zero or more");
    creative.revenue = revenue->get<double>();
    auto currency = document.find("currency");
    // Currency is the one optional field: when it is missing or not text, the default from the
    // struct stays.
    if (currency != document.end() && currency->is_string()) creative.currency = currency->get<std::string>();
    auto format = document.find("format");
    // A missing, non-text or unknown format ends up as nullopt here, so one refusal covers all
    // three.
    std::optional<AdFormat> parsed =
        format != document.end() && format->is_string() ? AdFormatFromName(format->get<std::string>()) : std::nullopt;
    if (!parsed) return fail("no known \"format\"");
    creative.format = *parsed;
    return creative;
}

std::string AdCreative::ToJson() const {
    return nlohmann::json{{"title", title},       {"picture", picture},   {"link", link},
                          {"revenue", revenue},   {"currency", currency}, {"format", AdFormatName(format)}}
        .dump();
}

}  // namespace platform

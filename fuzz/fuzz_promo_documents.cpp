// The cross-promotion's remote documents (links, names and descriptions, the image
// promotion's links), parsed and read as their downloads do.
#include "fuzz_input.h"
#include "promo/promo_documents.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::exception&) {
        return 0;  // not JSON: the download logs it and takes nothing
    }
    game::Credentials::FromJson(document);
    game::NamesAndDescription::FromJson(document);
    game::ChartBoostCredentials::FromJson(document);
    return 0;
}

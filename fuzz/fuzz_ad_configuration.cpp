// The remote ad configuration document as the start-up download reads it: the records and
// the delay texts of each.
#include "ads/ads_to_show_flag_struct_list.h"
#include "fuzz_input.h"

#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    std::string error;
    const auto document =
        game::AdsToShowFlagStructList::FromJson(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!document) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    for (const game::AdsToShowFlagStruct& record : document->AdIds)
        for (const std::string* delay : {&record.InGameAdsDelayTime, &record.InterstitialAdDelayTime, &record.RewardedAdDelayTime})
            game::AdsToShowFlagStruct::ParseWholeNumber(*delay);
    return 0;
}

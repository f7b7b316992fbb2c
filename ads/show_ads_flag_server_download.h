#pragma once

#include "ads/ads_to_show_flag_struct_list.h"
#include "core/flow/routine.h"
#include "core/scene/singleton.h"

#include <string>
#include <vector>

namespace game {

class ShowAdsController;

// Downloads the remote ad configuration at start-up and applies the record for this
// application's package identifier to the ad facade, retrying with growing delays (5, 5,
// 10, 15, 20 ... seconds of game time) until one has been applied. No user interface.
//
// The countdown stands still while there is no network (or no usable address: an empty
// serverUrlForLinks counts as unreachable) and while game time is frozen. The address is
// followed directly by the current UTC seconds, so it ends with whatever the server expects
// before them ("...ads_config.json?t=").
class ShowAdsFlag_ServerDownload : public engine::Singleton<ShowAdsFlag_ServerDownload> {
public:
    static constexpr float kFirstDelaySeconds = 5;
    static constexpr float kDelayStepSeconds = 5;  // the n-th repeat waits n times this
    static constexpr size_t kRecordsPerFrame = 6;

    std::string serverUrlForLinks;
    bool dataDownloadedFromServerFlag = false;  // a record for this application was applied; never reset
    bool isStartCalled = false;
    float updateCounter = kFirstDelaySeconds;  // seconds to the next attempt
    int attemptCounter = 0;                    // repeated attempts made so far
    AdsToShowFlagStructList adsToShowFlagStructList;  // the last document read

    static bool IsInternetAvailable();
    // Whole seconds since 1970-01-01 00:00:00 UTC, in decimal.
    static std::string getUTCTime();

    void Start() override;
    void Update() override;

private:
    bool CanDownload() const;
    void StartDownloadAttempt();
    engine::Routine ReadJsonDataForAdIds();
    engine::Routine SettingGameAdIdsToDataBaseCoroutine(std::vector<AdsToShowFlagStruct> records);
    // Copies the record into the facade in the document's order; false at a delay text that
    // is not a whole number, with the values before it already copied.
    static bool CopyInto(ShowAdsController& facade, const AdsToShowFlagStruct& record, size_t index);
};

}  // namespace game

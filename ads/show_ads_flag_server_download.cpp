/*
 * Fetches the ad configuration document and copies the records meant for this application into
 * ShowAdsController. Start makes the first attempt and Update repeats it with growing waits until
 * a record has been applied. One coroutine downloads and parses, then hands the records to a
 * second, which spreads them over frames, applies the matching ones and starts the ad networks.
 * dataDownloadedFromServerFlag ties it together: it stops the retries and is what the controller
 * checks before starting the networks.
 */
#include "ads/show_ads_flag_server_download.h"

#include "ads/show_ads_controller.h"
#include "core/system/application.h"
#include "core/system/debug_extensions.h"
#include "core/scene/engine.h"
#include "core/system/logger.h"
#include "core/flow/time.h"
#include "core/net/web_requests.h"

#include <algorithm>
#include <chrono>

namespace game {

namespace {

// Parses one delay text into `field`; says which record and member did not read.
bool CopyDelay(const std::string& text, const char* member, float& field, size_t index,
               std::optional<int> (*parse)(std::string_view) = &AdsToShowFlagStruct::ParseWholeNumber) {
    // The field is written only after the text has parsed, so a bad value leaves the previous
    // delay in force.
    const std::optional<int> seconds = parse(text);
    if (!seconds) {
        engine::Logger::Warning("Ad configuration: record " + std::to_string(index) + ": " + member + " \"" + text +
                                "\" is not a whole number of seconds; the rest of the document is not applied");
        return false;
    }
    field = static_cast<float>(*seconds);
    return true;
}

}  // namespace

bool ShowAdsFlag_ServerDownload::IsInternetAvailable() { return ShowAdsController::IsInternetAvailable(); }

std::string ShowAdsFlag_ServerDownload::getUTCTime() {
    // The whole seconds since the epoch are added to the end of the address, so attempts made in
    // different seconds request different URLs.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

bool ShowAdsFlag_ServerDownload::CanDownload() const { return IsInternetAvailable() && !serverUrlForLinks.empty(); }

void ShowAdsFlag_ServerDownload::Start() {
    StartDownloadAttempt();
    isStartCalled = true;
}

void ShowAdsFlag_ServerDownload::Update() {
    // Nothing counts down while offline or without an address, so the remaining wait resumes where
    // it stopped. A document with no record for this application leaves the flag false, and the
    // attempts go on.
    if (dataDownloadedFromServerFlag || !isStartCalled || !CanDownload()) return;
    updateCounter = std::max(0.0f, updateCounter - engine::Time::deltaTime());
    if (updateCounter > 0) return;
    ++attemptCounter;
    StartDownloadAttempt();
    // The wait grows by one step per attempt: when attemptCounter goes from 2 to 3, the next
    // attempt is three steps away.
    updateCounter = kDelayStepSeconds * static_cast<float>(attemptCounter);
}

void ShowAdsFlag_ServerDownload::StartDownloadAttempt() { StartCoroutine(ReadJsonDataForAdIds()); }

engine::Routine ShowAdsFlag_ServerDownload::ReadJsonDataForAdIds() {
    // Update has checked this already, but Start has not, so the first attempt depends on the test
    // here.
    if (!CanDownload()) co_return;
    const std::string url = serverUrlForLinks + getUTCTime();
    auto request = engine::WebRequest::Get(url);
    engine::Logger::Info("Ad configuration: fetching " + url);
    co_await engine::WebRequests::SendSettled(request);
    if (request->result() != engine::WebRequestResult::Success) {
        engine::DebugExtensions::Log(request->error());  // the web request has logged the failure itself
        co_return;
    }
    std::string error;
    std::optional<AdsToShowFlagStructList> document = AdsToShowFlagStructList::FromJson(request->text(), error);
    // A document that does not parse leaves the stored list and the controller's settings as they
    // were, and Update tries again later.
    if (!document) {
        engine::Logger::Warning("Ad configuration: " + url + " is " + error + "; nothing applied");
        co_return;
    }
    engine::Logger::Info("Ad configuration: fetched " + url + " (" + std::to_string(document->AdIds.size()) + " records)");
    adsToShowFlagStructList = std::move(*document);
    StartCoroutine(SettingGameAdIdsToDataBaseCoroutine(adsToShowFlagStructList.AdIds));
}

// The records are taken by value because the routine is suspended between frames: its own copy
// stays intact if a later download replaces the member list.
engine::Routine ShowAdsFlag_ServerDownload::SettingGameAdIdsToDataBaseCoroutine(std::vector<AdsToShowFlagStruct> records) {
    const std::string& identifier = engine::Application::identifier();
    for (size_t index = 0; index < records.size(); ++index) {
        // This also holds at index 0, so the routine waits for a frame's end before the first
        // record and again after each kRecordsPerFrame records.
        if (index % kRecordsPerFrame == 0) co_await engine::EndOfFrame();
        const AdsToShowFlagStruct& record = records[index];
        if (record.BundleId != identifier) continue;
        // Looked up again for each matching record, since the waits in this loop give the
        // controller time to disappear.
        ShowAdsController* facade = ShowAdsController::Instance();
        if (!facade) {
            engine::Logger::Error("Ad configuration: there is no ShowAdsController to apply record " +
                                  std::to_string(index) + " to");
            co_return;
        }
        // An unreadable delay ends the whole run. If no earlier record was applied, the downloaded
        // flag is still false and Update will fetch again.
        if (!CopyInto(*facade, record, index)) co_return;
        // The record's version names the one to silence: if it equals the running version, the
        // switches just copied are turned off, while the delays stay as copied. With any other
        // version the record's own switches stand.
        const bool thisVersionOff = record.BundleVersionCode == engine::Application::version();
        if (thisVersionOff) {
            facade->showInterstitialAdsFlag = false;
            facade->showAppOpenAdsFlag = false;
            facade->showCustomNativeAdsFlag = false;
            facade->showRewardedAdsFlag = false;
            facade->showBannerAdsFlag = false;
            facade->doShowInGameAds = false;
            facade->doShowAdsOnVehiclePickup = false;
        }
        // The operator's switch (settings, e.g. /etc/shuttle-trails/settings.json) wins over
        // whatever the downloaded record says.
        const bool inGameAdsAllowed = engine::Engine::Current().settings().Read<bool>("ads.inGameAds");
        // The setting can only take in-game ads away; when it is true, the record's value is kept.
        if (!inGameAdsAllowed) facade->doShowInGameAds = false;
        engine::Logger::Info("Ad configuration: applied record " + std::to_string(index) + " for " + identifier +
                             (thisVersionOff ? " (every ad off for version " + engine::Application::version() + ")" : "") +
                             (inGameAdsAllowed ? "" : " (in-game ads off by the settings' ads.inGameAds)"));
        // Must be set before the call below, which returns without doing anything while
        // RemoteConfigurationApplied reads this as false. If several records match, later ones
        // overwrite the settings, but the networks are started only once.
        dataDownloadedFromServerFlag = true;
        facade->InitialAdsCallForAllNetworks();
    }
    adsToShowFlagStructList.AdIds.clear();
}

// Copies in order and stops at the first bad delay, without undoing what is already written. If
// InGameAdsDelayTime cannot be read, the switches above it are already the record's, while
// isAdmobLimited and the other two delays keep their old values.
bool ShowAdsFlag_ServerDownload::CopyInto(ShowAdsController& facade, const AdsToShowFlagStruct& record, size_t index) {
    facade.showInterstitialAdsFlag = record.ShowAdsFlag;
    facade.doShowMediatedBanner = record.DoShowMediatedBanner;
    facade.doShowMediatedAppOpen = record.DoShowMediatedAppOpen;
    facade.doShowAppOpenAfterAd = record.DoShowAppOpenAfterAd;
    facade.showCustomNativeAdsFlag = record.ShowCustomNativeAdsFlag;
    facade.showBannerAdsFlag = record.ShowBannerAdsFlag;
    facade.showAppOpenAdsFlag = record.ShowAppOpenAdsFlag;
    facade.showRewardedAdsFlag = record.ShowRewardedAdsFlag;
    facade.doShowInGameAds = record.ShowInGameAds;
    if (!CopyDelay(record.InGameAdsDelayTime, "InGameAdsDelayTime", facade.inGameAdsDelayTime, index,
                   &AdsToShowFlagStruct::ParseDigits))
        return false;
    facade.isAdmobLimited = record.IsAdmobLimited;
    facade.doShowAdsOnVehiclePickup = record.DoShowAdsOnVehiclePickup;
    return CopyDelay(record.InterstitialAdDelayTime, "InterstitialAdDelayTime", facade.interstitialAdDelayTime, index) &&
           CopyDelay(record.RewardedAdDelayTime, "RewardedAdDelayTime", facade.rewardedAdDelayTime, index);
}

}  // namespace game

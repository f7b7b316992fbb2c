/*
 * Keeps the session count and total play time in PlayerPrefs and reports minute marks as they are
 * reached. Start raises the stored count and picks up the stored total; Update adds game time each
 * frame, and at least half a second apart it saves the total and compares both clocks with their
 * marks. The seconds of the previous check are kept so that each check covers only the stretch
 * since then.
 */
#include "analytics/session_analytics_manager.h"

#include "ads/ads_analytics_controller.h"
#include "ads/show_ads_controller.h"
#include "core/storage/player_prefs.h"
#include "core/flow/time.h"
#include "progress/preference_keys.h"

namespace game {

using engine::PlayerPrefs;

int SessionAnalyticsManager::SessionCount() {
    // The store is read on the first call only; later calls use the member, which SetSessionCount
    // keeps in step with the store.
    if (_sessionCount < 0) _sessionCount = PlayerPrefs::GetInt(PreferenceKeys::kSessionCount, 0);
    return _sessionCount;
}

void SessionAnalyticsManager::SetSessionCount(int count) {
    _sessionCount = count;
    PlayerPrefs::SetInt(PreferenceKeys::kSessionCount, count);
}

int SessionAnalyticsManager::TotalPlayTime() { return PlayerPrefs::GetInt(PreferenceKeys::kTotalPlayTime, 0); }

void SessionAnalyticsManager::SetTotalPlayTime(int seconds) { PlayerPrefs::SetInt(PreferenceKeys::kTotalPlayTime, seconds); }

void SessionAnalyticsManager::Start() {
    currentSessionTime = 0;
    totalPlayTime = TotalPlayTime();
    checkedSessionSeconds_ = 0;
    // Starting from the stored total keeps marks passed in earlier sessions quiet. From 0, with
    // 1800 s stored, a 10-minute mark would go out again at the first check.
    checkedTotalSeconds_ = TotalPlayTime();
    SetSessionCount(SessionCount() + 1);
}

void SessionAnalyticsManager::Update() {
    const double delta = engine::Time::deltaTime();
    currentSessionTime += delta;
    totalPlayTime += delta;
    currentTime += delta;
    if (currentTime < kCheckInterval) return;
    currentTime = 0;
    const int totalSeconds = static_cast<int>(totalPlayTime);
    const int sessionSeconds = static_cast<int>(currentSessionTime);
    SetTotalPlayTime(totalSeconds);
    // A mark is reported once, when a check first finds it reached, even when a long frame
    // stepped over its exact second or two checks fall within that second.
    auto reached = [](int minutes, int before, int now) { return minutes * 60 > before && minutes * 60 <= now; };
    // A 5-minute mark is 300 s: a check that moves from 299 to 301 reports it, and the next one,
    // starting from 301, does not. A mark of 0 is never reported, because it is not above the
    // earlier second. In session 3 the default strings give "Session_3_Minutes_5".
    for (const TimeEvent& mark : sessionTimeEvents)
        if (reached(mark.timeToSendEvent, checkedSessionSeconds_, sessionSeconds))
            SendAnalytics(sessionTimePreString + std::to_string(SessionCount()) + sessionTimePostString +
                          std::to_string(mark.timeToSendEvent));
    for (const TimeEvent& mark : playTimeEvents)
        if (reached(mark.timeToSendEvent, checkedTotalSeconds_, totalSeconds))
            SendAnalytics(playTimeString + std::to_string(mark.timeToSendEvent));
    // Moved on only after both loops, which need the old values.
    checkedSessionSeconds_ = sessionSeconds;
    checkedTotalSeconds_ = totalSeconds;
}

void SessionAnalyticsManager::SendAnalytics(const std::string& eventName) {
    // A mark dropped here is not sent later, since the check moves past it all the same.
    if (!ShowAdsController::IsInternetAvailable()) return;
    if (AdsAnalyticsController* ads = AdsAnalyticsController::Instance()) ads->SendCustomEvent(eventName);
}

}  // namespace game

/*
 * Empty bodies for the ad-analysis operations: no argument is read, so a null ad info or a missing
 * value makes no difference.
 */
#include "ads/vesk_analysis_manager.h"

namespace game {

void VeskAnalysisManager::AdAnalysis(AdsAnalyticsController::AdType /*adType*/) {}

void VeskAnalysisManager::PaidAdAnalytics(const std::string& /*adString*/, const platform::AdInfo* /*adInfo*/) {}

void VeskAnalysisManager::PaidAdAnalytics(const std::string& /*adString*/, const platform::AdInfo* /*info*/,
                                          std::optional<std::int64_t> /*adValue*/) {}

}  // namespace game

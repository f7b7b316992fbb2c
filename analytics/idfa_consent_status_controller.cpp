#include "analytics/idfa_consent_status_controller.h"

#include "core/system/application.h"
#include "platform/analytics/game_analytics.h"

namespace game {

void IDFAConsentStatusController::Start() {
    if (engine::Application::platform() != kIPhonePlatform) {
        platform::GameAnalytics::Initialize();
        return;
    }
    // Each of the four answers starts the SDK.
    platform::GameAnalytics::RequestTrackingAuthorization(
        [](platform::GATrackingAuthorization) { platform::GameAnalytics::Initialize(); });
}

}  // namespace game

#include "content/start_scene_builder.h"

#include "ads/set_user_access_value_for_ad_networkds.h"
#include "analytics/idfa_consent_status_controller.h"
#include "analytics/session_analytics_manager.h"
#include "notifications/crashlytics_init.h"
#include "notifications/daily_retention_caller.h"
#include "notifications/notification_instance.h"
#include "notifications/notification_manager.h"
#include "content/ad_configuration_builder.h"
#include "device/hard_core_system_settings_controller.h"
#include "content/game_scenes.h"
#include "content/main_menu_builder.h"
#include "content/menu_parts.h"
#include "content/promo_builder.h"
#include "content/scene_services.h"
#include "content/ui_parts.h"
#include "core/scene/engine.h"
#include "frontend/scene_loader.h"
#include "platform/notifications/local_notification_service.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using P = UiParts;
using M = MenuParts;

SetUserAccessValueForAdNetworkds* StartSceneBuilder::Build() {
    SceneServices::Ensure();
    SceneServices::EnsureSoundHub();
    BuildAnalytics();
    BuildNotifications();
    GameObject::Create("DeviceSettings")->AddComponent<HardCoreSystemSettingsController>();
    AdConfigurationBuilder::Ensure();
    PromoBuilder::Ensure();
    Transform* canvas = P::Canvas("Canvas");
    // Shown from the start, under the question: it loads the menu once the question is
    // answered, or at once when it was answered on an earlier launch.
    SceneLoader* loader = P::LoadingScreen(canvas, "LoadingPanel", false, kLoadSeconds);
    loader->sceneName_s = MainMenuBuilder::kSceneName;
    loader->gameObject()->SetActive(true);

    const engine::Color screen = M::kScreenColour;  // the loading read-out below must not show through
    GameObject* panel = P::Panel(canvas, kConsentPanel, false, &screen);
    Transform* box = M::DialogBox(*panel, "YOUR PRIVACY",
                                  "We and our advertising partners use data from your device to show you ads that "
                                  "suit you. Do you agree?",
                                  {900, 440});
    GameObject* holder = GameObject::Create("Consent");
    holder->SetActive(false);  // it asks when it wakes, with its fields set
    auto* consent = holder->AddComponent<SetUserAccessValueForAdNetworkds>();
    consent->consentPanelToEnable = panel;
    consent->sceneLoader = loader;
    P::ButtonTo(box, kConsentYesButton, "YES", P::kBottom, {-150, 40}, {240, 80}, consent,
                &SetUserAccessValueForAdNetworkds::SetConsentToYes);
    // Sharing nothing is the answer a stray Return may give.
    P::ButtonTo(box, kConsentNoButton, "NO", P::kBottom, {150, 40}, {240, 80}, consent,
                &SetUserAccessValueForAdNetworkds::SetConsentToNo)->startsFocused = true;
    holder->SetActive(true);
    return consent;
}

void StartSceneBuilder::BuildAnalytics() {
    GameObject* analytics = GameObject::Create("Analytics");
    analytics->SetActive(false);
    analytics->AddComponent<IDFAConsentStatusController>();
    auto* sessions = analytics->AddComponent<SessionAnalyticsManager>();
    sessions->dontDestroyOnLoad = true;  // one session a run, however often the start scene opens
    // The minutes an operator looks at first: who stays past the first minute, a short
    // sitting, a long one; and the players who come back for hours.
    sessions->sessionTimeEvents = {{1}, {5}, {10}, {30}};
    sessions->playTimeEvents = {{5}, {30}, {60}, {180}, {600}};
    analytics->SetActive(true);
}

void StartSceneBuilder::BuildNotifications() {
    GameObject* notifications = GameObject::Create("NotificationManager");
    notifications->SetActive(false);
    auto* service = notifications->AddComponent<platform::LocalNotificationService>();
    notifications->AddComponent<NotificationManager>();
    notifications->AddComponent<CrashlyticsInit>();
    // Inactive until the service has started, so what it schedules outlives the clearing of
    // the earlier runs' notifications.
    GameObject* caller = GameObject::Create("DailyRetentionCaller");
    caller->SetActive(false);
    caller->AddComponent<DailyRetentionCaller>();
    auto* dailyReward = GameObject::Create("DailyRewardReminder", caller->transform())->AddComponent<NotificationInstance>();
    dailyReward->uniqueId = kDailyRewardReminderId;
    dailyReward->timeToTriggerType = NotificationInstance::FixTime;
    dailyReward->timeInHoursAndMinutesAndSeconds = {18, 0, 0};
    dailyReward->notificationChannel_Type = NotificationInstance::DailyRewardChannel;
    dailyReward->doRepeat = true;
    dailyReward->notificationTitle = "Your daily reward is waiting!";
    dailyReward->notificationSubtitleText = "Come back and collect today's coins.";
    service->dailyRetentionCaller = caller;
    notifications->SetActive(true);
}

void StartSceneBuilder::Register(engine::Engine& engine) {
    engine.scenes().Register(kStartSceneName, engine::SceneRecipe{nullptr, [](engine::Scene&, const engine::SceneRecipe::Prepared&) {
                                 Build();
                             }});
}

}  // namespace game

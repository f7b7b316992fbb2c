/*
 * Creates the long-lived objects the scenes rely on: the database, one object carrying the shared
 * services, and the sound hub. Each is guarded by its own instance check, so both entry points can
 * be called repeatedly and build only what is absent. The services and the sound hub are put
 * together on an inactive object, which is switched on once its components have their settings.
 * Links, the connectivity check and logging are configured from the engine's settings.
 */
#include "content/scene_services.h"

#include "ads/ads_analytics_controller.h"
#include "ads/show_ads_controller.h"
#include "content/ad_services.h"
#include "analytics/game_analytics_controller.h"
#include "core/audio/audio_clip.h"
#include "core/audio/audio_source.h"
#include "core/flow/coroutine_extensions.h"
#include "core/system/debug_extensions.h"
#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "core/system/logger.h"
#include "core/storage/player_prefs.h"
#include "core/ui/text_size.h"
#include "core/flow/main_thread_dispatcher.h"
#include "device/check_internet_connectivity_qor.h"
#include "device/offline_switch.h"
#include "frontend/sound_manager.h"
#include "progress/data_container.h"
#include "progress/database_manager.h"
#include "progress/preference_keys.h"

#include <memory>

namespace game {

using engine::GameObject;

void SceneServices::Ensure() {
    if (!DatabaseManager::instance) {
        auto* database = GameObject::Create("DatabaseManager")->AddComponent<DatabaseManager>();
        const engine::Settings& settings = engine::Engine::Current().settings();
        database->moreGamesURL = settings.Read<std::string>("links.moreGames");
        database->privacyPolicyURL = settings.Read<std::string>("links.privacyPolicy");
        // Once a run, before the first screen: the player's own choice, else the operator's.
        engine::TextSize::SetPercent(
            engine::PlayerPrefs::GetInt(PreferenceKeys::kTextSize, settings.Read<int>("interface.textSizePercent")));
    }
    // Data_Container is added to the Services object below, so its instance stands for the whole
    // set. This return also skips the EnsureNetworks call at the end.
    if (Data_Container::Instance()) return;
    auto* services = GameObject::Create("Services");
    // Kept inactive while components are added, so none of them runs before its fields are filled
    // in.
    services->SetActive(false);
    const engine::Settings& settings = engine::Engine::Current().settings();
    auto* logging = services->AddComponent<engine::DebugExtensions>();
    logging->dontDestroyOnLoad = true;
    // The sense is reversed: turning the setting on clears the editor-only restriction.
    logging->onlyDebugInEditorMode = !settings.Read<bool>(kComponentLinesSetting);
    services->AddComponent<engine::CoroutineExtensions>()->dontDestroyOnLoad = true;
    services->AddComponent<engine::MainThreadDispatcher>()->dontDestroyOnLoad = true;
    services->AddComponent<Data_Container>()->dontDestroyOnLoad = true;
    auto* ads = services->AddComponent<ShowAdsController>();
    ads->dontDestroyOnLoad = true;
    AdServices::AddTo(*services, *ads);
    services->AddComponent<AdsAnalyticsController>()->dontDestroyOnLoad = true;
    services->AddComponent<GameAnalyticsController>();
    services->AddComponent<OfflineSwitch>();
    auto* checker = services->AddComponent<CheckInternetConnectivity_QOR>();
    checker->pingAddress = settings.Read<std::string>("connectivity.pingAddress");
    // Read as an int so the range can be tested before narrowing to 16 bits; 70000 would otherwise
    // wrap round to 4464.
    const int port = settings.Read<int>("connectivity.pingTcpPort");
    // A port outside 1 to 65535 leaves the checker's own default in place. The 53 in the message
    // is written out by hand, so it has to be kept in step with that default.
    if (port > 0 && port <= 65535) checker->pingTcpPort = static_cast<uint16_t>(port);
    else engine::Logger::Error("connectivity.pingTcpPort: " + std::to_string(port) + " is no TCP port; 53 is used");
    services->SetActive(true);
    AdServices::EnsureNetworks();
}

void SceneServices::EnsureSoundHub() {
    if (SoundManager::instance) return;
    GameObject* hub = GameObject::Create("SoundManager");
    hub->SetActive(false);
    auto* sounds = hub->AddComponent<SoundManager>();
    sounds->bgAudioSource = hub->AddComponent<engine::AudioSource>();
    sounds->bgAudioSource->loop = true;
    sounds->soundsAudioSource = hub->AddComponent<engine::AudioSource>();
    // Effects play on demand, so this source must stay silent when the hub is switched on; the
    // music source keeps its default.
    sounds->soundsAudioSource->playOnAwake = false;
    // The clips loaded from assets/sounds when there is a sound device; otherwise silent
    // named clips the length of the sounds they stand for.
    auto clip = [](const char* name, float seconds) {
        // Both returns must have the same type, a shared pointer to a clip, because the lambda's
        // return type is deduced from them.
        if (engine::AudioClip::IsLoaded(name)) return engine::AudioClip::Find(name);
        auto made = std::make_shared<engine::AudioClip>(name, seconds);
        engine::AudioClip::Register(made);
        return made;
    };
    // The seconds count only for a clip that is not loaded: a loaded "buttonClick" keeps its own
    // length, not 0.1.
    sounds->bgAudioSource->clip = clip("music", 60);
    sounds->buttonClickClip = clip("buttonClick", 0.1f);
    sounds->purchaseClip = clip("purchase", 0.5f);
    sounds->levelCompleteClip = clip("levelComplete", 2);
    sounds->coinsCounting = clip("coinsCounting", 1);
    sounds->journeystart = clip("journeyStart", 1.5f);
    sounds->reached = clip("reached", 1);
    sounds->waterSplash = clip("waterSplash", 1);
    sounds->beepClip = clip("beep", 0.2f);
    sounds->hitClip = clip("hit", 0.3f);
    sounds->turnleft = clip("turnLeft", 1);
    sounds->turnright = clip("turnRight", 1);
    sounds->stayforward = clip("stayForward", 1);
    // Last, so that the music source already has its clip and loop flag when it becomes active.
    hub->SetActive(true);
}

}  // namespace game

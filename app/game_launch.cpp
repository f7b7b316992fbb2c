#include "app/game_launch.h"

#include "app/content_server_launch.h"

#ifdef ST_HAS_WINDOW
#include "app/windowed_game.h"
#endif
#include "content/ad_configuration_builder.h"
#include "content/level_fingerprint.h"
#include "content/no_internet_screen_builder.h"
#include "content/scene_services.h"
#include "core/system/application.h"
#include "core/scene/engine.h"
#include "core/ui/keyboard_focus.h"
#include "core/system/logger.h"
#include "core/system/reachability.h"
#include "core/assets/sprite_library.h"
#include "device/offline_switch.h"
#include "gameplay/replay_recorder.h"
#include "platform/server/content_address.h"

namespace game {

namespace {

// What the operator sets about the application itself.
void ApplyApplicationSettings(const engine::Settings& settings) {
    engine::Application::SetIdentifier(settings.Read<std::string>("application.identifier"));
    engine::Application::SetVersion(settings.Read<std::string>("application.version"));
    engine::Application::SetTargetFrameRate(settings.Read<int>("application.targetFrameRate"));
}

// "No internet" means the game's online services cannot be reached. When their address is
// on this machine (the embedded content server, by default) the network watcher follows
// whether that server answers, so a machine with loopback alone can play; an address
// elsewhere is followed through the system's interfaces.
void ChooseWhatOnlineMeans(const engine::Settings& settings) {
    const std::string address =
        platform::ContentAddress::FromSettings(settings, AdConfigurationBuilder::kAddressSetting);
    const std::optional<engine::LocalServerProbe::Endpoint> local = engine::LocalServerProbe::LoopbackEndpoint(address);
    engine::Reachability::FollowServer(local);
    if (local)
        engine::Logger::Info("Online means the content server at " + local->host + ":" + std::to_string(local->port) +
                             " answers");
    else
        engine::Logger::Info("Online means a network interface is up (the content address is not on this machine)");
}

}  // namespace

std::vector<std::filesystem::path> SettingsOverrides(const LaunchOptions& options, const std::filesystem::path& operatorFile) {
    std::vector<std::filesystem::path> files = {operatorFile};
    const std::filesystem::path player = options.dataDirGiven ? std::filesystem::path() : PlayerSettingsFile();
    std::error_code missing;
    // The data folder's file is where the player's changes were kept before: still read.
    files.push_back(!player.empty() && std::filesystem::exists(player, missing) ? player : options.dataDir / "settings.json");
    return files;
}

engine::Settings LoadSettings(const LaunchOptions& options) {
    return engine::Settings::LoadWithOverrides(options.assetsDir / "config" / "settings.json", SettingsOverrides(options));
}

LaunchedGame LaunchGame(const LaunchOptions& options) {
    engine::EngineOptions engineOptions;
    engineOptions.dataDir = options.dataDir;
    engineOptions.seed = options.seed;
    engineOptions.settings = LoadSettings(options);
    if (options.offline && (options.autoplay || !options.replay.empty())) {
        engineOptions.settings.Set(NoInternetScreenBuilder::kWatchSetting, false);
        engine::Logger::Info("Offline autoplay: the levels' network watcher is off, or every level would stand "
                             "frozen under the no-internet screen");
    }
    // The autoplay's log is its transcript: it tells what the ad networks and the rest did.
    if (options.autoplay) engineOptions.settings.Set(SceneServices::kComponentLinesSetting, true);
    LaunchedGame game;
    // Before the first scene, whose downloads use its address.
    game.contentServer = ContentServerLaunch::StartIfEnabled(engineOptions.settings, options.assetsDir, options.dataDir);
    ChooseWhatOnlineMeans(engineOptions.settings);
#ifdef ST_HAS_WINDOW
    game.windowed = !options.headless && WindowAvailable();
#endif
    if (!options.headless && !game.windowed)
        engine::Logger::Warning("No display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set): "
                                "running headless");
    engineOptions.headless = !game.windowed;

    game.engine = std::make_unique<engine::Engine>(std::move(engineOptions));
#ifdef ST_HAS_WINDOW
    std::string why;
    if (game.windowed && !OpenWindow(*game.engine, options.assetsDir, options.launchedAt, &why)) {
        ReportNoWindow(why);
        game.windowed = false;
        game.windowFailed = true;
        return game;
    }
#endif
    if (options.offline) OfflineSwitch::PinOffline(true);
    game.engine->preferences();  // opened now so a damaged file is reported at launch
    ApplyApplicationSettings(game.engine->settings());
    game.content = RegisterGameScenes(*game.engine, options.assetsDir);
    // Keys move the focus and press buttons headless too, as in the window, so a run recorded
    // in one plays back the same in the other.
    game.engine->GetOrAddSystem<engine::KeyboardFocus>();
    game.engine->AddSystem<ReplayRecorder>(*game.engine,
                                           [assets = options.assetsDir, content = game.content](const std::string& mode,
                                                                                                 int level) {
                                               return LevelFingerprint(assets, content, mode, level);
                                           });
    engine::SpriteLibrary::SetFolder(options.assetsDir);  // sprites by resource path, under assets/
    return game;
}

}  // namespace game

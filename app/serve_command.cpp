#include "app/serve_command.h"

#include "app/content_server_launch.h"
#include "app/game_launch.h"
#include "core/system/logger.h"

#include <pthread.h>
#include <signal.h>

#include <csignal>
#include <cstdio>

namespace game {

int ServeCommand::Run(const LaunchOptions& options) {
    // Blocked before the server's threads start, so they inherit the mask and the signal
    // is taken here by sigwait, not by whichever thread the kernel picks.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A signal ignored since exec (a background job of a script) would be dropped, not waited for.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);

    const engine::Settings settings = LoadSettings(options);
    auto server = ContentServerLaunch::Start(settings, options.assetsDir, options.dataDir, options.port);
    if (!server) return 1;
    std::printf("Serving %s at %s (Ctrl-C stops)\n", (options.assetsDir / ContentServerLaunch::kSiteFolder).c_str(),
                server->baseUrl().c_str());
    std::fflush(stdout);
    int received = 0;
    sigwait(&stopSignals, &received);
    engine::Logger::Info(std::string("Content server: ") + (received == SIGINT ? "SIGINT" : "SIGTERM") + ", stopping");
    server->Stop();
    return 0;
}

}  // namespace game

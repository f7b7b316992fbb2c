#include "app/command_line.h"
#include "app/game_launch.h"
#include "app/mission_autopilot.h"
#include "core/system/application.h"
#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "core/system/quality_settings.h"
#include "gameplay/game_manager.h"
#include "render/window_system.h"
#include "render/virtual_display.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

// The first mission level in the game's window as a player gets it: launched as the game
// launches (1280x720 on an Xvfb display, Mesa's software renderer), played by the autopilot
// through the level's own buttons and pedals. Every frame from the press of START on is
// timed (engine frame, drawing, swap), kFrames of them; also the time from the first line
// of main (after the display server is up) to the first frame on screen.
//
// ST_MISSION_WINDOW_FRAMES=N times N frames instead; ST_MISSION_WINDOW_PICTURE=file.png
// keeps a picture of the middle timed frame, to see what was timed, or of timed frame K with
// ST_MISSION_WINDOW_PICTURE_FRAME=K (frames repeat exactly from run to run).
// ST_MISSION_WINDOW_TIMES=file.txt writes every timed frame's milliseconds, one a line, to
// find which frames make the slow tail.
// ST_MISSION_WINDOW_QUALITY=N draws at graphics quality level N (0 LOW, 1 MEDIUM, 2 HIGH;
// default: the engine's, which draws as HIGH).

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point mainStarted;
constexpr int kFrames = 1000;

double LoadAverage() {
    std::ifstream file("/proc/loadavg");
    double load = -1;
    file >> load;
    return load;
}

// CPU time of every thread of the process (the software renderer's included).
double ProcessCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// CPU time of the calling thread: the game's own thread, which also feeds the renderer.
double ThreadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

// Its turn comes after the front end's, so each Render here comes once the frame was presented.
class FrameClock : public engine::EngineSystem {
public:
    static constexpr engine::SystemOrder kOrder = engine::SystemOrder::kFrameWatch;
    FrameClock(size_t frames, render::WindowSystem& windowSystem) : wanted_(frames), windowSystem_(windowSystem) { times_.reserve(frames); }

    void Render() override {
        const Clock::time_point now = Clock::now();
        if (Driving()) {
            if (counting_) {
                times_.push_back(std::chrono::duration<double, std::milli>(now - last_).count());
                drawCalls_ += windowSystem_.scene().lastDrawCalls();
            } else {
                cpuAtStart_ = ProcessCpuMilliseconds();
                mainCpuAtStart_ = ThreadCpuMilliseconds();
            }
            counting_ = true;
            const char* picture = std::getenv("ST_MISSION_WINDOW_PICTURE");
            const char* at = std::getenv("ST_MISSION_WINDOW_PICTURE_FRAME");
            const size_t pictureFrame = at ? static_cast<size_t>(std::atol(at)) : wanted_ / 2;
            if (picture && times_.size() == pictureFrame) windowSystem_.RequestScreenshot(picture);
        }
        last_ = now;
        if (times_.size() >= wanted_ && cpuPerFrame_ < 0) {
            cpuPerFrame_ = (ProcessCpuMilliseconds() - cpuAtStart_) / static_cast<double>(times_.size());
            mainCpuPerFrame_ = (ThreadCpuMilliseconds() - mainCpuAtStart_) / static_cast<double>(times_.size());
            engine::Engine::Current().Quit();  // enough: the autopilot stops
        }
    }
    std::vector<double> times() const { return times_; }
    double cpuPerFrame() const { return cpuPerFrame_; }
    double mainCpuPerFrame() const { return mainCpuPerFrame_; }
    double meanDrawCalls() const { return times_.empty() ? 0 : static_cast<double>(drawCalls_) / static_cast<double>(times_.size()); }

private:
    static bool Driving() {
        game::GameManager* level = game::GameManager::instance.get();
        return level && !level->isGameOver && Shown(level->gameplayPanel) && !Shown(level->objectivePanel);
    }

    size_t wanted_;
    render::WindowSystem& windowSystem_;
    std::vector<double> times_;
    Clock::time_point last_;
    bool counting_ = false;
    long drawCalls_ = 0;
    double cpuAtStart_ = 0;
    double cpuPerFrame_ = -1;
    double mainCpuAtStart_ = 0;
    double mainCpuPerFrame_ = -1;
};

double Quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(q * static_cast<double>(values.size())))];
}

void BM_MissionLevelInWindow(benchmark::State& state) {
    const char* wanted = std::getenv("ST_MISSION_WINDOW_FRAMES");
    const size_t frames = wanted ? static_cast<size_t>(std::max(1, std::atoi(wanted))) : kFrames;
    const auto dir = std::filesystem::temp_directory_path() / ("bench-mission-window-" + std::to_string(getpid()));
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        game::LaunchOptions options;
        options.dataDir = dir;
        options.assetsDir = ST_ASSETS_DIR;
        options.launchedAt = mainStarted;
        const double loadBefore = LoadAverage();
        game::LaunchedGame game = game::LaunchGame(options);
        auto* windowSystem = game.engine->GetSystem<render::WindowSystem>();
        if (!game.windowed || !windowSystem) {
            state.SkipWithError("the window did not open");
            return;
        }
        engine::Application::SetTargetFrameRate(0);  // as fast as frames go: the figure is the frame cost
        if (const char* quality = std::getenv("ST_MISSION_WINDOW_QUALITY"))
            engine::QualitySettings::SetQualityLevel(std::atoi(quality));
        auto& clock = game.engine->AddSystem<FrameClock>(frames, *windowSystem);
        game::MissionAutopilot(*game.engine, nullptr).Run(0);
        const std::vector<double> times = clock.times();
        if (times.size() < frames) {
            state.SkipWithError("the level ended before every frame was timed");
            return;
        }
        if (const char* timesFile = std::getenv("ST_MISSION_WINDOW_TIMES")) {
            std::ofstream out(timesFile);
            for (double ms : times) out << ms << '\n';
        }
        state.counters["p50_ms"] = Quantile(times, 0.50);
        state.counters["p99_ms"] = Quantile(times, 0.99);
        state.counters["max_ms"] = Quantile(times, 1.0);
        state.counters["cpu_ms_per_frame"] = clock.cpuPerFrame();
        state.counters["main_cpu_ms_per_frame"] = clock.mainCpuPerFrame();
        state.counters["draw_calls"] = clock.meanDrawCalls();
        state.counters["quality"] = engine::QualitySettings::GetQualityLevel();
        state.counters["shadow_map"] = windowSystem->scene().shadowMapSize();
        if (auto shown = windowSystem->firstFrameShown())
            state.counters["first_frame_ms"] = std::chrono::duration<double, std::milli>(*shown - mainStarted).count();
        state.counters["load_before"] = loadBefore;
        state.counters["load_after"] = LoadAverage();
        game.engine.reset();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MissionLevelInWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The display server is the machine's, not the game's: it is up before the clock starts.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    render::VirtualDisplay display;
    if (!display.Ensure()) return 1;
    mainStarted = Clock::now();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

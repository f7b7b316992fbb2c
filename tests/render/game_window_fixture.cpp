/*
 * Runs the real game in a window for tests and turns what it draws into things that can be
 * checked. SetUp builds the engine, the window and the scenes; after that, game frames advance
 * through RunUntil, in fixed steps of 1/60 s. Key and Mouse only queue SDL events, so a test must
 * run frames before the game reacts. BoxOf and PointOf give pixels counted from the top-left, the
 * same coordinates that Mouse and Count take.
 */
#include "tests/render/game_window_fixture.h"

#include "content/game_scenes.h"
#include "content/gameplay_scene_builder.h"
#include "core/graphics/camera.h"
#include "core/ui/event_system.h"
#include "core/scene/game_object.h"
#include "core/storage/player_prefs.h"
#include "core/ui/rect_transform.h"
#include "core/scene/scene_manager.h"
#include "core/ui/ui_queries.h"
#include "gameplay/game_manager.h"
#include "progress/preference_keys.h"
#include "tests/render/xvfb_fixture.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <thread>

namespace render::test {

// Turns the window's drawing on for one frame in `every`, before the frame's turn to draw.
class GameWindowTest::FrameThinner : public engine::EngineSystem {
public:
    static constexpr engine::SystemOrder kOrder = engine::SystemOrder::kFrameWatch;
    explicit FrameThinner(WindowSystem& window) : window_(window) {}
    void BeforeFrame() override {
        // With every_ at 3, frames 0, 3 and 6 are drawn. At 1 or less the test stops before the
        // remainder, so zero never divides.
        drawn_ = every_ <= 1 || frame_++ % every_ == 0;
        window_.SetDrawing(drawn_);
    }
    void SetEvery(int every) {
        every_ = every;
        // Restarting the count makes the next frame a drawn one.
        frame_ = 0;
    }
    bool lastFrameDrawn() const { return drawn_; }

private:
    WindowSystem& window_;
    int every_ = 1;
    int frame_ = 0;
    bool drawn_ = true;
};

void GameWindowTest::SetUp() {
    ASSERT_TRUE(PrepareDisplay()) << "no X display for the window";
    engine::EngineOptions options;
    options.headless = false;
    options.settings = Settings();
    engine_ = std::make_unique<engine::Engine>(options);
    if (const char* size = std::getenv("ST_GAME_WINDOW_TEST_SIZE")) {
        // Both numbers must be read: "1280" alone yields 1 and fails the setup. Without the
        // variable the fixture's own size stands.
        ASSERT_EQ(std::sscanf(size, "%dx%d", &width_, &height_), 2) << "ST_GAME_WINDOW_TEST_SIZE is WIDTHxHEIGHT";
    }
    windowSystem_ = &InstallTestWindowSystem(*engine_, width_, height_);
    // The thinner keeps a reference to the window system, which therefore has to be installed
    // first.
    thinner_ = &engine_->AddSystem<FrameThinner>(*windowSystem_);
    game::RegisterGameScenes(*engine_, ST_ASSETS_DIR);
}

// Also runs when SetUp stopped early; resetting an empty pointer does nothing.
void GameWindowTest::TearDown() { engine_.reset(); }

bool GameWindowTest::RunUntil(const std::function<bool()>& done, int maxFrames) {
    // One allowance of 120 s for the whole call, not for each frame. Once it is spent, frames run
    // even while a scene is still preparing, and maxFrames ends the loop.
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    for (int frame = 0; frame < maxFrames; ++frame) {
        // Preparing a scene takes real time; waiting here keeps it from using up the caller's
        // frames.
        while (engine_->scenes().IsPreparing() && std::chrono::steady_clock::now() < patience)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine_->Frame(1.0 / 60.0);
        // Checked after the frame, so at least one frame runs before success, and a maxFrames of 0
        // returns false.
        if (done()) return true;
    }
    return false;
}

void GameWindowTest::RunFrames(int count) {
    RunUntil([] { return false; }, count);
}

PixelImage GameWindowTest::Picture() {
    // If the last frame was skipped by the thinner, the window still holds an older picture, so
    // the present state is drawn before the capture.
    if (!thinner_->lastFrameDrawn()) windowSystem_->Draw();
    return CaptureForTest(*windowSystem_, pictures_);
}

void GameWindowTest::DrawOneFrameIn(int every) { thinner_->SetEvery(every); }

void GameWindowTest::Key(SDL_Scancode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = SDL_GetWindowID(windowSystem_->window().handle());
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = key;
    event.key.keysym.sym = SDL_GetKeyFromScancode(key);
    // SDL_PushEvent returns 1 when queued, 0 when an event filter drops it and a negative number
    // on error.
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void GameWindowTest::Mouse(int x, int y, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = SDL_GetWindowID(windowSystem_->window().handle());
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

ScreenBox GameWindowTest::BoxOf(const engine::RectTransform& element) const {
    // World rects are screen pixels from the bottom-left.
    const engine::Rect r = element.GetWorldRect();
    auto round = [](float v) { return static_cast<int>(std::lround(v)); };
    // Flips the vertical axis: in a 720-pixel window, a rect from y 20 to 50 gets its top at 670
    // and its bottom at 700.
    return {round(r.x), round(static_cast<float>(height_) - r.yMax()), round(r.xMax()), round(static_cast<float>(height_) - r.y)};
}

std::optional<std::pair<int, int>> GameWindowTest::PointOf(const engine::Camera& camera, const engine::Vector3& world) const {
    const engine::Transform* eye = camera.transform();
    const engine::Vector3 local = eye->rotation().Inverse() * (world - eye->position());
    // A point behind the eye has a negative depth, and the divisions below would mirror it into
    // the picture as if it were ahead.
    if (local.z <= camera.nearClipPlane) return std::nullopt;
    // Half the height seen at the point's depth: a 60° view at depth 10 gives tan 30° × 10 ≈ 5.77,
    // so a point 5.77 up lands on row 0. The result may lie outside the window; callers check that
    // themselves.
    const float halfHeight = std::tan(camera.fieldOfView * 0.5f * engine::Quaternion::kDegToRad) * local.z;
    const float halfWidth = halfHeight * static_cast<float>(width_) / static_cast<float>(height_);
    const float x = (0.5f + 0.5f * local.x / halfWidth) * static_cast<float>(width_);
    const float y = (0.5f - 0.5f * local.y / halfHeight) * static_cast<float>(height_);
    return std::pair{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

int GameWindowTest::Count(const PixelImage& image, ScreenBox box, const std::function<bool(const engine::Color&)>& test) {
    int count = 0;
    // The box is clipped to the image and its far edges are exclusive, so a box wholly outside
    // counts 0.
    for (int y = std::max(0, box.y0); y < std::min(image.height, box.y1); ++y)
        for (int x = std::max(0, box.x0); x < std::min(image.width, box.x1); ++x) count += test(ColorAt(image, x, y));
    return count;
}

bool GameWindowTest::OpenMissionLevel(int level) {
    // Stored before the load, so that the scene starts with this level, counted from 0, and this
    // vehicle.
    engine::PlayerPrefs::SetInt(game::PreferenceKeys::kCurrentLevel, level);
    engine::PlayerPrefs::SetInt(game::PreferenceKeys::kCurrentVehicle, 0);
    engine::SceneManager::LoadScene(game::GameplaySceneBuilder::kSceneName);
    // The environment's loading screen lies over START until the level is in.
    return RunUntil(
        [] {
            engine::Button* start = engine::UiQueries::FindButton(game::GameplaySceneBuilder::kStartButton);
            const auto* layout = start ? start->GetComponent<engine::RectTransform>() : nullptr;
            // The hit test at the button's centre returns START only when nothing covers it. The
            // checks before it hold off while the scene is incomplete, and keep a missing button
            // from matching an empty hit.
            return layout && game::GameManager::instance && game::GameManager::instance->vehicleObj &&
                   engine::EventSystem::Current().HandlerAt(layout->GetWorldRect().center()) == start;
        },
        2000);
}

}  // namespace render::test

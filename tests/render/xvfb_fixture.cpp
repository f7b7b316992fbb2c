/*
 * Gives render tests one shared X display, a window system to draw with, and ways to read pixels
 * back and compare them. WindowTest::SetUp readies the display before it builds the engine and
 * installs the window system on it. Frame() then steps that engine once and captures the result,
 * which ColorAt, Near and LooksLike examine. The display is shared by the tests, while each
 * WindowTest builds its own engine.
 */
#include "tests/render/xvfb_fixture.h"

#include "render/virtual_display.h"

#include <SDL.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <cstdlib>
#include <sstream>

namespace render::test {

namespace {

// One display for the whole test program; torn down after the last test.
class DisplayEnvironment : public ::testing::Environment {
public:
    static VirtualDisplay& display() {
        // Built on first use. If no test asks for it, TearDown builds it, so Stop() also meets a
        // display that Ensure() never touched.
        static VirtualDisplay instance;
        return instance;
    }
    void TearDown() override { display().Stop(); }
};

// GoogleTest owns and deletes the environment. Registering it during static initialisation puts it
// in place before the tests run.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new DisplayEnvironment);

}  // namespace

bool PrepareDisplay() {
    (void)environment;
    // The final 1 overwrites a value inherited from the shell. These must be set before SDL and
    // the GL driver initialise, because they are read then.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    return DisplayEnvironment::display().Ensure();
}

namespace {

// Mesa unloads its driver at exit, after which LeakSanitizer cannot name the driver's own
// leftovers and so cannot suppress them; pinning what is loaded keeps the names.
void PinLoadedGraphicsLibraries() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    std::set<std::string> seen;
    while (std::getline(maps, line)) {
        auto slash = line.find('/');
        if (slash == std::string::npos) continue;
        std::string path = line.substr(slash);
        // RTLD_NOLOAD finds only libraries already in memory, and RTLD_NODELETE keeps them there
        // past a later dlclose. A library usually has several mappings, so `seen` lets each path
        // through once.
        if (seen.insert(path).second && path.find(".so") != std::string::npos) dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

}  // namespace

WindowSystem& InstallTestWindowSystem(engine::Engine& engine, int width, int height, const std::filesystem::path& iconFont) {
    WindowSystemOptions options;
    options.window.width = width;
    options.window.height = height;
    options.window.vsync = false;
    options.window.resizable = false;
    options.audio = false;
    options.present = false;
    options.iconFont = iconFont;
    WindowSystem& windowSystem = WindowSystem::Install(engine, options);
    // Has to follow Install, since a driver loaded while creating the window is not in the process
    // map before.
    PinLoadedGraphicsLibraries();
    return windowSystem;
}

PixelImage CaptureForTest(WindowSystem& windowSystem, int& pictures) {
    PixelImage image = Screenshot::Capture(windowSystem.window().width(), windowSystem.window().height());
    // Set ST_RENDER_TEST_PICTURES to a folder to look at what each test saw.
    if (const char* folder = std::getenv("ST_RENDER_TEST_PICTURES")) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // A parameterised test's name ("View/town") holds a slash: keep the picture in the folder itself.
        std::string name = info->name();
        std::replace(name.begin(), name.end(), '/', '-');
        // The counter moves only when a picture is written: the first two captures in "View/town"
        // become View-town-1.png and View-town-2.png.
        Screenshot::Write(std::filesystem::path(folder) / (name + "-" + std::to_string(++pictures) + ".png"), image);
    }
    return image;
}

void WindowTest::SetUp() {
    // On failure this returns with engine_ still null; GoogleTest skips the test body but still
    // runs TearDown, where resetting null is harmless.
    ASSERT_TRUE(PrepareDisplay()) << "no X display for the window";
    engine::EngineOptions options;
    options.headless = false;
    engine_ = std::make_unique<engine::Engine>(options);
    windowSystem_ = &InstallTestWindowSystem(*engine_, kWidth, kHeight, IconFont());
}

void WindowTest::TearDown() { engine_.reset(); }

PixelImage WindowTest::Frame() {
    engine_->Frame(1.0 / 60.0);
    return CaptureForTest(*windowSystem_, pictures_);
}

engine::Color ColorAt(const PixelImage& image, int x, int y) {
    const uint8_t* p = image.At(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool Near(const engine::Color& a, const engine::Color& b, float tolerance) {
    // Alpha is not compared. The default tolerance of 0.08 allows about 20 of 255 steps per
    // channel.
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

::testing::AssertionResult LooksLike(const PixelImage& image, int x, int y, const engine::Color& expected, float tolerance) {
    engine::Color got = ColorAt(image, x, y);
    if (Near(got, expected, tolerance)) return ::testing::AssertionSuccess();
    std::ostringstream message;
    message << "pixel (" << x << ", " << y << ") is (" << got.r << ", " << got.g << ", " << got.b << "), expected ("
            << expected.r << ", " << expected.g << ", " << expected.b << ")";
    return ::testing::AssertionFailure() << message.str();
}

}  // namespace render::test

/*
 * Checks how graphics memory picks a device tier, and how that tier sets render resolution, frame
 * rate and quality on a first start and on later ones. DeviceStart plays one launch: it builds an
 * engine on a data folder, sets the reported memory and display, adds the controller and runs one
 * frame. Starts that share a TemporaryFolder share the stored preferences, which is how the tests
 * tell a first measurement from a remembered one. Such starts must not overlap, so scopes or loop
 * bodies end one before the next begins.
 */
#include "core/system/application.h"
#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "core/system/graphics_memory.h"
#include "core/system/logger.h"
#include "core/storage/player_prefs.h"
#include "core/system/quality_settings.h"
#include "core/system/render_resolution.h"
#include "core/system/screen.h"
#include "device/hard_core_system_settings_controller.h"
#include "device/prefs_handler_extensions.h"
#include "progress/preference_keys.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <memory>

namespace game {
namespace {

using engine::PlayerPrefs;
using RamType = HardCoreSystemSettingsController::RamType;

// One start on a data folder that outlives it, on a display of the given size.
struct DeviceStart {
    // Without a value for graphicsMegabytes the start has no graphics driver to ask. Memory and
    // display are set before the controller is added, so that it finds them in place. Inside the
    // struct "engine" is the member, but before "::" the name still finds the namespace.
    DeviceStart(const std::filesystem::path& dir, int width, int height, std::optional<int> graphicsMegabytes)
        : engine(std::make_unique<engine::Engine>(engine::EngineOptions::WithDataDir(dir))) {
        if (graphicsMegabytes) engine::GraphicsMemory::SetReported({*graphicsMegabytes, "test"});
        else engine::GraphicsMemory::Clear();
        engine::Screen::SetResolution(width, height, true);
        engine::GameObject::Create("Device")->AddComponent<HardCoreSystemSettingsController>();
        this->engine->Frame(1.0 / 60.0);
    }
    // The reported memory is static state and would carry over into the next start. This body runs
    // before the engine member is destroyed.
    ~DeviceStart() { engine::GraphicsMemory::Clear(); }
    std::unique_ptr<engine::Engine> engine;
};

TEST(DeviceTierTest, MemoryBoundariesPickTheTiers) {
    // The pairs sit on both sides of each boundary: 2100 is the last value of the 2 GB tier and
    // 2101 the first of the 3 GB one. Zero falls into the lowest tier.
    const std::pair<int, RamType> cases[] = {
        {0, RamType::_2GB},    {2100, RamType::_2GB}, {2101, RamType::_3GB}, {3149, RamType::_3GB},
        {3150, RamType::_4GB}, {4149, RamType::_4GB}, {4150, RamType::_6GB}, {6199, RamType::_6GB},
        {6200, RamType::_8GB}, {8399, RamType::_8GB}, {8400, RamType::_12GB},
    };
    for (const auto& [megabytes, tier] : cases)
        EXPECT_EQ(HardCoreSystemSettingsController::TierOf(megabytes), tier) << megabytes << " MB";
}

TEST(DeviceTierTest, LowTiersRenderFewerPixelsOfTheNativeDisplayOnceAndForAll) {
    struct Case {
        int megabytes;
        int width, height;  // rendered
        int frameRate;
        int quality;
    };
    const Case cases[] = {
        {2100, 1680, 756, 30, 0},
        {3000, 1600, 720, 30, 1},
        {4000, 1600, 720, 30, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.megabytes) + " MB");
        engine::test::TemporaryFolder dir;
        // 2100 MB renders 0.7 of 2400x1080, which is 1680x756; the other two rows render two
        // thirds, 1600x720. Scaling the second start's 1680 again would give 1176, so an unchanged
        // result shows that the stored native size is the one used.
        for (int start = 0; start < 2; ++start) {
            // The second start's display reports what the first one rendered at.
            DeviceStart device(dir.path(), start == 0 ? 2400 : c.width, start == 0 ? 1080 : c.height, c.megabytes);
            const auto rendered = engine::RenderResolution::current();
            // Stops the test here, because the optional is dereferenced below.
            ASSERT_TRUE(rendered.has_value());
            EXPECT_EQ(rendered->width, c.width);
            EXPECT_EQ(rendered->height, c.height);
            EXPECT_TRUE(engine::Screen::fullScreen());
            EXPECT_EQ(engine::Application::targetFrameRate(), c.frameRate);
            EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.quality);
            EXPECT_EQ(PrefsHandlerExtensions::ScreenWidth(), 2400);
            EXPECT_EQ(PrefsHandlerExtensions::ScreenHeight(), 1080);
        }
    }
}

TEST(DeviceTierTest, HighTiersKeepTheResolutionAndStoredChoicesWinOverTheDefaults) {
    engine::test::TemporaryFolder dir;
    {
        DeviceStart device(dir.path(), 1920, 1080, 12000);
        // An empty value means that no reduced resolution was set for this tier.
        EXPECT_FALSE(engine::RenderResolution::current().has_value());
        EXPECT_EQ(engine::Application::targetFrameRate(), 60);
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);
        // The fallback of -1 lets a missing key fail the check instead of passing for a stored
        // value.
        EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kPostProcessingSettings, -1), 3);
        EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kCurrentScriptQualitySettings, -1), 3);
        PrefsHandlerExtensions::SetCurrentQualitySettings(1);
    }
    // The driver now reports less; the first start's capture stands, and so does the choice.
    DeviceStart again(dir.path(), 1920, 1080, 1000);
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kMobileRam), 12000);
    // Quality 1 is neither the 3 of the 12000 MB start nor the 0 that the lowest tier takes by
    // default, so it can only be the stored choice.
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
}

TEST(DeviceTierTest, WithoutAGraphicsDriverTheSystemMemoryStandsInAndTheLogSaysSo) {
    engine::test::TemporaryFolder dir;
    // The capture has to exist before the start, or the line written during it would be missed.
    engine::LogCapture log;
    DeviceStart device(dir.path(), 1280, 720, std::nullopt);
    EXPECT_EQ(PrefsHandlerExtensions::MobileRam(), engine::GraphicsMemory::SystemMemoryMegabytes());
    EXPECT_GT(PrefsHandlerExtensions::MobileRam(), 0);
    // One more read, so that the count below also shows that repeated reads do not log again.
    PrefsHandlerExtensions::MobileRam();
    size_t said = 0;
    for (const auto& line : log.Lines()) said += line.text.find("the system memory") != std::string::npos;
    EXPECT_EQ(said, 1u);
}

// A headless first start stores the system memory as a stand-in; the first start with a
// driver measures the tier again and takes its defaults; later starts keep that.
TEST(DeviceTierTest, AStoodInTierIsMeasuredAgainOnceADriverAnswers) {
    engine::test::TemporaryFolder dir;
    { DeviceStart headless(dir.path(), 1920, 1080, std::nullopt); }
    {
        DeviceStart windowed(dir.path(), 1920, 1080, 2000);
        EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kMobileRam), 2000);
        // Zero must have been written explicitly: a missing key would read as -1.
        EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kMobileRamIsStandIn, -1), 0);
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0) << "the 2 GB tier's quality";
        EXPECT_EQ(engine::Application::targetFrameRate(), 30);
        PrefsHandlerExtensions::SetCurrentQualitySettings(2);  // the player's choice
    }
    DeviceStart later(dir.path(), 1920, 1080, 12000);
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kMobileRam), 2000) << "measured once, by the driver";
    // A fresh measurement of 12000 MB would bring quality 3, and the 2 GB default is 0; 2 is the
    // player's choice.
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
}

TEST(DeviceTierTest, BoolKeysAreWholeNumbers) {
    engine::test::TemporaryFolder dir;
    engine::Engine engine(engine::EngineOptions::WithDataDir(dir.path()));
    PrefsHandlerExtensions::SetBool("Flag", true);
    EXPECT_EQ(PlayerPrefs::GetInt("Flag"), 1);
    // Any stored number other than zero is meant to read as true, not just the 1 that SetBool
    // writes; 7 stands for those.
    PlayerPrefs::SetInt("Flag", 7);
    EXPECT_TRUE(PrefsHandlerExtensions::GetBool("Flag"));
    PrefsHandlerExtensions::SetBool("Flag", false);
    EXPECT_FALSE(PrefsHandlerExtensions::GetBool("Flag"));
}

}  // namespace
}  // namespace game

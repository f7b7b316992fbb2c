/*
 * Checks which override files SettingsOverrides lists, in what order, and that a later file in the
 * list wins when they are laid over the shipped settings. Real JSON files go into a temporary
 * folder, and XDG_CONFIG_HOME is pointed there so the machine's own configuration takes no part.
 * The one test passes through three states whose order matters: only the data folder's file, then
 * a player's file beside it, then a data folder marked as given.
 */
#include "app/game_launch.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace game {
namespace {

void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// $XDG_CONFIG_HOME pointed at a folder of the test's for its length.
class ConfigHome {
public:
    // The old value is copied before setenv, since the pointer from getenv may not survive the
    // change. nullopt records that the variable was unset, so the destructor unsets it again.
    explicit ConfigHome(const std::filesystem::path& folder) {
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) saved_ = old;
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    }
    ~ConfigHome() {
        if (saved_) setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
        else unsetenv("XDG_CONFIG_HOME");
    }

private:
    std::optional<std::string> saved_;
};

TEST(SettingsOverridesTest, ThePlayersConfigFileOverTheOperatorsOverTheShipped) {
    engine::test::TemporaryFolder home("st-settings");
    ConfigHome config(home.path() / "config");
    const auto operatorFile = home.path() / "etc" / "settings.json";
    const auto playerFile = home.path() / "config" / "shuttle-trails" / "settings.json";
    const auto dataFile = home.path() / "data" / "settings.json";
    // The rates differ (30 here, 50 and 40 in the others), so the merged number tells which file
    // won.
    Write(operatorFile, R"({"application": {"targetFrameRate": 30}, "ads": {"inGameAds": false}})");
    Write(dataFile, R"({"application": {"targetFrameRate": 50}})");

    LaunchOptions options;
    options.assetsDir = ST_ASSETS_DIR;
    options.dataDir = home.path() / "data";
    // No file under $XDG_CONFIG_HOME yet: the data folder's, where changes were kept before.
    EXPECT_EQ(SettingsOverrides(options, operatorFile), (std::vector<std::filesystem::path>{operatorFile, dataFile}));

    Write(playerFile, R"({"application": {"targetFrameRate": 40}})");
    const auto files = SettingsOverrides(options, operatorFile);
    EXPECT_EQ(files, (std::vector<std::filesystem::path>{operatorFile, playerFile}));
    const auto settings = engine::Settings::LoadWithOverrides(options.assetsDir / "config" / "settings.json", files);
    EXPECT_EQ(settings.GetIn("application.targetFrameRate", 1, 1000, 60), 40) << "the player's over the operator's";
    EXPECT_FALSE(settings.Get("ads.inGameAds", true)) << "the operator's over the shipped";
    EXPECT_EQ(settings.Get<std::string>("application.identifier", ""), "com.shuttletrails.game");

    // A data folder named on the command line keeps its own settings.
    options.dataDirGiven = true;
    EXPECT_EQ(SettingsOverrides(options, operatorFile), (std::vector<std::filesystem::path>{operatorFile, dataFile}));
}

}  // namespace
}  // namespace game

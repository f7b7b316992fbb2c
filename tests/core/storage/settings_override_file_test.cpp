/*
 * Checks the writer that puts one dotted member into the player's JSON settings file. The fixture
 * gives each test its own temporary folder, a test may lay down earlier content, and Write then
 * answers nullopt on success or a message when it refuses. Results are judged from the file on
 * disk and, once, by loading it through Settings.
 */
#include "core/storage/settings_override_file.h"

#include "core/storage/durable_file.h"
#include "core/storage/settings.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

class SettingsOverrideFileTest : public ::testing::Test {
protected:
    void Put(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }
    std::string Contents() const { return DurableFile::Read(file_).value_or("<unreadable>"); }

    test::TemporaryFolder folder_{"st-override"};
    // Initialised from folder_, so it must stay declared after it. The "player" folder is not
    // created here: a test that calls Put has to create it first, since an ofstream makes no
    // folders.
    fs::path file_ = folder_.path() / "player" / "settings.json";
};

TEST_F(SettingsOverrideFileTest, AMemberIsSetAndEveryOtherKept) {
    fs::create_directories(file_.parent_path());
    Put(R"({"web": {"timeoutSeconds": 5}, "controls": {"palette": "tritanopia"}})");
    EXPECT_EQ(SettingsOverrideFile::Write(file_, "controls.bindings", {{"doors", {{"keys", {"G"}}}}}), std::nullopt);
    const auto written = nlohmann::json::parse(Contents());
    EXPECT_EQ(written["web"]["timeoutSeconds"], 5);
    EXPECT_EQ(written["controls"]["palette"], "tritanopia");
    EXPECT_EQ(written["controls"]["bindings"]["doors"]["keys"][0], "G");
    // The game reads it back as the player's override.
    const Settings read = Settings::LoadWithOverrides(fs::path(ST_ASSETS_DIR) / "config" / "settings.json", {file_});
    EXPECT_EQ(read.Read<std::string>("controls.palette"), "tritanopia");
    EXPECT_EQ(read.playerFile(), file_);
}

TEST_F(SettingsOverrideFileTest, AMissingFileAndFolderAreMade) {
    EXPECT_EQ(SettingsOverrideFile::Write(file_, "controls.palette", "protanopia"), std::nullopt);
    EXPECT_EQ(nlohmann::json::parse(Contents()), nlohmann::json::parse(R"({"controls": {"palette": "protanopia"}})"));
}

TEST_F(SettingsOverrideFileTest, AFileThatDoesNotReadIsRefusedAndLeftAsItIs) {
    fs::create_directories(file_.parent_path());
    // JSON cut short, a top level that is no object, and a "controls" that is a number and so
    // cannot hold "palette".
    for (const std::string text : {R"({"controls": )", R"([1, 2])", R"({"controls": 3})"}) {
        SCOPED_TRACE(text);
        Put(text);
        const auto refused = SettingsOverrideFile::Write(file_, "controls.palette", "normal");
        ASSERT_TRUE(refused.has_value());
        EXPECT_NE(refused->find(file_.string()), std::string::npos) << *refused;
        EXPECT_EQ(Contents(), text);
    }
    // An empty path is refused with a message too.
    EXPECT_TRUE(SettingsOverrideFile::Write({}, "controls.palette", "normal").has_value());
}

}  // namespace
}  // namespace engine

/*
 * Checks where the game looks for its assets, using throwaway folder trees under the system's
 * temporary folder. Each case lays out one tree, asks the locator with an executable path inside
 * it, and compares the folder found or the error text. The executable itself is not created; its
 * path alone steers the search.
 */
#include "app/assets_locator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace game {
namespace {

namespace fs = std::filesystem;

class AssetsLocatorTest : public testing::Test {
protected:
    fs::path root = fs::temp_directory_path() / ("assets-locator-" + std::to_string(getpid()));
    void SetUp() override { fs::remove_all(root); }
    void TearDown() override { fs::remove_all(root); }
    // Makes the least that counts as an assets folder: the marker file. The config folder comes
    // first because an ofstream does not create missing folders.
    fs::path Assets(const fs::path& dir) {
        fs::create_directories(dir / "config");
        std::ofstream(dir / AssetsLocator::kMarker) << "{}";
        return dir;
    }
};

TEST_F(AssetsLocatorTest, FindsTheFolderOfABuildTreeAnInstalledTreeOrTheOneGiven) {
    struct Case {
        const char* name;
        fs::path made;      // relative to root; empty: no assets anywhere
        fs::path given;     // --assets, relative to root
        bool found;
    };
    const Case cases[] = {
        {"build tree: next to the binary", "build/assets", "", true},
        {"installed: ../share/shuttle-trails", "usr/share/shuttle-trails", "", true},
        {"--assets wins", "elsewhere", "elsewhere", true},
        {"--assets without data is refused, not passed over", "build/assets", "empty", false},
        {"nothing anywhere", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root);
        fs::create_directories(root / "empty");
        if (!c.made.empty()) Assets(root / c.made);
        // The binary of a build tree sits in build/, an installed one in usr/bin/.
        const fs::path executable = root / (c.made.string().starts_with("usr") ? "usr/bin" : "build") / "shuttle-trails";
        std::string error;
        // No --assets is passed as an empty path; root / "" would name root itself and look like a
        // given folder.
        const auto found = AssetsLocator::Find(c.given.empty() ? fs::path() : root / c.given, executable, error);
        ASSERT_EQ(found.has_value(), c.found) << error;
        // Compares the folders on disk, not their spelling, so a result written with ".." would
        // still match.
        if (c.found) EXPECT_TRUE(fs::equivalent(*found, root / c.made));
        else EXPECT_NE(error.find(AssetsLocator::kMarker), std::string::npos) << error;
    }
}

TEST_F(AssetsLocatorTest, AMissingFolderNamesEveryPlaceLookedAt) {
    std::string error;
    EXPECT_FALSE(AssetsLocator::Find({}, root / "bin" / "shuttle-trails", error));
    // With the executable in bin/, the places are bin/assets and share/shuttle-trails beside bin.
    // The search is for plain text, so a message spelling the second as bin/../share would not
    // match.
    EXPECT_NE(error.find((root / "bin" / "assets").string()), std::string::npos) << error;
    EXPECT_NE(error.find((root / "share" / "shuttle-trails").string()), std::string::npos) << error;
    EXPECT_NE(error.find("--assets"), std::string::npos) << error;
}

}  // namespace
}  // namespace game

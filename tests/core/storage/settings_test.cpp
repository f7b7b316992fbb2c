/*
 * Checks how Settings lays a local settings.json over the shipped one and what it does with bad
 * input. Loading merges member by member, remembers which file each value came from, and gathers
 * problems in errors() as well as in the log. What loading cannot judge, such as a range or a
 * member the shipped file lacks, is reported by the read, which then answers the caller's
 * fallback. The later tests need no local file and cover a missing shipped file and the reader
 * that Holder hands out.
 */
#include "core/system/logger.h"
#include "core/storage/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

const fs::path kShipped = fs::path(ST_ASSETS_DIR) / "config" / "settings.json";

// The shipped settings with a local settings.json of the test's own in a temporary folder.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart. Tests within one
        // process share the path, so TearDown has to remove the folder before the next one starts.
        dir_ = fs::temp_directory_path() / ("st-settings-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // Only named here, not created; a test that skips LoadWith runs without a local file.
        local_ = dir_ / "settings.json";
    }
    void TearDown() override { fs::remove_all(dir_); }

    Settings LoadWith(const std::string& localText) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load opens the file.
        std::ofstream(local_, std::ios::binary) << localText;
        return Settings::Load(kShipped, local_);
    }
    std::string LocalText() const {
        std::ifstream in(local_, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir_;
    fs::path local_;
};

TEST_F(SettingsFileTest, TheShippedFileAloneLoadsWithoutErrors) {
    LogCapture capture;
    // An absent local file is normal and gives neither an error nor a log line.
    Settings settings = Settings::Load(kShipped, local_);  // no local file
    EXPECT_TRUE(settings.errors().empty());
    EXPECT_EQ(settings.Get("web.timeoutSeconds", 0), 30);
    EXPECT_EQ(settings.Get<std::string>("application.identifier", ""), "com.shuttletrails.game");
    EXPECT_EQ(settings.SourceOf("web.timeoutSeconds"), kShipped.string());
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

TEST_F(SettingsFileTest, LocalMembersOverrideTheShippedOnesOneByOne) {
    LogCapture capture;
    Settings settings = LoadWith(R"({"web": {"timeoutSeconds": 2.5, "userAgent": "probe"}, "extra": {"a": 1}})");
    EXPECT_TRUE(settings.errors().empty());
    // Kinds are compared as JSON numbers, not as whole or fractional ones, so 2.5 may replace the
    // shipped 30.
    EXPECT_DOUBLE_EQ(settings.Get("web.timeoutSeconds", 0.0), 2.5);  // a fraction where the shipped is whole
    EXPECT_EQ(settings.Get("web.connectTimeoutSeconds", 0), 10);      // its sibling stays shipped
    EXPECT_EQ(settings.Get<std::string>("web.userAgent", ""), "probe");
    EXPECT_EQ(settings.Get("extra.a", 0), 1);
    // The source is kept for each member: two siblings under "web" can name different files.
    EXPECT_EQ(settings.SourceOf("web.timeoutSeconds"), local_.string());
    EXPECT_EQ(settings.SourceOf("web.connectTimeoutSeconds"), kShipped.string());
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

// A member of another kind than the shipped one is reported once, naming the local file and the
// member, and not applied: the shipped value stays, the rest of the file applies, the file is kept.
TEST_F(SettingsFileTest, AWrongTypedMemberIsReportedAndTheShippedValueKept) {
    struct Case {
        const char* name;
        const char* wrong;  // the wrong member, beside a good "application.targetFrameRate": 30
        const char* member;
        const char* problem;
        // Reads back the shipped value. The fallbacks passed there differ from the shipped values,
        // so a member that got lost would show up as well.
        std::function<void(const Settings&)> shippedKept;
    } cases[] = {
        {"number as string", R"("web": {"timeoutSeconds": "ten"})", "web.timeoutSeconds",
         "expected a number, not a string",
         [](const Settings& s) { EXPECT_EQ(s.Get("web.timeoutSeconds", 0), 30); }},
        {"object as number", R"("web": 5)", "web", "expected an object, not a number",
         [](const Settings& s) {
             EXPECT_EQ(s.Get("web.timeoutSeconds", 0), 30);
             EXPECT_EQ(s.Get("web.maxBodyBytes", 0), 8388608);
         }},
        {"switch as text", R"("web": {"useHttpContinue": "yes"})", "web.useHttpContinue",
         "expected true or false, not a string",
         [](const Settings& s) { EXPECT_FALSE(s.Get("web.useHttpContinue", true)); }},
        {"nested table as object", R"("rewards": {"daily": {"unit": "Coins"}})", "rewards.daily",
         "expected an array, not an object",
         [](const Settings& s) { EXPECT_EQ(s.values()["rewards"]["daily"].size(), 7u); }},
        {"null for a link", R"("links": {"moreGames": null})", "links.moreGames", "expected a string, not null",
         [](const Settings& s) {
             EXPECT_EQ(s.Get<std::string>("links.moreGames", ""), "https://shuttletrails.example/games");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The wrong member goes first and a good one follows, as in {"web": 5, "application":
        // {"targetFrameRate": 30}}, which shows that loading goes on after the problem.
        const std::string text = std::string("{") + c.wrong + R"(, "application": {"targetFrameRate": 30}})";
        LogCapture capture;
        Settings settings = LoadWith(text);
        const std::string expected = local_.string() + ": " + c.member + ": " + c.problem;
        ASSERT_EQ(settings.errors().size(), 1u);
        // rfind with position 0 matches only at the start, so the message must begin with file,
        // member and problem but may say more after them.
        EXPECT_EQ(settings.errors()[0].rfind(expected, 0), 0u) << settings.errors()[0];
        EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, expected));
        c.shippedKept(settings);
        // A refused member must not claim the local file as its source, even when it is a whole
        // object such as "web".
        EXPECT_EQ(settings.SourceOf(c.member), kShipped.string());
        EXPECT_EQ(settings.Get("application.targetFrameRate", 0), 30);
        EXPECT_EQ(LocalText(), text);
    }
}

TEST_F(SettingsFileTest, AnUnreadableLocalFileIsReportedAndIgnoredAsAWhole) {
    // Wraps depth arrays in two objects, the root and "web", so the document is depth + 2 levels
    // deep. nested(63) has 65 levels, just over the limit of 64, and nested(200'000) is far beyond
    // it.
    const auto nested = [](size_t depth) {
        return R"({"web": {"timeoutSeconds": 5, "userAgent": )" + std::string(depth, '[') + std::string(depth, ']') + "}}";
    };
    struct Case {
        std::string text;
        const char* problem;
    } cases[] = {
        {R"({"web": {"timeoutSeconds": 5,)", "settings.json: not valid JSON"},
        {R"([{"web": {"timeoutSeconds": 5}}])", "settings.json: (top level): expected an object"},
        // Deep enough to overflow the stack of any recursive walk over the document.
        {nested(200'000), "settings.json: nested deeper than 64 levels"},
        {nested(63), "settings.json: nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        LogCapture capture;
        Settings settings = LoadWith(c.text);
        ASSERT_EQ(settings.errors().size(), 1u);
        EXPECT_NE(settings.errors()[0].find(c.problem), std::string::npos) << settings.errors()[0];
        EXPECT_NE(settings.errors()[0].find(local_.string()), std::string::npos) << settings.errors()[0];
        EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
        // Each text carries a timeoutSeconds of 5 that would be valid by itself. Reading 30 shows
        // that nothing from a refused file is applied.
        EXPECT_EQ(settings.Get("web.timeoutSeconds", 0), 30);
        EXPECT_EQ(LocalText(), c.text);
    }
}

// A member the shipped file lacks cannot be checked when loading; reading it as another type
// names it and answers the built-in default.
TEST_F(SettingsFileTest, ReadingALocalOnlyMemberOfAnotherTypeNamesItsFileAndMember) {
    Settings settings = LoadWith(R"({"web": {"proxyName": 7}})");
    EXPECT_TRUE(settings.errors().empty());
    // Starts after loading, so the error it finds comes from the read and not from the merge.
    LogCapture capture;
    EXPECT_EQ(settings.Get<std::string>("web.proxyName", "built-in"), "built-in");
    EXPECT_TRUE(
        capture.Contains(LogLevel::Error, local_.string() + ": web.proxyName: expected a string, not a number"));
}

// Values of the right kind that make no sense are refused when read, naming file, member and range.
TEST_F(SettingsFileTest, ANumberOutOfItsRangeIsReportedAndTheBuiltInDefaultUsed) {
    const struct {
        const char* local;
        // Answers a double whatever type is read, so that int, double and size_t reads fit one
        // table.
        std::function<double(const Settings&)> read;
        // Compared as the beginning of the problem, so the entries for plain Get can leave out the
        // limits of the type, which differ between platforms for size_t.
        const char* problem;  // follows "<local file>: "
    } cases[] = {
        {R"({"application": {"targetFrameRate": -60}})",
         [](const Settings& s) { return s.GetIn("application.targetFrameRate", 1, 1000, 60); },
         "application.targetFrameRate: must be a whole number between 1 and 1000, is -60"},
        {R"({"application": {"targetFrameRate": 1e308}})",
         [](const Settings& s) { return s.GetIn("application.targetFrameRate", 1, 1000, 60); },
         "application.targetFrameRate: must be a whole number between 1 and 1000, is 1e+308"},
        {R"({"application": {"targetFrameRate": 1e308}})",
         [](const Settings& s) { return s.Get("application.targetFrameRate", 60); },
         "application.targetFrameRate: must be a whole number between"},
        {R"({"web": {"timeoutSeconds": 1e308}})",
         [](const Settings& s) { return s.GetIn("web.timeoutSeconds", 0.0, 86400.0, 30.0); },
         "web.timeoutSeconds: must be between 0 and 86400, is 1e+308"},
        {R"({"web": {"maxBodyBytes": -1}})",
         [](const Settings& s) { return static_cast<double>(s.Get<size_t>("web.maxBodyBytes", 99)); },
         "web.maxBodyBytes: must be a whole number between 0 and"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.local);
        Settings settings = LoadWith(c.local);
        // Begins after the load, so the single error counted below belongs to the read.
        LogCapture capture;
        const double value = c.read(settings);
        // 60, 30 and 99 are the fallbacks given in the table. None of the local values equals one
        // of them, so a bad value that slipped through would fail here.
        EXPECT_TRUE(value == 60 || value == 30 || value == 99) << value;
        EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, local_.string() + ": " + c.problem)) << capture.Lines()[0].text;
    }
}

TEST(SettingsReadTest, AMissingShippedFileIsReportedAndEveryReadGivesItsFallback) {
    LogCapture capture;
    // The empty local path means there is no second file to lay over, which leaves one error, for
    // the shipped file.
    Settings settings = Settings::Load(fs::path(ST_ASSETS_DIR) / "config" / "absent.json", {});
    ASSERT_EQ(settings.errors().size(), 1u);
    EXPECT_NE(settings.errors()[0].find("absent.json: cannot be opened"), std::string::npos) << settings.errors()[0];
    EXPECT_EQ(settings.Get("web.timeoutSeconds", 12), 12);
    EXPECT_FALSE(settings.Holder("rewards.daily"));
}

TEST(SettingsReadTest, TheHolderOfAMemberReadsItWithItsPath) {
    Settings settings;
    // Starting from empty settings, Set also makes the "rewards" object on the way to "daily".
    settings.Set("rewards.daily", nlohmann::json::array());
    std::optional<JsonReader> holder = settings.Holder("rewards.daily");
    ASSERT_TRUE(holder);
    // The holder is the object around the member, here "rewards". It is asked for "daily" by its
    // short name and still reports the full path in messages.
    EXPECT_EQ(holder->MemberPath("daily"), "rewards.daily");
    // The array exists but is empty, which does not satisfy the 1 asked for.
    EXPECT_THROW(holder->Objects("daily", 1), DataError);
    EXPECT_FALSE(settings.Holder("rewards.timed"));
    // "daily" is an array, so it cannot hold a member named "first", and the lookup answers empty
    // instead of throwing.
    EXPECT_FALSE(settings.Holder("rewards.daily.first"));
}

}  // namespace
}  // namespace engine

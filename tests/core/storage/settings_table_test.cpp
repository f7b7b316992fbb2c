/*
 * Holds three descriptions of the settings together: the table declared in code, the shipped
 * settings.json and the operators' guide. The shipped file is walked down to its leaves to find
 * members the table lacks, then the table is walked to find declarations the file lacks or gives
 * another value. The last tests read through Settings, where the table supplies the default, range
 * and kind for a key.
 */
#include "core/system/logger.h"
#include "core/storage/settings.h"
#include "core/storage/settings_table.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

const fs::path kShipped = fs::path(ST_ASSETS_DIR) / "config" / "settings.json";

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every member of the shipped file that is a setting: objects are folders of settings, and a
// declared JSON setting is a leaf whatever it holds.
void Leaves(const nlohmann::json& node, const std::string& path, std::set<std::string>& out) {
    // The table is asked before descending, because a JSON setting may itself hold an object whose
    // members are not settings of their own.
    const SettingDeclaration* declared = SettingsTable::Find(path);
    if (!node.is_object() || (declared && declared->kind == SettingKind::Json)) {
        out.insert(path);
        return;
    }
    // The root has the empty path, so its members get no leading dot: "web" first, then
    // "web.timeoutSeconds".
    for (const auto& [key, value] : node.items()) Leaves(value, path.empty() ? key : path + "." + key, out);
}

bool OfKind(const nlohmann::json& value, SettingKind kind) {
    switch (kind) {
        case SettingKind::Flag:
            return value.is_boolean();
        case SettingKind::WholeNumber:
            // Stricter than Number below: 30 passes both, while 0.5 passes only as a Number.
            return value.is_number_integer();
        case SettingKind::Number:
            return value.is_number();
        case SettingKind::Text:
            return value.is_string();
        case SettingKind::Json:
            return value.is_array() || value.is_object();
    }
    return false;
}

TEST(SettingsTableTest, TheShippedFileAndTheTableAgree) {
    // A member given twice in the file would hide the first one's settings: refuse that first.
    std::set<std::string> duplicates;
    // One set of keys for each object still open, innermost last. The same key in two different
    // objects is therefore no duplicate, only a repeat within one object is.
    std::vector<std::set<std::string>> open;
    nlohmann::json::parser_callback_t noDuplicates = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        if (event == nlohmann::json::parse_event_t::object_start) open.emplace_back();
        if (event == nlohmann::json::parse_event_t::object_end) open.pop_back();
        if (event == nlohmann::json::parse_event_t::key && !open.back().insert(parsed.get<std::string>()).second)
            duplicates.insert(parsed.get<std::string>());
        // True keeps the parsed value, so the callback only watches and the document comes out
        // whole.
        return true;
    };
    const nlohmann::json shipped = nlohmann::json::parse(ReadText(kShipped), noDuplicates);
    EXPECT_TRUE(duplicates.empty()) << "members given twice: " << *duplicates.begin();

    std::set<std::string> leaves;
    Leaves(shipped, "", leaves);
    for (const std::string& leaf : leaves) EXPECT_NE(SettingsTable::Find(leaf), nullptr) << leaf << " is not declared";

    for (const SettingDeclaration& setting : SettingsTable::All()) {
        const std::string key(setting.key);
        // Turns the dotted key into a JSON pointer: "web.timeoutSeconds" becomes
        // "/web/timeoutSeconds".
        const nlohmann::json::json_pointer pointer("/" + [&] {
            std::string path = key;
            for (char& c : path)
                if (c == '.') c = '/';
            return path;
        }());
        // A JSON setting's default may be of any kind; the other defaults must match what they
        // declare.
        EXPECT_TRUE(OfKind(setting.Default(), setting.kind) || setting.kind == SettingKind::Json) << key;

        if (setting.kind == SettingKind::WholeNumber || setting.kind == SettingKind::Number) {
            const double value = setting.Default().get<double>();
            EXPECT_TRUE(setting.min <= value && value <= setting.max) << key << " defaults outside its range";
        }
        // Looked up before at(), which throws for a missing member and would end the test at the
        // first gap instead of listing them all.
        if (!shipped.contains(pointer)) {
            ADD_FAILURE() << key << " is declared but not shipped";
            continue;
        }
        const nlohmann::json& value = shipped.at(pointer);
        EXPECT_TRUE(OfKind(value, setting.kind)) << key << " is shipped as " << value.type_name();
        // JSON settings may ship content that differs from their declared default; only their kind
        // is compared.
        if (setting.kind != SettingKind::Json) {
            EXPECT_EQ(value, setting.Default()) << key << " ships another default";
        }
    }
}

TEST(SettingsTableTest, EverySettingIsInTheOperatorsGuideAsTheTableWritesIt) {
    const std::string guide = ReadText(fs::path(ST_ASSETS_DIR).parent_path() / "docs" / "settings.md");
    // The rows are searched for as one verbatim block, so a single changed cell or a different row
    // order fails.
    EXPECT_NE(guide.find(SettingsTable::MarkdownRows()), std::string::npos)
        << "docs/settings.md does not hold the settings table as `shuttle-trails --list-settings` prints it: run scripts/make-docs";
}

TEST(SettingsTableTest, ReadTakesTheDeclaredDefaultAndRange) {
    LogCapture capture;
    Settings settings(nlohmann::json::parse(R"({"analytics": {"batchSize": 0, "firstRetrySeconds": 0.5},
                                                "application": {"targetFrameRate": 1e30}})"));
    EXPECT_EQ(settings.Read<int>("analytics.batchSize"), 50) << "0 is below the declared range";
    EXPECT_EQ(settings.Read<int>("application.targetFrameRate"), 60) << "1e30 is above it";
    EXPECT_DOUBLE_EQ(settings.Read<double>("analytics.firstRetrySeconds"), 0.5);
    EXPECT_DOUBLE_EQ(settings.Read<double>("analytics.longestRetrySeconds"), 300) << "absent: the default";
    EXPECT_EQ(settings.Read<std::string>("analytics.collectorUrl"), "{content}/collect");
    EXPECT_TRUE(settings.Read<bool>("contentServer.enabled"));
    // One error for each of the two values out of range. The absent longestRetrySeconds takes its
    // default silently.
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
}

TEST(SettingsTableTest, AnUndeclaredKeyOrAnotherKindIsAMistakeInTheCode) {
    Settings settings;
    EXPECT_THROW(settings.Read<int>("analytics.batchSise"), std::logic_error);
    EXPECT_THROW(settings.Read<std::string>("analytics.batchSize"), std::logic_error);
    // A Number may hold a fraction, so it is not readable as int, while a WholeNumber read as
    // double loses nothing.
    EXPECT_THROW(settings.Read<int>("analytics.firstRetrySeconds"), std::logic_error);
    EXPECT_NO_THROW(settings.Read<double>("analytics.batchSize")) << "a whole number reads as a number";
}

}  // namespace
}  // namespace engine

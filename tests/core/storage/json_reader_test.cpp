/*
 * Checks the JSON reader's typed access to members, its error texts and its ways of parsing. Wrong
 * data raises a DataError that names the source, the member path and the problem, and a table of
 * small documents pins those texts word for word. Other tests cover fallbacks for absent members,
 * the comparison of value kinds, and files that are missing or malformed. The last one covers the
 * nesting limit, both with exceptions and through the variant that returns a discarded value.
 */
#include "core/storage/json_reader.h"
#include "core/system/logger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

namespace engine {
namespace {

using nlohmann::json;

// Each read of a member path that is wrong throws "<file>: <member path>: <problem>".
TEST(JsonReaderTest, AFaultNamesTheFileTheMemberPathAndTheProblem) {
    // Paths grow as readers descend and array indices start at zero, so the bad "c" in the second
    // element is reported as a.b[1].c. The rows with 1e30 and 18446744073709551615 hold whole
    // numbers too large for an int, which must be reported as out of range and not wrapped by a
    // conversion. The last row has an empty read, because an array at the top level is refused as
    // soon as the reader is constructed.
    struct Case {
        const char* document;
        std::function<void(const JsonReader&)> read;
        const char* message;
    } cases[] = {
        {R"({"a": {"b": [{"c": 1}, {"c": "x"}]}})",
         [](const JsonReader& r) { for (const JsonReader& e : r.Object("a").Objects("b", 1)) e.Number("c"); },
         "f.json: a.b[1].c: expected a number"},
        {R"({"a": {}})", [](const JsonReader& r) { r.Object("a").String("name"); }, "f.json: a.name: missing"},
        {R"({"a": 3})", [](const JsonReader& r) { r.Object("a"); }, "f.json: a: expected an object"},
        {R"({"n": 2.5})", [](const JsonReader& r) { r.Integer("n", 0, 9); }, "f.json: n: expected a whole number"},
        {R"({"n": 1e30})", [](const JsonReader& r) { r.Integer("n", 0, 9); }, "f.json: n: must be between 0 and 9, is 1e+30"},
        {R"({"n": 18446744073709551615})", [](const JsonReader& r) { r.Integer("n", 0, 9); },
         "f.json: n: must be between 0 and 9, is 18446744073709551615"},
        {R"({"n": 10})", [](const JsonReader& r) { r.Integer("n", 0, 9); },
         "f.json: n: must be between 0 and 9, is 10"},
        {R"({"n": 0})", [](const JsonReader& r) { r.Positive("n"); }, "f.json: n: must be above zero, is 0"},
        {R"({"n": -1e300})", [](const JsonReader& r) { r.Number("n", 4); }, "f.json: n: number out of range"},
        {R"({"on": 1})", [](const JsonReader& r) { r.Bool("on"); }, "f.json: on: expected true or false"},
        {R"({})", [](const JsonReader& r) { r.Bool("on"); }, "f.json: on: missing"},
        {R"({"p": [[0, 0, 0], [1, 1]]})", [](const JsonReader& r) { r.Points("p", 2); },
         "f.json: p[1]: expected an array of 3 numbers"},
        {R"({"s": ["a", 2]})", [](const JsonReader& r) { r.Strings("s"); }, "f.json: s[1]: expected a string"},
        {R"({"c": [1, 1, 1.5]})", [](const JsonReader& r) { r.ColorOf("c", {}); },
         "f.json: c[2]: colour channels run from 0 to 1"},
        {R"([])", [](const JsonReader&) {}, "f.json: (top level): expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        json document = json::parse(c.document);
        try {
            c.read(JsonReader(document, "f.json"));
            // Reached when nothing was thrown; without it, a read that wrongly succeeds would pass
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const DataError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(JsonReaderTest, AbsentOptionalMembersReadAsTheirFallbacks) {
    // The members sit one level down, so "n" is absent at the top and gives the fallback 7, while
    // the same call on the nested object gives 3.
    json document = json::parse(R"({"given": {"n": 3, "on": false}})");
    JsonReader top(document, "f.json");
    EXPECT_FLOAT_EQ(top.Number("n", 7), 7);
    EXPECT_EQ(top.Integer("n", 0, 9, 4), 4);
    EXPECT_TRUE(top.Bool("on", true));
    EXPECT_EQ(top.String("name", "none"), "none");
    EXPECT_TRUE(top.OptionalObjects("list").empty());
    EXPECT_FALSE(top.OptionalObject("missing"));
    const JsonReader given = top.Object("given");
    EXPECT_FLOAT_EQ(given.Number("n", 7), 3);
    // A false that is present must win over a fallback of true.
    EXPECT_FALSE(given.Bool("on", true));
    // Builds the usual error text for a member without throwing, even though the member itself is
    // valid.
    EXPECT_EQ(given.Message("n", "odd"), "f.json: given.n: odd");
}

TEST(JsonReaderTest, KindsTellNumbersApartFromOtherValuesOnly) {
    // The library stores 1 and 2.5 as different number types, but both count as the same kind
    // here.
    EXPECT_TRUE(JsonReader::SameKind(json(1), json(2.5)));
    EXPECT_TRUE(JsonReader::SameKind(json(1), json(-1)));
    EXPECT_FALSE(JsonReader::SameKind(json(1), json("1")));
    EXPECT_FALSE(JsonReader::SameKind(json(true), json(1)));
    EXPECT_FALSE(JsonReader::SameKind(json::object(), json::array()));
    EXPECT_EQ(JsonReader::KindOf(json(nullptr)), "null");
}

TEST(JsonReaderTest, AFileThatCannotBeReadOrParsedIsNamedAndReportedOnce) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("st-json-reader-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // parsed.
    std::ofstream(dir / "broken.json") << R"({"a": )";
    struct Case {
        const char* file;
        const char* name;  // how messages name it; empty: the file name
        const char* message;
    } cases[] = {
        {"broken.json", "", "broken.json: not valid JSON"},
        {"broken.json", "the local file", "the local file: not valid JSON"},
        {"absent.json", "", "absent.json: cannot be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            JsonReader::ParseFile(dir / c.file, c.name);
            ADD_FAILURE() << "no error";
        } catch (const DataError& error) {
            // Searching backwards from position 0 can match at the start alone, so this tests the
            // prefix and leaves open whatever detail follows it.
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
    }
    LogCapture capture;
    std::string error;
    bool called = false;
    // Unlike ParseFile, this call turns the fault into a false result, an error text and one log
    // entry, and it does not run the callback.
    EXPECT_FALSE(JsonReader::ReadFile(dir / "broken.json", "Thing", &error, [&](const JsonReader&) { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_EQ(error.rfind("broken.json: not valid JSON", 0), 0u) << error;
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Thing not loaded: " + error));
    std::filesystem::remove_all(dir);
}

TEST(JsonReaderTest, NestingIsRefusedPastTheLimitBracketsInStringsNotCounted) {
    // Builds arrays nested to the given depth: 3 gives "[[[]]]".
    const auto arrays = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_NO_THROW(JsonReader::Parse(arrays(JsonReader::kMaxNesting), "deep.json"));
    // The real depth here is one. The thousand brackets lie inside a string, and the escaped quote
    // after them must not be taken for its end.
    EXPECT_NO_THROW(JsonReader::Parse("[\"" + std::string(1000, '[') + "\\\"\"]", "brackets.json"));
    // The first text is one level too deep but otherwise valid. The second is 300,000 unclosed
    // braces, which must be reported as too deep and not as malformed.
    for (const std::string& text : {arrays(JsonReader::kMaxNesting + 1), std::string(300'000, '{')}) {
        try {
            JsonReader::Parse(text, "deep.json");
            ADD_FAILURE() << "no error";
        } catch (const DataError& error) {
            EXPECT_STREQ(error.what(), "deep.json: nested deeper than 64 levels");
        }
        // Text from a server meets the same limit, without an exception.
        std::string problem;
        EXPECT_TRUE(JsonReader::ParseUntrusted(text, &problem).is_discarded());
        EXPECT_EQ(problem, "nested deeper than 64 levels");
    }
    // Starts with a text so that the empty string expected after a successful parse shows that the
    // call clears it.
    std::string problem = "unset";
    // The outermost array holds a single element, the next array, so its size is 1 whatever the
    // depth.
    EXPECT_EQ(JsonReader::ParseUntrusted(arrays(JsonReader::kMaxNesting), &problem).size(), 1u);
    EXPECT_EQ(problem, "");
    EXPECT_TRUE(JsonReader::ParseUntrusted("{\"a\":", &problem).is_discarded());
    EXPECT_EQ(problem, "not valid JSON");
}

}  // namespace
}  // namespace engine

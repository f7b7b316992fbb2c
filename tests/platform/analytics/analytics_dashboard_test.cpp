/*
 * Feeds a small JSON-lines log to the dashboard and checks the numbers and the page it answers
 * with, calling its request handler directly without a server. Each test starts from the same two
 * sessions on two neighbouring days, which include a repeated event, an unreadable line and a name
 * made of markup. The same dashboard object is asked again while the file grows or shrinks, which
 * shows how it keeps up with its log between requests.
 */
#include "platform/analytics/analytics_dashboard.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr double kDay1 = 1766534400;  // 2025-12-24 00:00 UTC
constexpr double kDay2 = kDay1 + 86400;

// Builds one log line. The three common members are assigned last, so they win over members of the
// same name, and the newline marks the line as complete.
std::string Event(const std::string& id, const std::string& session, double at, nlohmann::json members) {
    members["id"] = id;
    members["session"] = session;
    members["at"] = at;
    return members.dump() + "\n";
}

class AnalyticsDashboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run side by side in separate processes off
        // each other's file.
        file_ = fs::temp_directory_path() / ("dashboard-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl");
        // Append only ever adds, so a file left behind under the same name would distort every
        // count.
        fs::remove(file_);
        Append(Event("a-1", "a", kDay1, {{"kind", "session_start"}, {"played", 0}}) +
               Event("a-2", "a", kDay1 + 10, {{"kind", "progression"}, {"status", "start"}, {"progression", "LevelNo0"}, {"mode", "Mission"}}) +
               Event("a-3", "a", kDay1 + 90, {{"kind", "progression"}, {"status", "complete"}, {"progression", "LevelNo0"}, {"mode", "Mission"}}) +
               Event("a-4", "a", kDay1 + 95, {{"kind", "progression"}, {"status", "start"}, {"progression", "LevelNo1"}, {"mode", "Mission"}}) +
               Event("a-4", "a", kDay1 + 95, {{"kind", "progression"}, {"status", "start"}, {"progression", "LevelNo1"}, {"mode", "Mission"}}) +
               Event("a-5", "a", kDay1 + 99, {{"kind", "design"}, {"event", "ad_impression"},
                                               {"fields", {{"ad_platform", "admob"}, {"ad_format", "unit-1"}, {"value", 2500}}}}) +
               Event("a-6", "a", kDay1 + 120, {{"kind", "session_end"}, {"length", 120}}) +
               "not json\n" +
               Event("b-1", "b", kDay2, {{"kind", "session_start"}}) +
               Event("b-2", "b", kDay2 + 5, {{"kind", "progression"}, {"status", "start"}, {"progression", "LevelNo0"}, {"mode", "Parking"}}) +
               Event("b-3", "b", kDay2 + 50, {{"kind", "progression"}, {"status", "fail"}, {"progression", "LevelNo0"}, {"mode", "Parking"}, {"played", 60}}) +
               Event("b-4", "b", kDay2 + 55, {{"kind", "design"}, {"event", "ad_impression"},
                                               {"fields", {{"ad_platform", "max"}, {"ad_format", "INTER"}, {"value", 0.25}}}}) +
               Event("b-5", "b", kDay2 + 56, {{"kind", "design"}, {"event", "<img src=x onerror=alert(1)>"}}) +
               // Escapes and spacing the quick reader leaves to the full parser.
               "{ \"id\": \"b-6\", \"session\": \"b\", \"at\": 1766620900, \"kind\": \"design\", \"event\": \"say \\\"hi\\\" \\u00e9\", \"tags\": [1] }\n");
    }
    void TearDown() override { fs::remove(file_); }

    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before the dashboard next reads it.
    void Append(const std::string& text) { std::ofstream(file_, std::ios::app | std::ios::binary) << text; }
    nlohmann::json Api(AnalyticsDashboard& dashboard, const std::string& view, std::map<std::string, std::string> query = {}) {
        const HttpAnswer answer = dashboard.Handle({"GET", "/dashboard/api/" + view, std::move(query), ""});
        EXPECT_EQ(answer.status, 200) << answer.body;
        return nlohmann::json::parse(answer.body);
    }

    fs::path file_;
};

TEST_F(AnalyticsDashboardTest, CountsSessionsLevelsAndAdsByDayAndMode) {
    AnalyticsDashboard dashboard(file_);
    const nlohmann::json overview = Api(dashboard, "overview");
    // Six distinct ids in session a and six in session b make 12. The line that is no JSON is
    // counted apart, as unreadable.
    EXPECT_EQ(overview["events"], 12);  // the repeated a-4 counts once
    EXPECT_EQ(overview["unreadableLines"], 1);
    EXPECT_EQ(overview["modes"], nlohmann::json({"Mission", "Parking"}));

    const nlohmann::json sessions = Api(dashboard, "sessions");
    EXPECT_EQ(sessions["sessions"], 2);
    // Session a gives 120 from the length of its session_end. Session b has no end, so the 60 in
    // the played member of b-3 counts, not the 100 seconds between its first and last event.
    EXPECT_DOUBLE_EQ(sessions["playSeconds"].get<double>(), 180);
    EXPECT_EQ(sessions["days"][0], nlohmann::json({{"day", "2025-12-24"}, {"sessions", 1}, {"playSeconds", 120.0}}));

    const nlohmann::json funnel = Api(dashboard, "funnel");
    // Levels are kept apart by mode, so LevelNo0 appears once under Mission and once under
    // Parking, and LevelNo1 of Mission makes three.
    ASSERT_EQ(funnel["levels"].size(), 3u);
    EXPECT_EQ(funnel["levels"][0], nlohmann::json({{"mode", "Mission"}, {"level", "LevelNo0"}, {"started", 1}, {"completed", 1},
                                                   {"failed", 0}, {"stoppedHere", 0}}));
    EXPECT_EQ(funnel["levels"][1]["level"], "LevelNo1");
    EXPECT_EQ(funnel["levels"][1]["stoppedHere"], 1);  // started, never finished
    EXPECT_EQ(funnel["levels"][2]["failed"], 1);

    const nlohmann::json parking = Api(dashboard, "funnel", {{"mode", "Parking"}});
    ASSERT_EQ(parking["levels"].size(), 1u);
    EXPECT_EQ(parking["levels"][0]["mode"], "Parking");

    const nlohmann::json ads = Api(dashboard, "ads");
    EXPECT_EQ(ads["impressions"], 2);
    // The admob value 2500 is 2500 / 1,000,000 = 0.0025, and the max value 0.25 is taken as it
    // stands, which gives 0.2525.
    EXPECT_NEAR(ads["revenue"].get<double>(), 0.2525, 1e-9);  // admob's millionths and max's amount
    // Both bounds are inclusive: the same day as from and to still covers that whole day, which
    // holds b-4 but not a-5.
    const nlohmann::json secondDay = Api(dashboard, "ads", {{"from", "2025-12-25"}, {"to", "2025-12-25"}});
    EXPECT_EQ(secondDay["impressions"], 1);
    EXPECT_EQ(secondDay["byNetworkAndFormat"][0]["network"], "max");

    const nlohmann::json named = Api(dashboard, "events");
    EXPECT_EQ(named["events"], nlohmann::json::parse(R"([{"name": "<img src=x onerror=alert(1)>", "count": 1},
                                                          {"name": "say \"hi\" \u00e9", "count": 1}])"));

    // A date in another form is refused with 400 instead of being ignored, which would silently
    // answer for all days.
    EXPECT_EQ(dashboard.Handle({"GET", "/dashboard/api/ads", {{"from", "24.12.2025"}}, ""}).status, 400);
    EXPECT_EQ(dashboard.Handle({"GET", "/dashboard/api/nothing", {}, ""}).status, 404);
    EXPECT_EQ(dashboard.Handle({"POST", "/dashboard/", {}, ""}).status, 405);
}

TEST_F(AnalyticsDashboardTest, ReadsOnlyWhatWasAppendedAndStartsAgainOnAShorterFile) {
    AnalyticsDashboard dashboard(file_);
    EXPECT_EQ(Api(dashboard, "overview")["events"], 12);
    const std::string more = Event("c-1", "c", kDay2 + 100, {{"kind", "session_start"}});
    // Ten characters without a newline change neither the event count nor, as checked further
    // down, the unreadable lines. Had the half been consumed early, both halves would have been
    // lost as broken text.
    Append(more.substr(0, 10));  // a line still being written is not read yet
    EXPECT_EQ(Api(dashboard, "overview")["events"], 12);
    Append(more.substr(10));
    EXPECT_EQ(Api(dashboard, "sessions")["sessions"], 3);
    EXPECT_EQ(Api(dashboard, "overview")["unreadableLines"], 1);

    // The file now holds one line and is shorter than what was already read, so the old totals
    // must be dropped: 1 event, not 13 or 14.
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << more;
    EXPECT_EQ(Api(dashboard, "overview")["events"], 1);
    EXPECT_EQ(Api(dashboard, "sessions")["sessions"], 1);
}

TEST_F(AnalyticsDashboardTest, ThePageShowsMarkupFromTheAnalyticsAsText) {
    AnalyticsDashboard dashboard(file_);
    // Markup reaches the page by two routes here, the mode in the query and the event name in the
    // log, and neither may come out as a tag.
    const HttpAnswer page = dashboard.Handle({"GET", "/dashboard/", {{"mode", "<b>"}}, ""});
    ASSERT_EQ(page.status, 200);
    EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
    EXPECT_EQ(page.body.find("<img"), std::string::npos);
    EXPECT_EQ(page.body.find("<b>"), std::string::npos);
    // The escaped name must be present, or the missing tag above could just mean that the event
    // was not listed.
    EXPECT_NE(page.body.find("&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
    EXPECT_EQ(page.body.find("<script"), std::string::npos);
    // The ampersand must not be escaped a second time: < becomes &lt; and not &amp;lt;.
    EXPECT_EQ(AnalyticsDashboard::Escape("a&<>\"'"), "a&amp;&lt;&gt;&quot;&#39;");
}

}  // namespace
}  // namespace platform

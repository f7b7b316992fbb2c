/*
 * Follows analytics events from the game's calls through a queue file on disk, over HTTP in
 * batches to a collector, and into a text report. Events are appended to the queue first and leave
 * it only once they are delivered or set aside, so a dead network or a killed process delays them
 * without losing them. Delivery tests step an engine by hand against a loopback collector, and the
 * collector, queue, settings and report are also tested alone. The engine must exist before the
 * current service is used, and sending starts only after Initialize.
 */
#include "core/storage/durable_file.h"
#include "core/scene/engine.h"
#include "core/system/logger.h"
#include "core/system/reachability.h"
#include "platform/analytics/analytics_collector.h"
#include "platform/analytics/analytics_queue.h"
#include "platform/analytics/analytics_report.h"
#include "platform/analytics/analytics_service.h"
#include "platform/server/content_address.h"
#include "platform/analytics/game_analytics.h"
#include "tests/platform/route_server.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {

// A missing file reads as empty, so "nothing written yet" and "no events" look alike to callers. A
// line that is no JSON makes parse throw, which fails the test.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> events;
    for (const std::string& line : AnalyticsQueue::CompleteLines(engine::DurableFile::Read(file).value_or("")))
        events.push_back(nlohmann::json::parse(line));
    return events;
}

// Builds an engine whose analytics use the given data folder and collector. The send interval of
// 0.5 seconds equals 30 frames of RunUntil, which keeps the waits short.
std::unique_ptr<engine::Engine> MakeEngine(const std::filesystem::path& dataDir, const std::string& collectorUrl,
                                           int batchSize = 50) {
    engine::EngineOptions options = engine::EngineOptions::WithDataDir(dataDir);
    options.settings = engine::Settings(nlohmann::json{
        {"analytics", {{"collectorUrl", collectorUrl}, {"batchSize", batchSize}, {"sendIntervalSeconds", 0.5}}}});
    return std::make_unique<engine::Engine>(std::move(options));
}

// Frames until `done` holds, with a little real time for the server between them.
bool RunUntil(engine::Engine& engine, const std::function<bool()>& done, int frames = 2000) {
    for (int i = 0; i < frames && !done(); ++i) {
        engine.Frame(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Also reports whether the condition holds after the last frame. Callers that only want time
    // to pass give a condition that is always false and ignore the result.
    return done();
}

// Pins what the device says about its network for one test, whatever this machine has.
struct PinnedReachability {
    // The override is global to the process, so the destructor has to lift it or the pinned value
    // would reach later tests.
    explicit PinnedReachability(engine::NetworkReachability value) { engine::Reachability::Override(value); }
    ~PinnedReachability() { engine::Reachability::Override(std::nullopt); }
    void Set(engine::NetworkReachability value) { engine::Reachability::Override(value); }
};
constexpr auto kOnline = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
constexpr auto kOffline = engine::NetworkReachability::NotReachable;

// A collector in the data folder that also counts the batches it was sent.
struct CountingCollector {
    // The handler captures this, so the object has to stay where it was built.
    explicit CountingCollector(const std::filesystem::path& dataDir)
        : collector(dataDir / AnalyticsCollector::kFileName),
          server(AnalyticsCollector::kPath, [this](const HttpExchange& exchange) {
              // Counted before the collector judges the batch, so refused batches count as well.
              ++batches;
              return collector.Handle(exchange);
          }) {}
    std::string Url() const { return server.Url(AnalyticsCollector::kPath); }

    AnalyticsCollector collector;
    // Atomic because the server's handler increments it while the test thread reads it.
    std::atomic<int> batches{0};
    // Declared last so that it is built last and destroyed first: its handler uses the collector
    // and the counter, which must outlive it.
    test::RouteServer server;
};

TEST(AnalyticsCollectorTest, KeepsWholeBatchesAndRefusesTheRestUntouched) {
    engine::test::TemporaryFolder dir;
    AnalyticsCollector collector(dir.path() / AnalyticsCollector::kFileName);
    struct Case {
        const char* what;
        HttpExchange exchange;
        int status;
    };
    // In the third and fourth cases the first line is good, yet the whole batch is refused. The
    // last case is one byte over the limit and answers 413, not 400, although its spaces hold no
    // event either.
    const Case refused[] = {
        {"a GET", {"GET", "/collect", {}, "{\"id\":\"a\"}\n"}, 405},
        {"an empty batch", {"POST", "/collect", {}, ""}, 400},
        {"a batch with one line that is no object", {"POST", "/collect", {}, "{\"id\":\"a\"}\n[1,2]\n"}, 400},
        {"a batch with a line cut short", {"POST", "/collect", {}, "{\"id\":\"a\"}\n{\"id\":"}, 400},
        {"a batch over the size limit", {"POST", "/collect", {}, std::string(AnalyticsCollector::kMaxBatchBytes + 1, ' ')}, 413},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(collector.Handle(c.exchange).status, c.status) << c.what;
        // The file stays empty after each refusal, which shows that the good line in a mixed batch
        // was not written before the bad one was found.
        EXPECT_TRUE(ReadLines(collector.file()).empty()) << c.what;
    }
    // The second line has no newline at its end but is a whole object, so it is accepted, unlike
    // the cut line above. Both are stored compactly, each with its own newline.
    const HttpAnswer accepted = collector.Handle({"POST", "/collect", {}, "{\"id\":\"a\"}\n{ \"id\" : \"b\" }"});
    EXPECT_EQ(accepted.status, 200);
    EXPECT_EQ(nlohmann::json::parse(accepted.body)["accepted"], 2);
    EXPECT_EQ(engine::DurableFile::Read(collector.file()), "{\"id\":\"a\"}\n{\"id\":\"b\"}\n");
}

TEST(AnalyticsQueueTest, ALineCutShortByAKillStaysApartFromTheNextOne) {
    engine::test::TemporaryFolder dir;
    AnalyticsQueue queue(dir.path() / "queue.jsonl");
    // Leaves the second line without its end, as a process killed in the middle of a write would.
    ASSERT_TRUE(engine::DurableFile::Append(queue.file(), "{\"id\":\"1\"}\n{\"id\":\"2"));
    // Only the line that has its newline counts.
    EXPECT_EQ(queue.size(), 1u);
    ASSERT_TRUE(queue.Add("{\"id\":\"3\"}"));
    // Add has to end the broken line before it writes its own. Otherwise the two would join as
    // {"id":"2{"id":"3"} and the good event would be lost with the bad one.
    EXPECT_EQ(queue.Front(10), (std::vector<std::string>{"{\"id\":\"1\"}", "{\"id\":\"2", "{\"id\":\"3\"}"}));
    ASSERT_TRUE(queue.RemoveFront(2));
    EXPECT_EQ(queue.Front(10), std::vector<std::string>{"{\"id\":\"3\"}"});
}

TEST(AnalyticsDeliveryThreads, QueuedEventsGoOutInBatchesAndLeaveTheQueue) {
    PinnedReachability online(kOnline);
    engine::test::TemporaryFolder dir;
    CountingCollector collector(dir.path());
    auto engine = MakeEngine(dir.path(), collector.Url(), 3);
    AnalyticsService& service = AnalyticsService::Current();
    GameAnalytics::NewDesignEvent("before_start");
    // 60 frames are one second, two send intervals, so a service that sent before Initialize would
    // be caught.
    RunUntil(*engine, [] { return false; }, 60);
    EXPECT_EQ(collector.batches, 0) << "nothing goes out before the SDK is started";

    GameAnalytics::Initialize();
    GameAnalytics::NewProgressionEvent(GAProgressionStatus::Start, "LevelNo0");
    GameAnalytics::NewDesignEvent("score", 2.5f);
    GameAnalytics::NewDesignEvent("ad_impression", nlohmann::ordered_json{{"ad_platform", "max"}, {"value", 0.01}});
    // The event from before the start, the session_start that Initialize adds, and the three that
    // follow make five.
    EXPECT_EQ(service.pending(), 5u);
    // Waits for sending to end as well as for the queue to empty, so no request is still under way
    // when the files are read.
    ASSERT_TRUE(RunUntil(*engine, [&] { return service.pending() == 0 && !service.sending(); }));

    const auto events = ReadLines(collector.collector.file());
    ASSERT_EQ(events.size(), 5u);
    // Five events in batches of three go out as 3 and 2.
    EXPECT_EQ(collector.batches, 2);
    EXPECT_EQ(events[0]["event"], "before_start");
    EXPECT_EQ(events[1]["kind"], "session_start");
    EXPECT_EQ(events[2]["status"], "start");
    EXPECT_EQ(events[2]["progression"], "LevelNo0");
    EXPECT_EQ(events[3]["value"], 2.5);
    EXPECT_EQ(events[4]["fields"].dump(), "{\"ad_platform\":\"max\",\"value\":0.01}");
    std::set<std::string> ids;
    for (const auto& event : events) ids.insert(event["id"].get<std::string>());
    // Ids must be unique, because the report drops an event whose id it has already counted.
    EXPECT_EQ(ids.size(), events.size());
    EXPECT_TRUE(ReadLines(dir.path() / AnalyticsService::kQueueFile).empty());
}

TEST(AnalyticsDeliveryThreads, AnUnreachableCollectorIsTriedAgainLaterAndLater) {
    PinnedReachability online(kOnline);
    engine::test::TemporaryFolder dir;
    engine::test::RefusingPort refusing;
    auto engine = MakeEngine(dir.path(), "http://127.0.0.1:" + std::to_string(refusing.port()) + "/collect");
    AnalyticsService& service = AnalyticsService::Current();
    service.Initialize();
    // The wait doubles after each failure. The first two add up to 6 seconds, or 360 frames, well
    // within the 2000 frames that RunUntil allows for each step.
    for (double delay : {2.0, 4.0, 8.0})
        EXPECT_TRUE(RunUntil(*engine, [&] { return service.retryDelay() == delay; })) << delay;
    // The session_start is still pending after several failed sends, and it is still in the file
    // as well as in the count.
    EXPECT_EQ(service.pending(), 1u);
    EXPECT_EQ(ReadLines(dir.path() / AnalyticsService::kQueueFile).size(), 1u);
}

TEST(AnalyticsDeliveryThreads, NothingGoesOutWithoutANetworkAndTheEventsWait) {
    engine::test::TemporaryFolder dir;
    CountingCollector collector(dir.path());
    auto engine = MakeEngine(dir.path(), collector.Url());
    PinnedReachability network(kOffline);
    GameAnalytics::Initialize();
    GameAnalytics::NewDesignEvent("offline");
    // 300 frames are five seconds, ten send intervals, so a send that ignored the missing network
    // would have happened by now.
    RunUntil(*engine, [] { return false; }, 300);
    EXPECT_EQ(collector.batches, 0);
    // The session_start and the design event.
    EXPECT_EQ(AnalyticsService::Current().pending(), 2u);

    network.Set(kOnline);
    EXPECT_TRUE(RunUntil(*engine, [] { return AnalyticsService::Current().pending() == 0; }));
    EXPECT_EQ(ReadLines(collector.collector.file()).size(), 2u);
}

TEST(AnalyticsDeliveryThreads, TheAddressWaitsForTheContentServer) {
    PinnedReachability online(kOnline);
    engine::test::TemporaryFolder dir;
    CountingCollector collector(dir.path());
    // The base address is shared by the whole process, so it is cleared first in case an earlier
    // test set it, and cleared again at the end.
    ContentAddress::SetBaseUrl("");
    auto engine = MakeEngine(dir.path(), "{content}/collect");
    AnalyticsService& service = AnalyticsService::Current();
    service.Initialize();
    // While the content server is unknown, the placeholder gives an empty address rather than a
    // broken one, and the event stays queued.
    EXPECT_EQ(service.CollectorUrl(), "");
    RunUntil(*engine, [] { return false; }, 120);
    EXPECT_EQ(service.pending(), 1u);
    ContentAddress::SetBaseUrl(collector.server.base());
    // The address is worked out anew on each call, so a base that is set after Initialize still
    // takes effect.
    EXPECT_EQ(service.CollectorUrl(), collector.Url());
    EXPECT_TRUE(RunUntil(*engine, [&] { return service.pending() == 0; }));
    ContentAddress::SetBaseUrl("");
}

TEST(AnalyticsDeliveryThreads, QueuedEventsSurviveAKillAndGoOutOnTheNextRun) {
    engine::test::TemporaryFolder dir;
    // The pipe lets the child say when its events are queued, so the parent need not guess how
    // long to wait before killing it.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // fork copies only the calling thread, so a lock held by another thread would stay locked in
    // the child for good. The collector, which runs a server, is therefore created after the child
    // is gone.
    const pid_t child = ::fork();  // before any thread of this test starts
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        {
            auto engine = MakeEngine(dir.path(), "http://127.0.0.1:9/collect");
            // Offline is pinned before Initialize, so the child sends nothing and the port in its
            // address is never contacted.
            engine::Reachability::Override(kOffline);
            GameAnalytics::Initialize();
            for (int level : {0, 1, 2}) GameAnalytics::NewProgressionEvent(GAProgressionStatus::Complete, "LevelNo" + std::to_string(level));
            const char queued = 'q';
            // Written only after all events are queued. _exit leaves the child without running the
            // parent's exit handlers or the rest of the test program.
            if (::write(ready[1], &queued, 1) != 1) ::_exit(3);
            for (;;) ::pause();  // killed here, with nothing flushed or closed
        }
    }
    ::close(ready[1]);
    char signal = 0;
    // The parent has closed its own write end, so a child that dies early gives end of file, a
    // result of 0, instead of blocking here for good.
    ASSERT_EQ(::read(ready[0], &signal, 1), 1);
    ::close(ready[0]);
    // SIGKILL cannot be caught, so no destructor or exit handler gets to write the queue. Whatever
    // is found afterwards was already in the file.
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    PinnedReachability online(kOnline);
    CountingCollector collector(dir.path());
    auto engine = MakeEngine(dir.path(), collector.Url());
    // The killed run's session_start and its three level events are read back from the file,
    // before Initialize adds a new one.
    EXPECT_EQ(AnalyticsService::Current().pending(), 4u);
    GameAnalytics::Initialize();
    ASSERT_TRUE(RunUntil(*engine, [] { return AnalyticsService::Current().pending() == 0; }));
    const auto events = ReadLines(collector.collector.file());
    // Four events from the killed run come first, then the session_start of this one at index 4.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0]["kind"], "session_start");
    for (int level : {0, 1, 2}) EXPECT_EQ(events[1 + level]["progression"], "LevelNo" + std::to_string(level));
    EXPECT_NE(events[4]["session"], events[0]["session"]) << "the next run's own session";
}

// Lines no collector takes (hand-edited, or grown too large) go aside, never resent, and the
// events around them are delivered.
TEST(AnalyticsDeliveryThreads, LinesNoCollectorTakesGoAsideAndTheRestIsDelivered) {
    PinnedReachability online(kOnline);
    engine::test::TemporaryFolder dir;
    // Five lines are valid JSON but no objects, one is cut off, and the last is an object padded
    // with 3 MiB, so both content and size can make a line undeliverable.
    const std::vector<std::string> poison = {"1", "null", "\"a\"", "[]", "9", "{\"id\":\"cut",
                                             "{\"id\":\"huge\",\"pad\":\"" + std::string(3 << 20, 'x') + "\"}"};
    std::string queued;
    // Good and bad lines alternate, so with batches of three no batch cut straight from the queue
    // is free of bad lines.
    for (size_t i = 0; i < poison.size(); ++i)
        queued += "{\"id\":\"good-" + std::to_string(i) + "\"}\n" + poison[i] + "\n";
    ASSERT_TRUE(engine::DurableFile::Append(dir.path() / AnalyticsService::kQueueFile, queued));
    CountingCollector collector(dir.path());
    auto engine = MakeEngine(dir.path(), collector.Url(), 3);
    AnalyticsService& service = AnalyticsService::Current();
    service.Initialize();
    ASSERT_TRUE(RunUntil(*engine, [&] { return service.pending() == 0 && !service.sending(); }));

    std::set<std::string> delivered;
    for (const auto& event : ReadLines(collector.collector.file())) delivered.insert(event["id"].get<std::string>());
    // Seven good events and the session_start make eight. As this is a set of ids it shows that
    // none is missing, not that none came twice.
    EXPECT_EQ(delivered.size(), poison.size() + 1) << "every good event and the session's start";
    for (size_t i = 0; i < poison.size(); ++i) EXPECT_TRUE(delivered.count("good-" + std::to_string(i))) << i;
    const auto aside = engine::DurableFile::Read(service.queue().rejectedFile());
    ASSERT_TRUE(aside.has_value());
    // The rejected lines are kept word for word and in their queue order, the large one included.
    EXPECT_EQ(AnalyticsQueue::CompleteLines(*aside), poison);
    EXPECT_EQ(service.rejected(), poison.size());
    const AnalyticsReport report = AnalyticsReport::FromDataDir(dir.path());
    // The report is built from the data folder alone, so the rejected lines are counted from disk
    // and not from the running service.
    EXPECT_EQ(report.rejected, static_cast<int>(poison.size()));
    EXPECT_NE(report.Text().find("Rejected: 7 queued lines"), std::string::npos) << report.Text();
}

// Delivery settings outside their ranges are refused, each with one error, and the defaults
// kept: no retry storm from a zero or negative delay, no batch quietly made 1.
TEST(AnalyticsServiceTest, DeliverySettingsOutsideTheirRangesKeepTheDefaults) {
    // Compared with a default-built Options instead of fixed numbers, so changing a default does
    // not break this test.
    const AnalyticsService::Options defaults;
    const struct {
        const char* member;
        double value;
    } cases[] = {
        {"firstRetrySeconds", 0}, {"firstRetrySeconds", -2}, {"longestRetrySeconds", -1}, {"longestRetrySeconds", 0},
        {"batchSize", 0},         {"batchSize", -1},         {"batchSize", 1e30},         {"sendIntervalSeconds", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + std::to_string(c.value));
        const engine::Settings settings(nlohmann::json{{"analytics", {{c.member, c.value}}}});
        // A new capture for each case, so the count of one error belongs to this setting alone.
        engine::LogCapture log;
        const AnalyticsService::Options options = AnalyticsService::FromSettings(settings, "data");
        // Each case sets one member but all four are compared, so a bad value may not disturb its
        // neighbours. The 1e30 batch size stands for a number no int can hold.
        EXPECT_EQ(options.batchSize, defaults.batchSize);
        EXPECT_EQ(options.firstRetrySeconds, defaults.firstRetrySeconds);
        EXPECT_EQ(options.longestRetrySeconds, defaults.longestRetrySeconds);
        EXPECT_EQ(options.sendIntervalSeconds, defaults.sendIntervalSeconds);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("analytics.") + c.member));
    }
}

TEST(AnalyticsReportTest, CountsSessionsPlayTimeLevelsAndAdsOnceEach) {
    engine::test::TemporaryFolder dir;
    const std::string collected =
        R"({"id":"a-1","session":"a","played":0,"kind":"session_start"})"
        "\n"
        R"({"id":"a-2","session":"a","played":10,"kind":"progression","status":"start","progression":"LevelNo0"})"
        "\n"
        R"({"id":"a-3","session":"a","played":70,"kind":"progression","status":"complete","progression":"LevelNo0"})"
        "\n"
        R"({"id":"a-4","session":"a","played":80,"kind":"progression","status":"start","progression":"LevelNo1"})"
        "\n"
        R"({"id":"a-5","session":"a","played":90,"kind":"design","event":"ad_impression","fields":{"ad_platform":"max","ad_source":"n","ad_unit_name":"u","ad_format":"INTER","currency":"USD","value":0.25}})"
        "\n"
        R"({"id":"a-6","session":"a","played":100,"kind":"progression","status":"fail","progression":"LevelNo1"})"
        "\n"
        R"({"id":"a-7","session":"a","played":0,"kind":"session_end","length":120})"
        "\n";
    // A batch delivered twice (its removal from the queue was lost), a line cut short, and
    // a second session still waiting.
    const std::string queued =
        R"({"id":"a-6","session":"a","played":100,"kind":"progression","status":"fail","progression":"LevelNo1"})"
        "\n"
        R"({"id":"b-1","session":"b","played":0,"kind":"session_start"})"
        "\n"
        R"({"id":"b-2","session":"b","played":30,"kind":"progression","status":"start","progression":"LevelNo1"})"
        "\n"
        R"({"id":"b-3","session":"b","played":40,"kind":"design","event":"ad_impression","fields":{"ad_platform":"max","ad_format":"INTER","value":0.5}})"
        "\n"
        R"({"id":"b-4","sess)";
    ASSERT_TRUE(engine::DurableFile::Append(dir.path() / AnalyticsCollector::kFileName, collected));
    // The report reads the collector's file and the queue from the same folder, so both delivered
    // and waiting events reach it.
    ASSERT_TRUE(engine::DurableFile::Append(dir.path() / AnalyticsService::kQueueFile, queued));

    const AnalyticsReport report = AnalyticsReport::FromDataDir(dir.path());
    // Seven collected events plus b-1, b-2 and b-3. The second a-6 is dropped by its id, and the
    // cut b-4 is not counted.
    EXPECT_EQ(report.events, 10);
    // Only events that are not collected yet count as queued, so the repeated a-6 is left out: 3,
    // not 4.
    EXPECT_EQ(report.stillQueued, 3);
    EXPECT_EQ(report.sessions, 2);
    // Session a gives 120, the length in its session_end, and session b, which has no end, gives
    // its highest played value, 40. Together they make the 2 min 40 s in the text below.
    EXPECT_DOUBLE_EQ(report.playSeconds, 160);
    EXPECT_EQ(report.levels.at("LevelNo0").started, 1);
    EXPECT_EQ(report.levels.at("LevelNo0").completed, 1);
    EXPECT_EQ(report.levels.at("LevelNo1").started, 2);
    // The fail event a-6 is in both files, and would give 2 here if repeats were not dropped.
    EXPECT_EQ(report.levels.at("LevelNo1").failed, 1);
    const auto& ads = report.ads.at({"max", "INTER"});
    EXPECT_EQ(ads.impressions, 2);
    // 0.25 was collected and 0.5 is still queued, so revenue does not wait for delivery.
    EXPECT_DOUBLE_EQ(ads.revenue, 0.75);
    const std::string text = report.Text();
    EXPECT_NE(text.find("Sessions: 2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Play time: 0 h 2 min 40 s\n"), std::string::npos) << text;
    EXPECT_NE(text.find("LevelNo0: started 1, completed 1, failed 0, completion rate 100.0 %"), std::string::npos) << text;
    // The rate is completed divided by started: 0 of 2 here, and 1 of 1 for LevelNo0 above.
    EXPECT_NE(text.find("LevelNo1: started 2, completed 0, failed 1, completion rate 0.0 %"), std::string::npos) << text;
    EXPECT_NE(text.find("max INTER: 2 impressions, revenue 0.750000"), std::string::npos) << text;
}

// The same level number in both modes: one line each, the event name unchanged; a record
// from before the mode was kept counts under its name alone.
TEST(AnalyticsReportTest, TheLevelLinesAreSplitByMode) {
    engine::test::TemporaryFolder dir;
    const std::string collected =
        R"({"id":"1","session":"a","kind":"progression","status":"start","progression":"LevelNo0","mode":"mission"})"
        "\n"
        R"({"id":"2","session":"a","kind":"progression","status":"complete","progression":"LevelNo0","mode":"mission"})"
        "\n"
        R"({"id":"3","session":"a","kind":"progression","status":"start","progression":"LevelNo0","mode":"parking"})"
        "\n"
        R"({"id":"4","session":"a","kind":"progression","status":"fail","progression":"LevelNo0","mode":"parking"})"
        "\n"
        R"({"id":"5","session":"a","kind":"progression","status":"start","progression":"LevelNo0"})"
        "\n";
    ASSERT_TRUE(engine::DurableFile::Append(dir.path() / AnalyticsCollector::kFileName, collected));
    const std::string text = AnalyticsReport::FromDataDir(dir.path()).Text();
    // The totals run over all modes: one start each for mission, parking and the record without a
    // mode.
    EXPECT_NE(text.find("Levels: started 3, completed 1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  mission LevelNo0: started 1, completed 1, failed 0"), std::string::npos) << text;
    EXPECT_NE(text.find("  parking LevelNo0: started 1, completed 0, failed 1"), std::string::npos) << text;
    // The two leading spaces matter: in the lines with a mode only one space stands before
    // LevelNo0, so this text can match only the line without a mode.
    EXPECT_NE(text.find("  LevelNo0: started 1, completed 0, failed 0"), std::string::npos) << text;
}

}  // namespace
}  // namespace platform

/*
 * Checks how the application hands links to the system, quits and switches quality levels, using
 * the engine fixture. A link is first checked, then recorded, then passed to an opener, which is a
 * test function, the headless default or a child process. A child is started without waiting, so
 * its failure surfaces only while later frames run. Link record, opener, toast and quality level
 * sit behind static functions, so the tests set or clear what they depend on.
 */
#include "core/system/application.h"
#include "core/system/logger.h"
#include "core/system/quality_settings.h"
#include "core/system/shown_toast.h"
#include "tests/support/engine_fixture.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

using testing::EngineTest;

class ApplicationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Set after the base SetUp. Accepted links land in launched instead of reaching a browser,
        // and true reports them as opened.
        Application::SetLinkOpener([this](std::string url) {
            launched.push_back(std::move(url));
            return true;
        });
    }
    std::vector<std::string> launched;
};

TEST_F(ApplicationTest, OpenUrlHandsOnAllowedLinksOnly) {
    const std::vector<std::string> allowed = {
        "https://shuttletrails.example/privacy",
        "http://example.com",
        "HTTPS://example.com/upper",
        "market://details?id=com.shuttletrails.game",
        "mailto:support@example.com",
    };
    for (const std::string& url : allowed) EXPECT_TRUE(Application::OpenURL(url)) << url;
    // The whole list is compared, so order and spelling count: "HTTPS" is accepted and passed on
    // without being lowercased.
    EXPECT_EQ(launched, allowed);

    LogCapture capture;
    const struct {
        // A std::string with an explicit length, because one case contains a NUL: 20 characters of
        // address, the NUL and an x make 22. A plain literal would end at the NUL and look like a
        // good link.
        std::string url;
        const char* reason;
    } refused[] = {
        {"file:///etc/passwd", "scheme 'file' is not allowed"},
        {"javascript:alert(1)", "scheme 'javascript' is not allowed"},
        {"; rm -rf /", "no scheme"},
        {"-https://example.com", "no scheme"},
        {"https://example.com/\nInjected: yes", "control characters"},
        {std::string("https://example.com/\0x", 22), "control characters"},
        {"https:///no-host", "no host"},
        {"mailto:", "no address"},
        {"", "empty"},
        {"https://" + std::string(5000, 'a'), "longer than"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.url.substr(0, 40));
        EXPECT_FALSE(Application::OpenURL(r.url));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, r.reason));
    }
    EXPECT_FALSE(capture.Contains("\nInjected"));  // refused links are logged with control characters masked
    // Still the five allowed links: a refused one reaches neither the opener nor the record.
    EXPECT_EQ(launched, allowed);
    EXPECT_EQ(Application::openedUrls(), allowed);
}

TEST_F(ApplicationTest, HeadlessRunsOnlyRecordLinksWithTheDefaultOpener) {
    // A null opener brings back the default one, so the fixture's function must not be called.
    Application::SetLinkOpener(nullptr);
    LogCapture capture;
    EXPECT_TRUE(Application::OpenURL("https://example.com/rate"));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "not launched"));
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(Application::openedUrls(), (std::vector<std::string>{"https://example.com/rate"}));
}

// The opener is started without waiting; its exit status is read on a later frame.
TEST_F(ApplicationTest, AnOpenerThatFailsIsReportedOnceItEndsAndOneThatWorksIsNot) {
    Application::SetLinkOpener(nullptr);
    const struct {
        // The standard commands false and true, which do nothing but exit with a failing or a
        // successful status.
        const char* program;
        bool reported;
    } cases[] = {{"false", true}, {"true", false}};
    for (const auto& c : cases) {
        // The toast outlives a case, so one left by the failing opener would be taken for the next
        // case's.
        ShownToast::Clear();
        Application::SetOpenerProgram(c.program);
        LogCapture capture;
        EXPECT_TRUE(Application::OpenURL("https://example.com/policy")) << c.program;
        EXPECT_TRUE(ShownToast::Current().empty()) << "nothing is known before the opener ends";
        // Frames until the child has surely ended; each checks it without blocking.
        for (int i = 0; i < 500 && Application::runningOpeners() > 0; ++i) {
            // Waits at most 500 times 10 ms, about five seconds, and stops as soon as no opener is
            // running.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Frames(1);
        }
        EXPECT_EQ(Application::runningOpeners(), 0u);
        EXPECT_EQ(capture.Contains(LogLevel::Error, "did not open https://example.com/policy"), c.reported) << c.program;
        EXPECT_EQ(ShownToast::Current().find("https://example.com/policy") != std::string::npos, c.reported)
            << c.program;
    }
    ShownToast::Clear();
}

TEST_F(ApplicationTest, QuitGoesThroughTheEngine) {
    EXPECT_FALSE(engine().quitRequested());
    Application::Quit();
    EXPECT_TRUE(engine().quitRequested());
}

class QualitySettingsTest : public EngineTest {};

TEST_F(QualitySettingsTest, LevelsChangeOnlyWithinRangeAndCountApplications) {
    int count = static_cast<int>(QualitySettings::names().size());
    ASSERT_GT(count, 1);
    // With false the change counts as an application but not as an expensive one; the next call
    // leaves the argument out and counts as both. That gives the 2 and 1 expected below, as
    // refused levels count as neither.
    EXPECT_TRUE(QualitySettings::SetQualityLevel(0, false));
    EXPECT_TRUE(QualitySettings::SetQualityLevel(count - 1));
    LogCapture capture;
    EXPECT_FALSE(QualitySettings::SetQualityLevel(count));
    EXPECT_FALSE(QualitySettings::SetQualityLevel(-1));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "does not exist"));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), count - 1);
    EXPECT_EQ(QualitySettings::applicationCount(), 2);
    EXPECT_EQ(QualitySettings::expensiveApplicationCount(), 1);

    EXPECT_TRUE(QualitySettings::SetNames({"Low", "High"}));
    // The level was the last of the old list, count - 1, and must fit the shorter one, whose last
    // index is 1.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    // An empty list would leave no valid level, so it is refused and the two names stay.
    EXPECT_FALSE(QualitySettings::SetNames({}));
    EXPECT_EQ(QualitySettings::names().size(), 2u);
}

}  // namespace
}  // namespace engine

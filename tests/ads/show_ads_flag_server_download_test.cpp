/*
 * Runs the configuration download against a loopback server and checks what reaches the facade.
 * The component asks at start, reads the records six a frame, copies those carrying this
 * application's id into the facade, and repeats on a game-time countdown until one has been
 * applied. A test therefore scripts the answer first, then starts the download, then runs frames.
 * The last tests call the parser directly, without an engine.
 */
#include "ads/show_ads_flag_server_download.h"

#include "ads/show_ads_controller.h"
#include "core/system/application.h"
#include "core/system/reachability.h"
#include "core/storage/settings.h"
#include "core/flow/time.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/loopback_http_server.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <mutex>
#include <thread>

namespace game {
namespace {

using nlohmann::json;
constexpr const char* kOurs = "com.shuttletrails.game";
constexpr const char* kOurVersion = "0.1.0";

// Takes the members by value and adds the id, so a test spells out just the fields it cares about
// and the rest are truly absent from the JSON.
json Record(const char* bundleId, json members = json::object()) {
    members["BundleId"] = bundleId;
    return members;
}
std::string Document(const std::vector<json>& records) { return json{{"AdIds", records}}.dump(); }

// A scripted configuration server on loopback; it answers every request with the current
// script and keeps the request targets.
class ScriptedConfigurationServer {
public:
    ScriptedConfigurationServer()
        : server_([this](httplib::Server& s) {
              s.Get("/ads_config.json", [this](const httplib::Request& request, httplib::Response& response) {
                  // Handlers run on the server's threads while the test changes the script and
                  // reads the targets, so all three share this lock.
                  std::lock_guard lock(mutex_);
                  // The target keeps the query string, from which a test reads the time stamp.
                  targets_.push_back(request.target);
                  response.status = status_;
                  response.set_content(body_, "application/json");
              });
          }) {}

    void Answer(std::string body, int status = 200) {
        std::lock_guard lock(mutex_);
        body_ = std::move(body);
        status_ = status;
    }
    // Returns a copy, so the caller can go through it while further requests come in.
    std::vector<std::string> targets() const {
        std::lock_guard lock(mutex_);
        return targets_;
    }
    std::string Address() const { return server_.Url("/ads_config.json?t="); }

private:
    mutable std::mutex mutex_;
    std::string body_ = "{}";
    int status_ = 200;
    std::vector<std::string> targets_;
    // Declared last: it starts after the mutex and script that its handler uses exist, and stops
    // before they are destroyed.
    engine::test::LoopbackHttpServer server_;
};

class ShowAdsFlagServerDownloadThreads : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        // The base SetUp starts the engine with these options, so they must be filled in first.
        // The half-second timeout keeps the slow-server case short.
        engineOptions.settings =
            engine::Settings(json{{"web", {{"timeoutSeconds", 0.5}}}, {"ads", {{"inGameAds", operatorAllowsInGameAds}}}});
        EngineTest::SetUp();
        // The application's identity belongs to the engine, so it goes with it.
        engine::Application::SetIdentifier(kOurs);
        engine::Application::SetVersion(kOurVersion);
        engine::Reachability::Override(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        facade = Make("Ads")->AddComponent<ShowAdsController>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Reachability::Override(std::nullopt);
    }

    // The holder stays inactive until the address is set, because activation starts the component.
    // A second call points `download` at the new component, and the checks follow that one.
    ShowAdsFlag_ServerDownload* StartDownload(std::string address) {
        auto* holder = Make("AdConfiguration");
        holder->SetActive(false);
        download = holder->AddComponent<ShowAdsFlag_ServerDownload>();
        download->serverUrlForLinks = std::move(address);
        holder->SetActive(true);
        return download;
    }
    // Frames, with a moment for the loopback server between them, until `done` (or a bound).
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frames(1);
            // Frames cost almost no real time, while the server needs some to answer. The default
            // 600 frames are also ten game seconds, enough for the first retry at five seconds to
            // fall within the wait.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }
    bool Applied() { return FramesUntil([this] { return download->dataDownloadedFromServerFlag; }); }

    bool operatorAllowsInGameAds = true;  // the settings' ads.inGameAds
    ScriptedConfigurationServer server;
    ShowAdsController* facade = nullptr;
    ShowAdsFlag_ServerDownload* download = nullptr;
};

TEST_F(ShowAdsFlagServerDownloadThreads, TheRecordForThisApplicationIsAppliedWithTheDefaultsForWhatItLeavesOut) {
    // The third record is the one that matches. The others differ by a suffix, by case or
    // altogether; applying one would show up as interstitials switched on or as a delay of 5 or
    // 99.
    server.Answer(Document({
        Record("com.shuttletrails.game.beta", {{"ShowAdsFlag", true}, {"InGameAdsDelayTime", "5"}}),
        Record("COM.SHUTTLETRAILS.GAME", {{"ShowAdsFlag", true}}),
        Record(kOurs, {{"DoShowMediatedBanner", true}, {"IsAdmobLimited", true}, {"InGameAdsDelayTime", "45"},
                       {"RewardedAdDelayTime", " 25 "}, {"BundleVersionCode", "0.0.9"}}),
        Record("com.example.other", {{"InterstitialAdDelayTime", "99"}}),
    }));
    // Taken on both sides of the request, so the stamp in its address must lie between the two.
    const auto before = std::chrono::system_clock::now();
    StartDownload(server.Address());
    ASSERT_TRUE(Applied());
    const auto after = std::chrono::system_clock::now();
    EXPECT_FALSE(facade->showInterstitialAdsFlag) << "ShowAdsFlag left out: off";
    EXPECT_TRUE(facade->showBannerAdsFlag) << "ShowBannerAdsFlag left out: on";
    EXPECT_TRUE(facade->showAppOpenAdsFlag);
    EXPECT_TRUE(facade->showRewardedAdsFlag);
    EXPECT_TRUE(facade->doShowInGameAds);
    EXPECT_TRUE(facade->doShowAdsOnVehiclePickup);
    EXPECT_FALSE(facade->showCustomNativeAdsFlag);
    EXPECT_TRUE(facade->doShowMediatedBanner);
    EXPECT_FALSE(facade->doShowMediatedAppOpen);
    EXPECT_TRUE(facade->isAdmobLimited);
    EXPECT_EQ(facade->inGameAdsDelayTime, 45);
    // The record has no interstitial delay, so this is the default. The rewarded delay below comes
    // from " 25 ", with its spaces accepted.
    EXPECT_EQ(facade->interstitialAdDelayTime, 10);
    EXPECT_EQ(facade->rewardedAdDelayTime, 25);
    EXPECT_TRUE(download->adsToShowFlagStructList.AdIds.empty()) << "dropped once applied";

    // The address followed directly by the UTC seconds of the moment it was sent.
    const auto targets = server.targets();
    ASSERT_EQ(targets.size(), 1u);
    const std::string prefix = "/ads_config.json?t=";
    ASSERT_EQ(targets[0].rfind(prefix, 0), 0u) << targets[0];
    const long long seconds = std::stoll(targets[0].substr(prefix.size()));
    // std::stoll stops at the first non-digit and accepts leading zeros, so writing the number out
    // again and comparing is what rules out a fraction, a suffix or padding.
    EXPECT_EQ(targets[0].substr(prefix.size()), std::to_string(seconds)) << "whole seconds, no leading zeros";
    EXPECT_GE(seconds, std::chrono::duration_cast<std::chrono::seconds>(before.time_since_epoch()).count());
    EXPECT_LE(seconds, std::chrono::duration_cast<std::chrono::seconds>(after.time_since_epoch()).count());

    // Twelve seconds would take in the retries due at 5 and 10 seconds, had the schedule gone on.
    Frames(60 * 12);  // no more attempts once applied
    EXPECT_EQ(server.targets().size(), 1u);
}

TEST_F(ShowAdsFlagServerDownloadThreads, ARecordForTheRunningVersionSwitchesEveryAdOffButStillStartsTheNetworks) {
    server.Answer(Document({Record(kOurs, {{"ShowAdsFlag", true}, {"ShowCustomNativeAdsFlag", true},
                                           {"DoShowMediatedBanner", true}, {"DoShowMediatedAppOpen", true},
                                           {"InterstitialAdDelayTime", "20"}, {"BundleVersionCode", kOurVersion}})}));
    StartDownload(server.Address());
    ASSERT_TRUE(Applied());
    // The record asks for ads, but its BundleVersionCode equals the running version, and that
    // overrides every one of these switches. The first test's "0.0.9" differs from the running
    // version and has no such effect.
    for (bool on : {facade->showInterstitialAdsFlag, facade->showAppOpenAdsFlag, facade->showCustomNativeAdsFlag,
                    facade->showRewardedAdsFlag, facade->showBannerAdsFlag, facade->doShowInGameAds,
                    facade->doShowAdsOnVehiclePickup})
        EXPECT_FALSE(on);
    EXPECT_TRUE(facade->doShowMediatedBanner) << "network preferences stay";
    EXPECT_TRUE(facade->doShowMediatedAppOpen);
    EXPECT_EQ(facade->interstitialAdDelayTime, 20) << "delays stay";
}

// An operator's settings file with "ads": {"inGameAds": false}.
class OperatorAdsSwitchThreads : public ShowAdsFlagServerDownloadThreads {
protected:
    void SetUp() override {
        // Has to come before the base SetUp, which copies the value into the engine's settings.
        operatorAllowsInGameAds = false;
        ShowAdsFlagServerDownloadThreads::SetUp();
    }
};

TEST_F(OperatorAdsSwitchThreads, TheOperatorsSettingTurnsInGameAdsOffWhateverTheRecordSays) {
    server.Answer(Document({Record(kOurs, {{"ShowAdsFlag", true}, {"ShowInGameAds", true}})}));
    StartDownload(server.Address());
    ASSERT_TRUE(Applied());
    EXPECT_FALSE(facade->doShowInGameAds);
    EXPECT_TRUE(facade->showInterstitialAdsFlag) << "the other ads as the record says";
}

TEST_F(ShowAdsFlagServerDownloadThreads, OfTwoMatchingRecordsTheSecondWins) {
    // Matching records are applied in list order, each over the one before, so false and 60
    // replace true and 30.
    server.Answer(Document({Record(kOurs, {{"ShowAdsFlag", true}, {"InGameAdsDelayTime", "30"}}),
                            Record("com.example.other"),
                            Record(kOurs, {{"ShowAdsFlag", false}, {"InGameAdsDelayTime", "60"}})}));
    StartDownload(server.Address());
    ASSERT_TRUE(Applied());
    Frames(2);
    EXPECT_FALSE(facade->showInterstitialAdsFlag);
    EXPECT_EQ(facade->inGameAdsDelayTime, 60);
}

TEST_F(ShowAdsFlagServerDownloadThreads, ADelayThatIsNotAWholeNumberStopsTheDocumentAtItsRecord) {
    server.Answer(Document({Record(kOurs, {{"ShowAdsFlag", true}, {"IsAdmobLimited", true}, {"InGameAdsDelayTime", "12.5"}}),
                            Record(kOurs, {{"ShowAdsFlag", true}, {"InGameAdsDelayTime", "40"}})}));
    StartDownload(server.Address());
    // Waits on a field copied before the bad delay, since the downloaded flag never rises for this
    // document.
    ASSERT_TRUE(FramesUntil([this] { return facade->showInterstitialAdsFlag; }));
    Frames(10);
    EXPECT_TRUE(facade->doShowInGameAds) << "copied before the delay";
    // "12.5" ends the reading there: the 90 survives, and the 40 in the second record is never
    // reached.
    EXPECT_EQ(facade->inGameAdsDelayTime, 90) << "the facade's own default stays";
    EXPECT_FALSE(facade->isAdmobLimited) << "after the delay: not copied";
    EXPECT_FALSE(download->dataDownloadedFromServerFlag);
    // The schedule goes on, and a corrected document is applied.
    server.Answer(Document({Record(kOurs, {{"InGameAdsDelayTime", "40"}})}));
    ASSERT_TRUE(Applied());
    EXPECT_EQ(download->attemptCounter, 1);
    EXPECT_EQ(facade->inGameAdsDelayTime, 40);
}

TEST_F(ShowAdsFlagServerDownloadThreads, SixRecordsAFrame_ARecordAtIndexSevenIsAppliedAFrameLater) {
    // Indices 0 to 5 fill the first frame and 6 and 7 fall to the next, so 45 can be seen for one
    // frame before 77 replaces it.
    std::vector<json> records(8, Record("com.example.other"));
    records[5] = Record(kOurs, {{"InGameAdsDelayTime", "45"}});
    records[7] = Record(kOurs, {{"InGameAdsDelayTime", "77"}});
    server.Answer(Document(records));
    StartDownload(server.Address());
    ASSERT_TRUE(FramesUntil([this] { return facade->inGameAdsDelayTime != 90; }));
    EXPECT_EQ(facade->inGameAdsDelayTime, 45);
    Frames(1);
    EXPECT_EQ(facade->inGameAdsDelayTime, 77);
}

TEST_F(ShowAdsFlagServerDownloadThreads, RetriesComeAfter5Then5_10_15SecondsOfGameTimeUntilARecordApplies) {
    server.Answer(Document({Record("com.example.other")}));
    StartDownload(server.Address());
    std::vector<float> attemptTimes;
    for (int frame = 0; frame < 60 * 36; ++frame) {
        const int before = download->attemptCounter;
        Frames(1);
        // Notes the game time of every frame in which an attempt was made; the request sent at
        // start isn't counted as one.
        if (download->attemptCounter != before) attemptTimes.push_back(engine::Time::time());
    }
    ASSERT_EQ(attemptTimes.size(), 4u);
    // The gaps are 5, 5, 10 and 15 seconds, so the attempts fall at 5, 10, 20 and 35, all within
    // the 36 seconds run. The tolerance is a frame and a half.
    const float expected[] = {5, 10, 20, 35};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(attemptTimes[i], expected[i], 1.5f / 60) << "attempt " << i + 1;
    EXPECT_FALSE(download->dataDownloadedFromServerFlag);
    // The request at start and the four retries make five.
    ASSERT_TRUE(FramesUntil([this] { return server.targets().size() == 5; }));
    for (const std::string& target : server.targets()) EXPECT_EQ(target.rfind("/ads_config.json?t=1", 0), 0u) << target;
}

TEST_F(ShowAdsFlagServerDownloadThreads, WithoutANetworkNothingIsAskedAndTheCountdownWaitsForIt) {
    engine::Reachability::Override(engine::NetworkReachability::NotReachable);
    server.Answer(Document({Record(kOurs)}));
    StartDownload(server.Address());
    Frames(60 * 20);
    EXPECT_TRUE(server.targets().empty());
    EXPECT_EQ(download->attemptCounter, 0);
    // The countdown hasn't moved in 20 offline seconds, so the whole first delay is still to run
    // once the network returns.
    EXPECT_EQ(download->updateCounter, ShowAdsFlag_ServerDownload::kFirstDelaySeconds);
    EXPECT_TRUE(download->isStartCalled);

    engine::Reachability::Override(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    const float back = engine::Time::time();
    while (download->attemptCounter == 0 && engine::Time::time() < back + 10) Frames(1);
    EXPECT_NEAR(engine::Time::time() - back, 5, 1.5f / 60);
    ASSERT_TRUE(Applied());
    // The request that could not be made at start isn't made up for; the first countdown sends the
    // single one.
    EXPECT_EQ(server.targets().size(), 1u);
}

TEST_F(ShowAdsFlagServerDownloadThreads, FrozenGameTimeHoldsTheCountdown) {
    // An object without records applies nothing, so the countdown keeps running.
    server.Answer("{}");
    StartDownload(server.Address());
    Frames(60);
    const float left = download->updateCounter;
    engine::Time::SetTimeScale(0);
    Frames(60 * 10);
    // With the time scale at 0 no game time is subtracted, so the values match exactly.
    EXPECT_EQ(download->updateCounter, left);
    EXPECT_EQ(download->attemptCounter, 0);
    engine::Time::SetTimeScale(1);
    // About four seconds were left, so five more bring one attempt; the second would be due at ten
    // seconds of game time and only six have passed.
    Frames(60 * 5);
    EXPECT_EQ(download->attemptCounter, 1);
}

TEST_F(ShowAdsFlagServerDownloadThreads, BadAnswersApplyNothingAndTheScheduleGoesOn) {
    engine::test::RefusingPort refusing;
    // The late answer is a valid document, so if it were accepted the row would fail; the timeout
    // is what keeps it out.
    engine::test::LoopbackHttpServer slow([](httplib::Server& s) {
        s.Get("/ads_config.json", [](const httplib::Request&, httplib::Response& response) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // past the 0.5 s timeout
            response.set_content(Document({Record(kOurs)}), "application/json");
        });
    });
    struct Case {
        const char* name;
        std::string body;
        int status;
        std::string address;  // empty: the scripted server
    };
    // The server-error row also carries a valid record, so its status alone must cause the
    // refusal.
    const Case cases[] = {
        {"not JSON", "{\"AdIds\": [", 200, ""},
        {"not an object", "[1, 2]", 200, ""},
        {"AdIds not a list", "{\"AdIds\": \"all\"}", 200, ""},
        {"no AdIds", "{\"Ids\": []}", 200, ""},
        {"server error", Document({Record(kOurs)}), 500, ""},
        {"connection refused", "", 200, "http://127.0.0.1:" + std::to_string(refusing.port()) + "/ads_config.json?t="},
        {"slow server", "", 200, slow.Url("/ads_config.json?t=")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Answer(c.body, c.status);
        StartDownload(c.address.empty() ? server.Address() : c.address);
        const int64_t start = engine::Time::frameCount();
        // Six seconds include the attempt at five and stop short of the one at ten.
        Frames(60 * 6);
        EXPECT_EQ(engine::Time::frameCount(), start + 60 * 6);
        EXPECT_FALSE(download->dataDownloadedFromServerFlag);
        EXPECT_EQ(download->attemptCounter, 1) << "the next attempt came as scheduled";
        // A good check for "nothing applied", because a matching record that leaves rewarded ads
        // out would switch them on.
        EXPECT_FALSE(facade->showRewardedAdsFlag) << "nothing applied";
        // Removes this row's component before the next one is started, so that no second schedule
        // keeps sending requests and writing to the shared facade.
        engine::GameObject::Destroy(download->gameObject());
        Frames(1);
    }
}

// 8 MiB of brackets from the server is refused before any of it is built.
TEST(AdsToShowFlagStructTest, AConfigurationNestedTooDeepIsRefused) {
    // 4 << 20 is 4,194,304 brackets each way. They balance, so the depth is what gets the text
    // refused, and the error names the limit.
    const std::string deep = std::string(4 << 20, '[') + std::string(4 << 20, ']');
    std::string error;
    EXPECT_FALSE(AdsToShowFlagStructList::FromJson(deep, error).has_value());
    EXPECT_EQ(error, "nested deeper than 64 levels");
}

TEST(AdsToShowFlagStructTest, DelayTextsAreWholeNumbers) {
    struct Case {
        const char* text;
        std::optional<int> seconds;
    };
    // Spaces around the number and one sign are accepted; a fraction, an inner space, two signs or
    // an empty text give no value. 99999999999 doesn't fit a 32-bit int and is refused, not
    // wrapped or clamped.
    const Case cases[] = {{"45", 45},         {" 120 ", 120},        {"+7", 7},           {"-3", -3}, {"0", 0},
                          {"12.5", std::nullopt}, {"ten", std::nullopt}, {"", std::nullopt}, {"4 5", std::nullopt},
                          {"+-5", std::nullopt},  {"99999999999", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(AdsToShowFlagStruct::ParseWholeNumber(c.text), c.seconds) << '"' << c.text << '"';
}

TEST(AdsToShowFlagStructTest, TheInGameAdIntervalIsDigitsAlone) {
    struct Case {
        const char* text;
        std::optional<int> seconds;
    };
    // Stricter than the delays: "+45" and " 45 " fail here though ParseWholeNumber takes such
    // forms. Leading zeros are allowed, so "007" gives 7, and a number too large for an int gives
    // no value.
    const Case cases[] = {{"45", 45},          {"0", 0},           {"007", 7},           {"+45", std::nullopt},
                          {" 45 ", std::nullopt}, {"-5", std::nullopt}, {"", std::nullopt}, {"4 5", std::nullopt},
                          {"45s", std::nullopt},  {"99999999999", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(AdsToShowFlagStruct::ParseDigits(c.text), c.seconds) << '"' << c.text << '"';
}

}  // namespace
}  // namespace game

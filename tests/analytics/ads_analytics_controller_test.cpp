/*
 * Checks which analytics events the ads leave behind, from the controller's choice of names to the
 * revenue report. Events are read back as JSON lines from the analytics service's queue, and only
 * design events are kept. One fixture runs both networks with the game's analytics beside them;
 * another runs the analytics controller without the networks; a third adds a loopback collector,
 * whose stored events the report then reads. Before asking for ads, tests move the facade's
 * last-shown times far back, so that a recent ad does not stand in the way.
 */
#include "ads/ads_analytics_controller.h"
#include "analytics/game_analytics_controller.h"
#include "platform/ads/ad_event.h"
#include "platform/analytics/analytics_collector.h"
#include "platform/analytics/analytics_report.h"
#include "platform/analytics/analytics_service.h"
#include "platform/analytics/game_analytics.h"
#include "tests/ads/ad_system_fixture.h"
#include "tests/platform/route_server.h"
#include "tests/support/temporary_folder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>

namespace game {
namespace {

using testing::AdSystemTest;
using AdType = AdsAnalyticsController::AdType;
using BannerAdTypes = AdsAnalyticsController::BannerAdTypes;

// The design events of a run, as queued for the collector.
struct SentEvent {
    std::string name;
    // Ordered, so the keys stay in the order they were written; plain nlohmann::json would sort
    // them and Keys could not check that order.
    nlohmann::ordered_json fields;
};
std::vector<SentEvent> QueuedDesignEvents() {
    std::vector<SentEvent> sent;
    // Asks for the whole queue and leaves it as it is, so tests can poll this frame after frame.
    // Once a collector has taken the events they are no longer found here.
    for (const std::string& line : platform::AnalyticsService::Current().queue().Front(SIZE_MAX)) {
        const auto event = nlohmann::ordered_json::parse(line);
        // Both lookups have defaults: a line without a kind is skipped, and an event without
        // fields gets an empty object.
        if (event.value("kind", "") != "design") continue;
        sent.push_back({event["event"], event.value("fields", nlohmann::ordered_json::object())});
    }
    return sent;
}
std::vector<std::string> Names(const std::vector<SentEvent>& events) {
    std::vector<std::string> names;
    for (const SentEvent& event : events) names.push_back(event.name);
    return names;
}
std::vector<SentEvent> Impressions(const std::vector<SentEvent>& events) {
    std::vector<SentEvent> impressions;
    std::copy_if(events.begin(), events.end(), std::back_inserter(impressions),
                 [](const SentEvent& event) { return event.name == "ad_impression"; });
    return impressions;
}
std::vector<std::string> Keys(const nlohmann::ordered_json& fields) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : fields.items()) keys.push_back(key);
    return keys;
}
// Compared as a vector, so the order of the keys counts as well as their presence.
const std::vector<std::string> kImpressionKeys{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "currency", "value"};

// Both networks with the game's analytics beside them, on a data folder of the test's own.
class AdAnalyticsThreads : public AdSystemTest {
protected:
    void SetUp() override {
        // Has to come before the base SetUp, which starts the engine with these options.
        engineOptions.dataDir = dataDir.path();
        AdSystemTest::SetUp();
        engine::GameObject* analytics = Make("Analytics");
        analytics->AddComponent<GameAnalyticsController>();
        analytics->AddComponent<AdsAnalyticsController>();
    }
    std::vector<SentEvent> Sent() const { return QueuedDesignEvents(); }
    int Count(const std::string& name) const {
        const auto names = Names(Sent());
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    engine::test::TemporaryFolder dataDir;
};

TEST_F(AdAnalyticsThreads, AMediationInterstitialForARewardedRequestReportsItsKindAndOneMaxImpression) {
    ASSERT_TRUE(StartedAndLoaded());
    facade->lastTimeRewardedInterstitialAdCalled = -1000;
    // The first argument picks the direct network when true and the mediation network when false;
    // the second asks for the interstitial in place of a rewarded ad.
    facade->ShowInterstitialAd(false, true);
    ASSERT_TRUE(FramesUntil([&] { return Count("mediated_interstitial_adrewarded") == 1; }));
    ASSERT_TRUE(WatchAndClose());
    // Waits for the next interstitial to load, so that an event wrongly sent on loading would be
    // in the queue by the time the whole list is compared.
    FramesUntil([&] { return mediationSdk->IsReady("m-inter"); });

    const auto sent = Sent();
    EXPECT_EQ(Names(sent), (std::vector<std::string>{"mediated_interstitial_adrewarded", "ad_impression"}));
    const auto impressions = Impressions(sent);
    ASSERT_EQ(impressions.size(), 1u);
    const nlohmann::ordered_json& fields = impressions[0].fields;
    EXPECT_EQ(Keys(fields), kImpressionKeys);
    EXPECT_EQ(fields["ad_platform"], "max");
    EXPECT_EQ(fields["ad_source"], "Mediation");
    EXPECT_EQ(fields["ad_unit_name"], "m-inter");
    EXPECT_EQ(fields["ad_format"], "interstitial");
    EXPECT_EQ(fields["currency"], "USD");
    // The mediation network's value is the amount in the currency, as a float; the direct
    // network's is an integer in millionths.
    EXPECT_TRUE(fields["value"].is_number_float());
    EXPECT_GT(fields["value"].get<double>(), 0);
}

// A rewarded request between a plain direct interstitial's close and its close handler: the
// closed ad was plain, so it neither pays that reward nor reports a rewarded interstitial.
TEST_F(AdAnalyticsThreads, ARewardedRequestRightAfterAPlainDirectInterstitialClosesIsNotPaidByIt) {
    ASSERT_TRUE(StartedAndLoaded());
    facade->lastTimeInterstitialAdCalled = facade->lastTimeAppOpenAdCalled = -1000;
    facade->ShowInterstitialAd(true, false);
    ASSERT_NE(directSdk->overlay(), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return Overlay()->secondsLeft() <= 0; }, 1200));
    int paid = 0;
    // Closed by hand and not through WatchAndClose, because the rewarded request must come before
    // the next frame, where the close is handled.
    Overlay()->Close();
    facade->lastTimeRewardedInterstitialAdCalled = -1000;
    ASSERT_TRUE(facade->ShowRewardedAd(false, [&] { ++paid; }));  // the mediation network's, paid when watched
    ASSERT_NE(mediationSdk->overlay(), nullptr);
    // One frame is enough for the close to be handled. The event must carry the kind the closed ad
    // was shown as, while the reward callback waits for the mediation ad now on screen.
    Frames(1);
    EXPECT_EQ(paid, 0) << "paid before its own ad was watched";
    EXPECT_EQ(Count("admob_interstitial_asrewarded"), 0);
    EXPECT_EQ(Count("admob_interstitial"), 1);
}

TEST_F(AdAnalyticsThreads, ADirectInterstitialReportsItsKindOnlyWhenClosed) {
    ASSERT_TRUE(StartedAndLoaded());
    struct Case {
        bool asRewarded;
        const char* kind;
    } cases[] = {{false, "admob_interstitial"}, {true, "admob_interstitial_asrewarded"}};
    for (const Case& c : cases) {
        // Set back in both rounds, because the first round's ad leaves a recent time behind that
        // could hold up the second.
        facade->lastTimeInterstitialAdCalled = facade->lastTimeRewardedInterstitialAdCalled = -1000;
        facade->lastTimeAppOpenAdCalled = -1000;
        facade->ShowInterstitialAd(true, c.asRewarded);
        ASSERT_TRUE(FramesUntil([&] { return Overlay() != nullptr; }, 200)) << c.kind;
        // Half a second with the ad open, so a report sent on showing would be seen before the
        // close.
        Frames(30);
        EXPECT_EQ(Count(c.kind), 0) << "an open ad has not been reported as " << c.kind;
        ASSERT_TRUE(WatchAndClose()) << c.kind;
        ASSERT_TRUE(FramesUntil([&] { return Count(c.kind) == 1; }, 60)) << c.kind;
        // The next round needs a fresh ad, so it waits until the direct interstitial has loaded
        // again.
        ASSERT_TRUE(FramesUntil([&] { return directSdk->IsReady("d-inter"); })) << c.kind;
    }
    const auto sent = Sent();
    EXPECT_EQ(Count("admob_interstitial"), 1);
    EXPECT_EQ(Count("admob_interstitial_asrewarded"), 1);
    // This loop would pass on an empty list; the size check after it makes sure there is one
    // impression for each of the two ads.
    for (const SentEvent& impression : Impressions(sent)) {
        EXPECT_EQ(Keys(impression.fields), kImpressionKeys);
        EXPECT_EQ(impression.fields["ad_platform"], "admob");
        EXPECT_EQ(impression.fields["ad_source"], "admob");
        EXPECT_EQ(impression.fields["ad_unit_name"], "d-inter");
        EXPECT_EQ(impression.fields["ad_format"], "interstitial");
        EXPECT_TRUE(impression.fields["value"].is_number_integer()) << "the paid value in millionths, as the network pays";
    }
    EXPECT_EQ(Impressions(sent).size(), 2u);
}

TEST_F(AdAnalyticsThreads, MediatedDualBannersReportEachLoadAsTheirOwnBanner) {
    facade->doShowMediatedBanner = true;
    facade->bannerCountType = BannerCountType::DualBanner;
    ASSERT_TRUE(StartedAndLoaded());
    mediation->RequestBannerAd();
    ASSERT_TRUE(FramesUntil([&] { return Count("ad_banner_mediated_first") == 1 && Count("ad_banner_mediated_second") == 1; }));
    // Another half second, in which a load reported twice would push a count past 1.
    Frames(30);
    EXPECT_EQ(Count("ad_banner_mediated_first"), 1);
    EXPECT_EQ(Count("ad_banner_mediated_second"), 1);
    std::vector<std::string> bannerUnits;
    for (const SentEvent& impression : Impressions(Sent()))
        if (impression.fields["ad_format"] == "banner") bannerUnits.push_back(impression.fields["ad_unit_name"]);
    // The two banners may load in either order, so the units are sorted before they are compared.
    // A repeated or missing impression would still change the list.
    std::sort(bannerUnits.begin(), bannerUnits.end());
    EXPECT_EQ(bannerUnits, (std::vector<std::string>{"m-banner-1", "m-banner-2"}));
}

// The analytics controller alone, on an engine of its own: what it names and what it drops.
class AdsAnalyticsControllerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        engineOptions.dataDir = dataDir.path();
        EngineTest::SetUp();
        engine::Reachability::Override(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::GameObject* object = Make("Analytics");
        object->AddComponent<GameAnalyticsController>();
        analytics = object->AddComponent<AdsAnalyticsController>();
        facade = object->AddComponent<ShowAdsController>();
    }
    // The override is static and not tied to the engine, so it is lifted here; otherwise later
    // tests in the same process would run with it.
    void TearDown() override {
        EngineTest::TearDown();
        engine::Reachability::Override(std::nullopt);
    }

    engine::test::TemporaryFolder dataDir;
    AdsAnalyticsController* analytics = nullptr;
    ShowAdsController* facade = nullptr;
};

TEST_F(AdsAnalyticsControllerTest, BannerNamesFollowTheFacadeAtTheTimeOfTheEvent) {
    // With mediation on, the name carries only the banner's place, so a single banner still gives
    // ad_banner_mediated_first. With it off, the banner count joins in, as in
    // ad_banner_admob_double_second.
    struct Case {
        bool mediated;
        BannerCountType count;
        BannerAdTypes banner;
        const char* name;
    } cases[] = {
        {true, BannerCountType::DualBanner, BannerAdTypes::_second, "ad_banner_mediated_second"},
        {true, BannerCountType::SingleBanner, BannerAdTypes::_first, "ad_banner_mediated_first"},
        {false, BannerCountType::SingleBanner, BannerAdTypes::_first, "ad_banner_admob_single_first"},
        {false, BannerCountType::DualBanner, BannerAdTypes::_second, "ad_banner_admob_double_second"},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        // Changed after the controller was created, so a name built from values remembered at its
        // start would fail here.
        facade->doShowMediatedBanner = c.mediated;
        facade->bannerCountType = c.count;
        analytics->AdAnalysis(c.banner);
        expected.push_back(c.name);
    }
    EXPECT_EQ(Names(QueuedDesignEvents()), expected);
}

TEST_F(AdsAnalyticsControllerTest, NothingIsSentOfflineOrLaterAndRevenueReportsWithoutTheirDataAreDropped) {
    // The revenue of 0.015 and the 15000 passed below are the same amount: 0.015 times a million.
    const platform::AdInfo info{"Direct", "d-inter", "interstitial", 0.015, "USD"};
    engine::Reachability::Override(engine::NetworkReachability::NotReachable);
    analytics->AdAnalysis(AdType::mediated_rewarded);
    analytics->PaidAdAnalytics("", &info);
    analytics->PaidAdAnalytics("d-inter", &info, 15000);
    engine::Reachability::Override(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Two seconds back online: an event that had been put aside while offline would have reached
    // the queue by now.
    Frames(120);
    EXPECT_TRUE(QueuedDesignEvents().empty());

    // Three ways of lacking data: no ad info in either form of the call, and ad info without a
    // paid value.
    analytics->PaidAdAnalytics("", nullptr);
    analytics->PaidAdAnalytics("d-inter", nullptr, 15000);
    analytics->PaidAdAnalytics("d-inter", &info, std::nullopt);
    EXPECT_TRUE(QueuedDesignEvents().empty());
    // The same call with its data complete does go out, which shows that the earlier ones were
    // dropped for what they lacked. The value is sent as the 15000 given, not turned into 0.015.
    analytics->PaidAdAnalytics("d-inter", &info, 15000);
    const auto sent = QueuedDesignEvents();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].fields["value"], 15000);
}

// A shown ad of each network, delivered to a collector on loopback, as the operator's report reads it.
class AdRevenueReportThreads : public AdAnalyticsThreads {
protected:
    void SetUp() override {
        // The server is a member, so it is already there to give its address when SetUp runs. The
        // settings must be in place before the base SetUp starts the engine.
        engineOptions.settings.Set("analytics.collectorUrl", collector.Url(platform::AnalyticsCollector::kPath));
        engineOptions.settings.Set("analytics.sendIntervalSeconds", 0.2);
        AdAnalyticsThreads::SetUp();
    }
    // Declared before the server, whose handler uses it: members are destroyed in reverse order,
    // so the server goes first. Its file lies in the engine's own data folder, so one FromDataDir
    // call finds both the delivered events and those still queued.
    platform::AnalyticsCollector sink{dataDir.path() / platform::AnalyticsCollector::kFileName};
    platform::test::RouteServer collector{platform::AnalyticsCollector::kPath,
                                          [this](const platform::HttpExchange& exchange) { return sink.Handle(exchange); }};
};

TEST_F(AdRevenueReportThreads, AShownAdsImpressionAndRevenueReachTheReportByNetworkAndFormat) {
    // Atomic, so the mediation listener can store the amount from another thread while the test
    // reads it.
    std::atomic<double> mediationPaid{0};
    double directPaid = 0;
    // Listens for what the network itself says it paid, to compare with the report at the end.
    // Other formats are left out, as only the interstitials' revenue is compared.
    mediationSdk->AddListener([&](const platform::AdEvent& event) {
        if (event.kind == platform::AdEventKind::RevenuePaid && event.format == platform::AdFormat::Interstitial)
            mediationPaid = event.info.revenue;
    });
    directSdk->AddListener([&](const platform::AdEvent& event) {
        if (event.kind == platform::AdEventKind::RevenuePaid && event.format == platform::AdFormat::Interstitial)
            directPaid = event.info.revenue;
    });
    platform::GameAnalytics::Initialize();
    ASSERT_TRUE(StartedAndLoaded());
    facade->lastTimeInterstitialAdCalled = facade->lastTimeAppOpenAdCalled = -1000;
    facade->ShowInterstitialAd(false, false);
    ASSERT_TRUE(WatchAndClose());
    facade->lastTimeInterstitialAdCalled = facade->lastTimeAppOpenAdCalled = -1000;
    facade->ShowInterstitialAd(true, false);
    ASSERT_TRUE(WatchAndClose());
    platform::AnalyticsService& service = platform::AnalyticsService::Current();
    // An idle, empty queue is not enough, since it is also empty before the first event. The
    // report is read again from disk until it has an entry for both networks.
    auto delivered = [&] {
        return service.pending() == 0 && !service.sending() &&
               platform::AnalyticsReport::FromDataDir(dataDir.path()).ads.size() == 2;
    };
    ASSERT_TRUE(FramesUntil(delivered));

    const platform::AnalyticsReport report = platform::AnalyticsReport::FromDataDir(dataDir.path());
    EXPECT_EQ(report.stillQueued, 0);
    const auto max = report.ads.find({"max", "interstitial"});
    const auto admob = report.ads.find({"admob", "interstitial"});
    ASSERT_NE(max, report.ads.end());
    ASSERT_NE(admob, report.ads.end());
    EXPECT_EQ(max->second.impressions, 1);
    EXPECT_EQ(admob->second.impressions, 1);
    ASSERT_GT(mediationPaid.load(), 0);
    ASSERT_GT(directPaid, 0);
    // The two amounts reach the collector in different units but must come out alike: 15000
    // millionths from the direct network would read as 0.015.
    EXPECT_NEAR(max->second.revenue, mediationPaid.load(), 1e-9);
    EXPECT_NEAR(admob->second.revenue, directPaid, 1e-9) << "the direct network's millionths read as the amount";
}

}  // namespace
}  // namespace game

/*
 * Exercises mediated banners end to end: a request to the mediation adapter creates the banners,
 * the simulated SDK loads them, and the facade's show, hide and destroy calls act on the result.
 * The facade's banner flags and count are set before Start, and a request follows once mediation
 * reports itself initialised. Loads finish some frames later, so the tests count SDK events
 * through listeners and run frames until the count is reached. Banner handles count from 1.
 */
#include "tests/ads/ad_system_fixture.h"

#include "core/ui/image.h"

#include <map>
#include <utility>
#include <vector>

namespace game {
namespace {

// The mediation network's banners, asked for through the facade as the game asks for them.
class MediationBannerThreads : public testing::AdSystemTest {
protected:
    // Sets the mode before Start and returns once mediation is initialised, which the requests
    // below depend on. A failed ASSERT_TRUE leaves this helper alone, so the calling test's next
    // lines still run.
    void StartMediated(BannerCountType count) {
        facade->showBannerAdsFlag = true;
        facade->doShowMediatedBanner = true;
        facade->bannerCountType = count;
        Start();
        ASSERT_TRUE(FramesUntil([&] { return mediation->IsInitialized(); }));
    }
};

TEST_F(MediationBannerThreads, ABannerThatCannotLoadIsReportedToTheCallerWithItsUnit) {
    mediationSdk->endpoint = networks.server().Url("/networks/none");  // every load answers 404
    StartMediated(BannerCountType::DualBanner);
    std::vector<std::pair<std::string, int>> failed;
    // Subscribed before the request so that neither failure can be missed; `failed` must outlive
    // the frames run below because it is captured by reference.
    facade->BannerAdLoadFailed.AddListener([&](const std::string& unit, int code) { failed.emplace_back(unit, code); });
    mediation->RequestBannerAd();
    // Dual mode loads two units, hence two reports. The size has to be asserted before the entries
    // are indexed.
    ASSERT_TRUE(FramesUntil([&] { return failed.size() == 2; }));
    EXPECT_EQ(failed[0].second, 404);
    EXPECT_EQ(failed[1].second, 404);
    // The two answers may arrive in either order, so the units are compared with each other and
    // then with the allowed pair. Together the checks show that both units were reported, one time
    // each.
    EXPECT_NE(failed[0].first, failed[1].first);
    for (const auto& [unit, code] : failed) EXPECT_TRUE(unit == "m-banner-1" || unit == "m-banner-2") << unit;
}

TEST_F(MediationBannerThreads, TheBannerOperationsAnswerWhetherTheyActed) {
    StartMediated(BannerCountType::SingleBanner);
    EXPECT_FALSE(facade->ShowBannerAd());  // nothing requested yet
    EXPECT_FALSE(facade->HideBannerAd());
    mediation->RequestBannerAd();
    // No frame has run since the request, so a banner can be hidden and shown as soon as it is
    // requested, loaded or not.
    EXPECT_TRUE(facade->HideBannerAd());
    EXPECT_TRUE(facade->ShowBannerAd());
    EXPECT_TRUE(facade->DestroyBannerAd());
    EXPECT_FALSE(facade->DestroyBannerAd());  // gone

    facade->showBannerAdsFlag = false;
    EXPECT_FALSE(facade->ShowBannerAd());
    facade->doShowMediatedBanner = false;
    mediation->gameObject()->SetActive(false);
    engine::Object::Destroy(direct->gameObject());
    Frames(1);
    EXPECT_FALSE(facade->HideBannerAd());  // no direct network left for banners
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// One mode under test. `units` lists the unit ids expected to load, and its size is also the
// number of banner handles to look at.
struct BannerLayout {
    const char* name;
    BannerCountType count;
    std::vector<std::string> units;
    engine::Color background;
};

class MediationBannerLayoutThreads : public testing::AdSystemTest,
                                     public ::testing::WithParamInterface<BannerLayout> {};

// Each loaded banner has its mode's background and loads again, by itself, every refresh period.
TEST_P(MediationBannerLayoutThreads, BannersHaveTheirBackgroundAndRefreshThemselves) {
    const BannerLayout& layout = GetParam();
    facade->showBannerAdsFlag = true;
    facade->doShowMediatedBanner = true;
    facade->bannerCountType = layout.count;
    mediationSdk->bannerRefreshSeconds = 2;
    Start();
    ASSERT_TRUE(FramesUntil([&] { return mediation->IsInitialized(); }));
    // The increment and the lookups in the wait below both create entries, so after the wait every
    // expected unit is a key. A size equal to the layout's then proves that no other unit loaded.
    std::map<std::string, int> loads;
    mediationSdk->AddListener([&](const platform::AdEvent& event) {
        if (event.format == platform::AdFormat::Banner && event.kind == platform::AdEventKind::Loaded) ++loads[event.unit];
    });
    mediation->RequestBannerAd();
    // Handles start at 1, so the dual layout checks 1 and 2. The colour is already set before any
    // frame has run.
    for (int handle = 1; handle <= static_cast<int>(layout.units.size()); ++handle) {
        EXPECT_EQ(mediationSdk->BannerBackgroundColor(handle), layout.background) << handle;
    }
    ASSERT_TRUE(FramesUntil([&] {
        mediationSdk->DrainCallbacks();
        for (const std::string& unit : layout.units) {
            // The test requests once, so a count of three means the first load and two refreshes.
            // The wait allows 3000 frames of 0.05 s, 150 game seconds, for what takes little more
            // than 4.
            if (loads[unit] < 3) return false;
        }
        return true;
    }, 3000, 0.05));
    EXPECT_EQ(loads.size(), layout.units.size());
    engine::GameObject* view = mediationSdk->BannerObject(1);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetComponent<engine::Image>()->color, layout.background);

    // A hidden banner stops loading, and a load reported before the hide but handled after it
    // leaves it hidden.
    ASSERT_TRUE(facade->HideBannerAd());
    mediationSdk->DrainCallbacks();
    Frames(5);
    // Copied after the drain and five frames, so that loads reported around the hide are in the
    // copy and don't look like new ones later.
    const std::map<std::string, int> hidden = loads;
    Frames(120, 0.05);  // three refresh periods
    mediationSdk->DrainCallbacks();
    EXPECT_EQ(loads, hidden);
    for (int handle = 1; handle <= static_cast<int>(layout.units.size()); ++handle) {
        // Hiding keeps the banner's object and makes it inactive, which is what lets the show
        // below bring it back without another request.
        ASSERT_NE(mediationSdk->BannerObject(handle), nullptr) << handle;
        EXPECT_FALSE(mediationSdk->BannerObject(handle)->activeSelf()) << handle;
    }
    ASSERT_TRUE(facade->ShowBannerAd());
    EXPECT_TRUE(mediationSdk->BannerObject(1)->activeSelf());
}

// A banner hidden before its first load comes back stays hidden when that load is handled.
TEST_F(MediationBannerThreads, ABannerHiddenBeforeItLoadedStaysHidden) {
    StartMediated(BannerCountType::SingleBanner);
    int loaded = 0;
    mediationSdk->AddListener([&](const platform::AdEvent& event) {
        if (event.format == platform::AdFormat::Banner && event.kind == platform::AdEventKind::Loaded) ++loaded;
    });
    mediation->RequestBannerAd();
    // Comes straight after the request with no frame between, so the hide precedes the handling of
    // the first load.
    ASSERT_TRUE(facade->HideBannerAd());
    ASSERT_TRUE(FramesUntil([&] {
        mediationSdk->DrainCallbacks();
        return loaded == 1;
    }));
    // Leaves the load's handling time to reach the banner; without these frames a banner that
    // popped up late would go unnoticed.
    Frames(2);
    ASSERT_NE(mediationSdk->BannerObject(1), nullptr);
    EXPECT_FALSE(mediationSdk->BannerObject(1)->activeSelf());
    ASSERT_TRUE(facade->ShowBannerAd());
    EXPECT_TRUE(mediationSdk->BannerObject(1)->activeSelf());
}

// Runs the suite once for each row and uses the row's name as the test's suffix, so names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Modes, MediationBannerLayoutThreads,
                         ::testing::Values(BannerLayout{"Dual", BannerCountType::DualBanner,
                                                        {"m-banner-1", "m-banner-2"}, engine::Color::clear()},
                                           BannerLayout{"Single", BannerCountType::SingleBanner,
                                                        {"m-banner-1"}, engine::Color::black()}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace game

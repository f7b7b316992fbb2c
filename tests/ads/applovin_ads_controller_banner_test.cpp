#include "tests/ads/ad_system_fixture.h"

#include <utility>
#include <vector>

namespace game {
namespace {

// The mediation network's banners, asked for through the facade as the game asks for them.
class MediationBannerThreads : public testing::AdSystemTest {
protected:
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
    facade->BannerAdLoadFailed.AddListener([&](const std::string& unit, int code) { failed.emplace_back(unit, code); });
    mediation->RequestBannerAd();
    ASSERT_TRUE(FramesUntil([&] { return failed.size() == 2; }));
    EXPECT_EQ(failed[0].second, 404);
    EXPECT_EQ(failed[1].second, 404);
    EXPECT_NE(failed[0].first, failed[1].first);
    for (const auto& [unit, code] : failed) EXPECT_TRUE(unit == "m-banner-1" || unit == "m-banner-2") << unit;
}

TEST_F(MediationBannerThreads, TheBannerOperationsAnswerWhetherTheyActed) {
    StartMediated(BannerCountType::SingleBanner);
    EXPECT_FALSE(facade->ShowBannerAd());  // nothing requested yet
    EXPECT_FALSE(facade->HideBannerAd());
    mediation->RequestBannerAd();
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

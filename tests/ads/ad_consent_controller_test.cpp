/*
 * Tests what must happen before the ad networks may start, and which test device ids they are
 * given. The consent case follows one run from the open form through the accept button to both
 * networks initialised. The device cases share one check that compares the ids held by the direct
 * SDK with those in the last consent request.
 */
#include "core/ui/ui_queries.h"
#include "platform/ads/consent_form.h"
#include "tests/ads/ad_system_fixture.h"

namespace game {
namespace {

class AdConsentThreads : public testing::AdSystemTest {
protected:
    void SetUp() override {
        // Set before the base SetUp, which copies the region into the engine's settings.
        region = "eea";
        AdSystemTest::SetUp();
    }
};

TEST_F(AdConsentThreads, InTheEeaTheGameStandsStillUnderTheFormAndNoNetworkStartsBeforeTheAnswer) {
    Start();
    Frames(30);
    EXPECT_EQ(consent->status(), platform::ConsentStatus::Required);
    EXPECT_NE(engine::GameObject::Find(platform::ConsentForm::kObjectName), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(AdmobAdsController::isAdmobInitialized.has_value());
    EXPECT_FALSE(mediation->IsInitialized());

    ASSERT_TRUE(engine::UiQueries::PressButton(platform::ConsentForm::kAcceptButton));
    EXPECT_EQ(consent->status(), platform::ConsentStatus::Obtained);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // The status and time scale are checked right after the press, but the networks are given
    // further frames to start.
    ASSERT_TRUE(FramesUntil([&] { return AdmobAdsController::isAdmobInitialized == true && mediation->IsInitialized(); }));
    EXPECT_TRUE(std::filesystem::exists(engine().dataDir() / AdConsentController::kConsentFileName));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The test devices reach the direct SDK's request configuration and the consent refresh alike.
class TestDeviceIdsThreads : public testing::AdSystemTest {
protected:
    void TearDown() override {
        AdSystemTest::TearDown();
        // The list is static and would carry its ids into the next test.
        AdmobAdsController::TestDeviceIds.clear();
    }
    void ExpectHandedOn(const std::vector<std::string>& expected) {
        Start();
        Frames(2);
        EXPECT_EQ(directSdk->testDeviceIds(), expected);
        const platform::ConsentRequestParameters& asked = consent->service()->lastRequest();
        EXPECT_EQ(asked.testDeviceIds, expected);
        EXPECT_FALSE(asked.tagForUnderAgeOfConsent);
        EXPECT_FALSE(asked.debugGeographyEnabled);
    }
};

TEST_F(TestDeviceIdsThreads, TheShippedDefaultIsTheSimulatorAndOneDevice) {
    ExpectHandedOn({"SIMULATOR", "5F3C9A1B7D2E4F6081A2B3C4D5E6F708"});
}

class OperatorTestDeviceIdsThreads : public TestDeviceIdsThreads {
protected:
    void SetUp() override {
        // The 7 is there to be dropped: three entries go in, and "AAAA" and "BBBB" are expected in
        // that order.
        engineOptions.settings.Set("ads.testDeviceIds", nlohmann::json::array({"AAAA", 7, "BBBB"}));
        TestDeviceIdsThreads::SetUp();
    }
};

TEST_F(OperatorTestDeviceIdsThreads, ReplaceTheDefaultAndEntriesThatAreNotTextAreLeftOut) {
    ExpectHandedOn({"AAAA", "BBBB"});
}

}  // namespace
}  // namespace game

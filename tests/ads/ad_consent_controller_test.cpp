#include "core/ui/ui_queries.h"
#include "platform/ads/consent_form.h"
#include "tests/ads/ad_system_fixture.h"

namespace game {
namespace {

class AdConsentThreads : public testing::AdSystemTest {
protected:
    void SetUp() override {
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
    ASSERT_TRUE(FramesUntil([&] { return AdmobAdsController::isAdmobInitialized == true && mediation->IsInitialized(); }));
    EXPECT_TRUE(std::filesystem::exists(engine().dataDir() / AdConsentController::kConsentFileName));
}

}  // namespace
}  // namespace game

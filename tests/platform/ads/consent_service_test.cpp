/*
 * Runs the consent service against a real file in a temporary folder. Its status is unknown until
 * an update, the region then decides whether a form is needed, and an answer is written to disk. A
 * later run of the game is played by a second service on the same path, so state passes between
 * services through the file alone.
 */
#include "platform/ads/consent_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace platform {
namespace {

class ConsentServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("consent-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        file = folder / "ad-consent.json";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A service that answers the form with `personalised`, counting how often it was shown.
    ConsentService Service(std::string region, bool personalised = true) {
        ConsentService service(file, std::move(region));
        // The presenter captures the fixture and not the service, so returning the service by
        // value leaves no reference to the local one. It answers before it returns, so callers can
        // check the status straight after showing the form.
        service.SetFormPresenter([this, personalised](std::function<void(bool)> answered) {
            ++formsShown;
            answered(personalised);
        });
        return service;
    }
    ConsentStatus Refreshed(ConsentService& service) {
        service.RequestConsentInfoUpdate({}, nullptr);
        return service.status();
    }

    std::filesystem::path folder, file;
    int formsShown = 0;
};

TEST_F(ConsentServiceTest, OnlyTheEeaRequiresTheFormAndItsAnswerIsKeptForTheNextRun) {
    ConsentService other = Service("other");
    EXPECT_EQ(other.status(), ConsentStatus::Unknown);
    EXPECT_FALSE(other.canRequestAds());
    EXPECT_EQ(Refreshed(other), ConsentStatus::NotRequired);
    EXPECT_TRUE(other.canRequestAds());

    ConsentService eea = Service("eea", false);
    EXPECT_EQ(Refreshed(eea), ConsentStatus::Required);
    EXPECT_FALSE(eea.canRequestAds());
    eea.LoadAndShowConsentFormIfRequired(nullptr);
    EXPECT_EQ(eea.status(), ConsentStatus::Obtained);
    EXPECT_EQ(eea.personalised(), false);

    // This service's form would answer true, but the stored false answer already gives Obtained,
    // so the form is not presented again and the count stays at 1.
    ConsentService nextRun = Service("eea");
    EXPECT_EQ(Refreshed(nextRun), ConsentStatus::Obtained);
    nextRun.LoadAndShowConsentFormIfRequired(nullptr);
    EXPECT_EQ(formsShown, 1);  // asked once only
}

TEST_F(ConsentServiceTest, AnUnreadableAnswerOrAResetAsksAgain) {
    // Text that is no JSON, an answer without its personalised member, and a status other than
    // Obtained all count as no answer. Each ofstream truncates the file, so one case does not leak
    // into the next.
    for (const char* stored : {"{not json", R"({"status":"Obtained"})", R"({"status":"Required","personalised":true})"}) {
        std::ofstream(file) << stored;
        ConsentService service = Service("eea");
        EXPECT_EQ(Refreshed(service), ConsentStatus::Required) << stored;
    }
    ConsentService answered = Service("eea");
    Refreshed(answered);
    answered.LoadAndShowConsentFormIfRequired(nullptr);
    answered.Reset();
    EXPECT_EQ(answered.status(), ConsentStatus::Unknown);
    // Reset must delete the file as well as the status in memory, or the next update would read
    // Obtained back.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(Refreshed(answered), ConsentStatus::Required);
}

TEST_F(ConsentServiceTest, WithoutAFormARequiredConsentReportsAnErrorAndStaysRequired) {
    // Built directly instead of through Service(), which would install a presenter.
    ConsentService service(file, "eea");
    Refreshed(service);
    std::optional<std::string> error;
    service.LoadAndShowConsentFormIfRequired([&](std::optional<std::string> e) { error = e; });
    EXPECT_TRUE(error);
    EXPECT_EQ(service.status(), ConsentStatus::Required);
}

}  // namespace
}  // namespace platform

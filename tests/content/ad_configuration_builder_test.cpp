/*
 * Checks the address that AdConfigurationBuilder::Ensure gives the download object, by default and
 * with ads.configurationUrl set, and that a second call returns the same object. The base URL is
 * set through a static call rather than held by the fixture, so it has to be set before Ensure and
 * is put back in TearDown.
 */
#include "content/ad_configuration_builder.h"

#include "ads/show_ads_flag_server_download.h"
#include "core/storage/settings.h"
#include "platform/server/content_address.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

class AdConfigurationBuilderTest : public engine::testing::EngineTest {
protected:
    void TearDown() override {
        platform::ContentAddress::SetBaseUrl("");
        EngineTest::TearDown();
    }
};

TEST_F(AdConfigurationBuilderTest, TheDownloadAsksTheContentServerUnlessTheSettingsPointElsewhere) {
    platform::ContentAddress::SetBaseUrl("http://127.0.0.1:4711");
    ShowAdsFlag_ServerDownload* download = AdConfigurationBuilder::Ensure();
    ASSERT_NE(download, nullptr);
    EXPECT_EQ(download->serverUrlForLinks, "http://127.0.0.1:4711/ads_config.json?t=");
    EXPECT_TRUE(download->dontDestroyOnLoad);
    EXPECT_EQ(download->gameObject()->scene(), engine().scenes().dontDestroyOnLoadScene());
    EXPECT_EQ(AdConfigurationBuilder::Ensure(), download) << "one download per launch";
}

TEST_F(AdConfigurationBuilderTest, AnOperatorsAddressIsUsedAsItStandsAndAContentAddressWithoutTheServerIsUnreachable) {
    struct Case {
        const char* address;
        const char* baseUrl;
        const char* expected;
    };
    // The first address has no {content} in it, so the base URL given beside it must not show up
    // in the result.
    const Case cases[] = {
        {"https://cdn.example/ads.json?v=", "http://127.0.0.1:4711", "https://cdn.example/ads.json?v="},
        {"{content}/ads_config.json?t=", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // The order matters: the old engine goes first, SetUp then builds one from the changed
        // options, and Ensure runs last.
        engine_.reset();  // a new engine with these settings
        engineOptions.settings = engine::Settings(nlohmann::json{{"ads", {{"configurationUrl", c.address}}}});
        EngineTest::SetUp();
        platform::ContentAddress::SetBaseUrl(c.baseUrl);
        EXPECT_EQ(AdConfigurationBuilder::Ensure()->serverUrlForLinks, c.expected);
    }
}

}  // namespace
}  // namespace game

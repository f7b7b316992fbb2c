#include "app/content_server_launch.h"

#include "core/system/logger.h"
#include "core/storage/settings.h"
#include "platform/server/content_address.h"

#include <gtest/gtest.h>
#include <httplib.h>

namespace game {
namespace {

using platform::ContentAddress;

class ContentServerLaunchThreads : public ::testing::Test {
protected:
    // Otherwise the next test would start with the base URL of a server that is already gone.
    void TearDown() override { ContentAddress::SetBaseUrl(""); }
};

TEST_F(ContentServerLaunchThreads, TheGameServesItsRemoteFolderAndContentAddressesPointAtIt) {
    // Settings with nothing in them leave the server enabled.
    auto server = ContentServerLaunch::StartIfEnabled(engine::Settings(), ST_ASSETS_DIR, "/nonexistent");
    ASSERT_TRUE(server);
    EXPECT_EQ(ContentAddress::baseUrl(), server->baseUrl());
    const std::string address = ContentAddress::Resolve("{content}/ads_config.json?t=", "ads.configurationUrl");
    EXPECT_EQ(address, server->baseUrl() + "/ads_config.json?t=");
    httplib::Client client("127.0.0.1", server->port());
    auto answer = client.Get("/ads_config.json?t=1766640000");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_NE(answer->body.find("\"com.shuttletrails.game\""), std::string::npos);
    // A path that climbs out of the served folder is answered with 403.
    EXPECT_EQ(client.Get("/../config/settings.json")->status, 403);
    // An operator's address elsewhere is left as it is.
    EXPECT_EQ(ContentAddress::Resolve("https://cdn.example/ads.json?t=", "ads.configurationUrl"), "https://cdn.example/ads.json?t=");
}

TEST_F(ContentServerLaunchThreads, SwitchedOffContentAddressesAreUnusableAndSaidSoOnce) {
    engine::Settings settings(nlohmann::json{{"contentServer", {{"enabled", false}}},
                                             {"ads", {{"configurationUrl", "{content}/ads_config.json?t="}}}});
    engine::LogCapture log;
    EXPECT_FALSE(ContentServerLaunch::StartIfEnabled(settings, ST_ASSETS_DIR, "/nonexistent"));
    // The address is asked for twice on purpose: both answers are empty, but the warning counted
    // below may appear only once.
    EXPECT_TRUE(ContentAddress::FromSettings(settings, "ads.configurationUrl").empty());
    EXPECT_TRUE(ContentAddress::FromSettings(settings, "ads.configurationUrl").empty());
    size_t said = 0;
    for (const auto& line : log.Lines())
        if (line.text.find("ads.configurationUrl: {content}/ads_config.json?t= needs the content server, which is off "
                           "(contentServer.enabled is false)") != std::string::npos)
            ++said;
    EXPECT_EQ(said, 1u);
    EXPECT_EQ(ContentAddress::Resolve("http://127.0.0.1:9/feed.json", "promo.linksUrl"), "http://127.0.0.1:9/feed.json");
}

TEST_F(ContentServerLaunchThreads, APortThatCannotBeHadLeavesTheGameWithoutTheServer) {
    engine::LogCapture log;  // declared first: it outlives the server's threads
    auto first = ContentServerLaunch::Start(engine::Settings(), ST_ASSETS_DIR, "/nonexistent");
    ASSERT_TRUE(first);
    // The first server already listens on this port, so the second start is sure to fail. The
    // first must stay alive until the end of the test for that to hold.
    engine::Settings settings(nlohmann::json{{"contentServer", {{"port", first->port()}}}});
    EXPECT_FALSE(ContentServerLaunch::StartIfEnabled(settings, ST_ASSETS_DIR, "/nonexistent"));
    EXPECT_TRUE(ContentAddress::Resolve("{content}/x", "ads.configurationUrl").empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot listen"));
    // The address's line says why the server is off: its port, not a setting nobody changed.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "which is off (it cannot listen on 127.0.0.1:" +
                                                            std::to_string(first->port()) + ")"));
    EXPECT_FALSE(log.Contains("contentServer.enabled"));
}

}  // namespace
}  // namespace game

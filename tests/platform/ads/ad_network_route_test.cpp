/*
 * Checks how the ad route answers load requests, and how creatives are parsed from JSON. Requests
 * are handed straight to Answer as HttpExchange values, so no server is involved. A successful
 * body is parsed back with AdCreative::Parse, which ties the two halves together.
 */
#include "platform/ads/ad_network_route.h"
#include "tests/platform/ads/shipped_ad_network_file.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Only title and format vary between tests; the other fields just have to be valid.
AdCreative Creative(std::string title, AdFormat format) {
    return AdCreative{std::move(title), "ads/x.png", "https://shuttletrails.example/x", 0.01, "USD", format};
}

// Builds a valid load by default, so a test spoils one part at a time.
HttpExchange Load(std::string unit, std::string format, std::string method = "GET") {
    return HttpExchange{std::move(method), "/networks/direct/load", {{"unit", std::move(unit)}, {"format", std::move(format)}}, ""};
}

// Each load takes the next creative of the requested format and wraps around: A, C, then A again.
// The banner B is skipped.
TEST(AdNetworkRouteTest, LoadsTakeTheCreativesOfTheirFormatInTurn) {
    AdNetworkRoute network({Creative("A", AdFormat::Interstitial), Creative("B", AdFormat::Banner),
                            Creative("C", AdFormat::Interstitial)});
    std::vector<std::string> titles;
    for (int i = 0; i < 3; ++i) {
        HttpAnswer answer = network.Answer(Load("unit-1", "interstitial"));
        // Stops here on a refusal, since only a 200 is expected to carry a creative.
        ASSERT_EQ(answer.status, 200);
        auto creative = AdCreative::Parse(answer.body, nullptr);
        ASSERT_TRUE(creative);
        EXPECT_EQ(creative->format, AdFormat::Interstitial);
        titles.push_back(creative->title);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"A", "C", "A"}));
}

// A known format without a creative is 204, while an empty unit or an unknown format is 400. The
// wrong method on the right path is 405, and another path is 404.
TEST(AdNetworkRouteTest, RefusesWhatIsNotALoadAndAnswersNoFillForAFormatItLacks) {
    AdNetworkRoute network({Creative("A", AdFormat::Interstitial)});
    struct Case {
        HttpExchange exchange;
        int status;
    } cases[] = {
        {Load("unit-1", "rewarded"), 204},
        {Load("", "interstitial"), 400},
        {Load("unit-1", "poster"), 400},
        {Load("unit-1", "interstitial", "POST"), 405},
        {HttpExchange{"GET", "/networks/direct/../../etc", {}, ""}, 404},
    };
    for (const Case& c : cases) EXPECT_EQ(network.Answer(c.exchange).status, c.status) << c.exchange.path;
}

TEST(AdNetworkRouteTest, TheShippedInventoriesOfferEveryFormatTheirAdaptersUse) {
    // The two inventories differ in one format: rewarded for the first, rewarded_interstitial for
    // the second.
    for (auto [name, formats] :
         {std::pair{"mediation", std::vector{"interstitial", "rewarded", "app_open", "banner"}},
          std::pair{"direct", std::vector{"interstitial", "rewarded_interstitial", "app_open", "banner"}}}) {
        auto network = AdNetworkRoute::FromFile(test::ShippedAdNetworkFile(name));
        for (const char* format : formats) EXPECT_EQ(network->Answer(Load("u", format)).status, 200) << name << " " << format;
    }
}

// The cases are text that is not JSON, an absent title, a negative revenue and an unknown format.
TEST(AdCreativeTest, ADocumentMissingAPartIsNoCreative) {
    const char* bad[] = {
        "not json",
        R"({"picture":"p","link":"l","revenue":1,"format":"banner"})",
        R"({"title":"t","picture":"p","link":"l","revenue":-1,"format":"banner"})",
        R"({"title":"t","picture":"p","link":"l","revenue":1,"format":"poster"})",
    };
    for (const char* text : bad) {
        // A fresh string for each case, so a message left from an earlier one cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(AdCreative::Parse(text, &error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace platform

/*
 * Builds a small site folder on disk and checks what the view reports about its ad configuration,
 * promotion documents and pictures. SetUp writes the promotion files, a test adds ads_config.json,
 * and View then makes a new view for the ad address it is given. Addresses that begin with
 * {content} are looked up in the site folder, while others are reported as served elsewhere.
 * Report gives the findings as JSON, and Handle answers requests for the page and the API.
 */
#include "app/remote_configuration_view.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace game {
namespace {

namespace fs = std::filesystem;

// The folder is created first because opening a stream doesn't do it. The stream is a temporary,
// so it is flushed and closed by the end of the statement and the view can read the whole file.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A site with an ad configuration and one promotion list, each with the faults an operator
// makes by hand.
class RemoteConfigurationViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run side by side out of each other's
        // folders.
        site_ = fs::temp_directory_path() / ("remote-view-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(site_);
        // The comma expression creates the folder and then yields the target path. Arguments are
        // evaluated before the call, so the folder exists by the time copy_file needs it.
        fs::copy_file(fs::path(ST_ASSETS_DIR) / "remote/promo/list1/icons/game1.png", (fs::create_directories(site_ / "p"), site_ / "p/good.png"));
        Write(site_ / "p/broken.png", "not a picture");
        // Gameurl2 is a number where text is expected, so the document parses but one of its
        // members is wrong.
        Write(site_ / "p/links.json", R"({"Gameurl1": "market://details?id=a", "Gameurl2": 7})");
        Write(site_ / "p/names.json", "{ not json");
    }
    void TearDown() override { fs::remove_all(site_); }

    RemoteConfigurationView View(const std::string& adAddress) {
        // The extra braces make "lists" an array holding one object, which the tests read back as
        // element 0. The limits are 1,048,576 bytes and 1024 pixels a side, and no second picture
        // is given on purpose.
        nlohmann::json promo = {{"maxPictureBytes", 1 << 20}, {"maxPictureSide", 1024},
                                {"lists", {{{"links", "{content}/p/links.json"}, {"names", "{content}/p/names.json"},
                                            {"imagePromotion", "https://cdn.example/promotion.json"},
                                            {"icons", {"{content}/p/good.png", "{content}/p/broken.png", "{content}/p/missing.png"}},
                                            {"firstPicture", "{content}/p/good.png"}}}}};
        // The bundle id and version given here are what the ad records are matched against, so the
        // cases below depend on both.
        return RemoteConfigurationView(site_, {"com.shuttletrails.game", "2.0"}, adAddress, promo);
    }

    fs::path site_;
};

TEST_F(RemoteConfigurationViewTest, SaysWhichAdRecordMatchesAndWhatTheReaderWouldComplainOf) {
    struct Case {
        const char* name;
        std::string document;
        std::vector<std::string> problems;
        int matching;
    };
    const Case cases[] = {
        {"one record matches", R"({"AdIds":[{"BundleId":"other"},{"BundleId":"com.shuttletrails.game","InGameAdsDelayTime":"90"}]})", {}, 1},
        {"none matches", R"({"AdIds":[{"BundleId":"other"}]})", {"no record has BundleId com.shuttletrails.game: the game keeps its own switches"}, 0},
        {"a delay that is no whole number", R"({"AdIds":[{"BundleId":"com.shuttletrails.game","InterstitialAdDelayTime":"12.5"}]})",
         {"record 0: InterstitialAdDelayTime \"12.5\" is not a whole number of seconds; the rest of the document is not applied"}, 1},
        {"this version switched off", R"({"AdIds":[{"BundleId":"com.shuttletrails.game","BundleVersionCode":"2.0"}]})",
         {"record 0: every ad is off for version 2.0"}, 1},
        {"two records match", R"({"AdIds":[{"BundleId":"com.shuttletrails.game"},{"BundleId":"com.shuttletrails.game"}]})",
         {"2 records have BundleId com.shuttletrails.game: each is applied in turn, the last one wins"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(site_ / "ads_config.json", c.document);
        // The section is copied because the view is a temporary that is gone after this statement.
        // A new view for each case reads the file just written.
        const nlohmann::json ads = View("{content}/ads_config.json?t=").Report()["adConfiguration"];
        // The full list is compared, so an extra or reworded problem fails too. An empty vector
        // becomes an empty JSON array and not null, which is what a clean case must report.
        EXPECT_EQ(ads["problems"], nlohmann::json(c.problems));
        int matching = 0;
        // Each true adds 1, so the case with two equal ids gives 2 and the one with a foreign id
        // gives 0.
        for (const auto& record : ads["records"]) matching += record["matches"].get<bool>();
        EXPECT_EQ(matching, c.matching);
    }
    // This is valid JSON but an array where an object with AdIds is expected, and it has to end in
    // one problem.
    Write(site_ / "ads_config.json", "[1, 2]");
    EXPECT_EQ(View("{content}/ads_config.json?t=").Report()["adConfiguration"]["problems"].size(), 1u);
    // The file is still in the site folder, but this address doesn't point there, so the view
    // can't judge the document.
    const auto elsewhere = View("https://cdn.example/ads.json?t=").Report()["adConfiguration"]["problems"];
    ASSERT_EQ(elsewhere.size(), 1u);
    EXPECT_NE(elsewhere[0].get<std::string>().find("served elsewhere"), std::string::npos);
}

TEST_F(RemoteConfigurationViewTest, ChecksEachPromotionDocumentAndPicture) {
    // One matching record keeps the ad side free of faults, so this test is about the promotion
    // list.
    Write(site_ / "ads_config.json", R"({"AdIds":[{"BundleId":"com.shuttletrails.game"}]})");
    const nlohmann::json list = View("{content}/ads_config.json?t=").Report()["promotionLists"][0];
    const nlohmann::json& pictures = list["pictures"];
    ASSERT_EQ(pictures.size(), 5u);  // three icons, the first picture, the second (no address)
    EXPECT_TRUE(pictures[0]["loads"]);
    EXPECT_EQ(pictures[0]["size"], "256 x 256");
    EXPECT_FALSE(pictures[1]["loads"]);
    EXPECT_NE(pictures[1]["problem"].get<std::string>().find("does not decode"), std::string::npos);
    // The address loses its {content} part and is reported as the path a client would ask the
    // server for.
    EXPECT_EQ(pictures[2]["problem"], "the content server answers 404 for /p/missing.png");
    EXPECT_TRUE(pictures[3]["loads"]);
    // The second picture has no entry in the configuration, yet it still gets its own place in the
    // list.
    EXPECT_EQ(pictures[4]["problem"], "no address: the game fetches nothing");
    // The problems are joined into one text so that each expected phrase is found wherever it
    // stands, without fixing their order or number.
    const std::string problems = list["problems"].dump();
    for (const char* expected : {"links document: Gameurl2 is missing or not text", "names document is not JSON",
                                 "imagePromotion document: served elsewhere"})
        EXPECT_NE(problems.find(expected), std::string::npos) << expected << " in " << problems;
    // The member that is right is still shown, although Gameurl2 in the same document is reported
    // as a problem.
    EXPECT_EQ(list["documents"][0]["members"]["Gameurl1"], "market://details?id=a");
}

TEST_F(RemoteConfigurationViewTest, ThePageShowsTheDocumentsMarkupAsText) {
    // The id comes from the document and lands in the page, so it has to be escaped or a browser
    // would run it.
    Write(site_ / "ads_config.json", R"({"AdIds":[{"BundleId":"<script>alert(1)</script>"}]})");
    const platform::HttpAnswer page = View("{content}/ads_config.json?t=").Handle({"GET", RemoteConfigurationView::kPagePath, {}, ""});
    ASSERT_EQ(page.status, 200);
    // This also requires that the page has no bare script tag of its own, as the search covers the
    // whole body.
    EXPECT_EQ(page.body.find("<script>"), std::string::npos);
    EXPECT_NE(page.body.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    // The API path refuses a POST with 405, even for a view whose ad address is empty.
    EXPECT_EQ(View("").Handle({"POST", RemoteConfigurationView::kApiPath, {}, ""}).status, 405);
}

}  // namespace
}  // namespace game

/*
 * Runs the promotion readers and image promotions against a local HTTP server and checks what they
 * take from documents and pictures, what they keep when an answer is bad, and when a picture is
 * shown. A test sets answers per path with Serve, points a reader or manager at the server, lets
 * Settle run frames until no request is pending, and then looks at the fields, the log and the
 * recorded requests. Server handlers run beside the test's own thread, so the answers and records
 * they share are locked. The last test stands apart and checks picture limits read from settings.
 */
#include "core/system/application.h"
#include "core/system/logger.h"
#include "core/storage/settings.h"
#include "core/net/web_requests.h"
#include "promo/promo_download.h"
#include "tests/promo/promo_scene.h"
#include "tests/support/jpeg_writer.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/png_writer.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

namespace game::test {
namespace {

using namespace std::chrono_literals;

// Makes a flat square picture with four bytes a pixel, so Png(16) encodes 16 * 16 * 4 = 1024 bytes
// of 180. The result is a string because that is what a Reply carries as its body.
std::string Png(int side) {
    const auto png = engine::test::EncodePng(side, side, std::vector<uint8_t>(static_cast<size_t>(side * side * 4), 180));
    return std::string(png.begin(), png.end());
}

std::string Jpeg(int side) {
    const auto jpeg = engine::test::EncodeJpeg(side, side, std::vector<uint8_t>(static_cast<size_t>(side * side * 4), 180));
    return std::string(jpeg.begin(), jpeg.end());
}

// Names four games and leaves out the fifth, so a test can see that a link missing from the
// document keeps its scene value. "Extra" is a member the reader has to pass over.
const char* const kLinks =
    R"({"Gameurl1":"market://details?id=com.ours.rally","Gameurl2":"market://details?id=com.ours.ferry",)"
    R"("Gameurl3":"market://details?id=com.ours.taxi","Gameurl4":"market://details?id=com.ours.plough","Extra":"x"})";
const char* const kNames =
    R"({"GameName1":"Road Rally","GameDesc1":"Race the dunes.","GameName2":"Harbour Ferry","GameDesc2":"Dock in a storm.",)"
    R"("GameName3":"Sky Taxi","GameDesc3":"Land on roofs.","GameName4":"Snow Plough","GameDesc4":"Clear the pass."})";

// A feed server whose answers a test sets per path; it counts requests and the most
// pictures it was ever asked for at once.
class PromoFeedThreads : public PromoSceneTest {
public:
    // The defaults suit a JSON document, so {200, kLinks} is a complete answer; pictures have to
    // give their own type.
    struct Reply {
        int status = 200;
        std::string body;
        std::string type = "application/json";
    };

    PromoFeedThreads()
        : server_([this](httplib::Server& server) {
              server.Get(R"(/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
                  const bool picture = request.path.starts_with("/icons/");
                  // Counted before the sleep and outside the lock: a second picture request that
                  // arrives while the first still sleeps gets 2 from its own increment, and that
                  // value goes into the maximum below.
                  const int inFlight = picture ? ++picturesInFlight_ : 0;
                  if (picture) std::this_thread::sleep_for(15ms);  // long enough for a second request to overlap
                  Reply answer;
                  {
                      std::lock_guard lock(mutex_);
                      requested_.push_back(request.path);
                      if (picture) mostPicturesAtOnce_ = std::max(mostPicturesAtOnce_, inFlight);
                      auto it = answers_.find(request.path);
                      // A path no test has set answers 404, so Feed may point at addresses a test
                      // doesn't serve. The answer is copied under the lock, so a later Serve can't
                      // change it while it is being sent.
                      answer = it == answers_.end() ? Reply{404, "missing", "text/plain"} : it->second;
                  }
                  // Counted down before the handler returns and the response goes out. A client
                  // that waits for one picture before asking for the next is therefore not counted
                  // as overlapping.
                  if (picture) --picturesInFlight_;
                  response.status = answer.status;
                  response.set_content(answer.body, answer.type);
              });
          }) {}

    // A second call for the same path replaces the first answer, which the tests use to change one
    // icon or to go through a table of cases.
    void Serve(const std::string& path, Reply answer) {
        std::lock_guard lock(mutex_);
        answers_[path] = std::move(answer);
    }
    // Returns a copy, so the caller can walk through it while handlers may still be adding paths.
    std::vector<std::string> Requested() {
        std::lock_guard lock(mutex_);
        return requested_;
    }
    int MostPicturesAtOnce() {
        std::lock_guard lock(mutex_);
        return mostPicturesAtOnce_;
    }

    // Points the reader of list 0 at this server, with five icons.
    JsonParsing& Feed() {
        JsonParsing& reader = *readers[0];
        reader.ServerUrlForLinks = server_.Url("/links.json");
        reader.ServerUrlForNameAndDescription = server_.Url("/names.json");
        reader.GameImagesURLs.clear();
        for (int i = 1; i <= 5; ++i) reader.GameImagesURLs.push_back(server_.Url("/icons/game" + std::to_string(i) + ".png"));
        // Small limits keep the oversized cases cheap: a picture 65 pixels wide breaks the first,
        // a body of 70 KiB the second.
        reader.pictureLimits.maxSide = 64;
        reader.pictureLimits.maxBytes = 64 * 1024;
        return reader;
    }

    // Steps frames, giving the server real time, until `done` or a generous deadline.
    bool FramesUntil(const std::function<bool()>& done) {
        // Checks before each frame, so a condition that already holds costs no frame. The limit is
        // 3000 frames, 50 game seconds at 60 frames a second, with at least three real seconds of
        // sleep for the server; the last check covers the final frame.
        for (int i = 0; i < 3000; ++i) {
            if (done()) return true;
            Frames(1);
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }
    // Frames until every request of the readers and managers has ended.
    void Settle() {
        // The first wait can end at once, because a reader that hasn't run a frame yet has nothing
        // pending. The two frames after it let such requests, or ones that follow from a finished
        // answer, go out, and the second wait sees them through. The function returns void because
        // ASSERT_TRUE requires it.
        ASSERT_TRUE(FramesUntil([] { return engine::WebRequests::Current().system().pendingCount() == 0; }));
        Frames(2);
        ASSERT_TRUE(FramesUntil([] { return engine::WebRequests::Current().system().pendingCount() == 0; }));
    }

    // Guards answers_, requested_ and mostPicturesAtOnce_. picturesInFlight_ is atomic instead, as
    // handlers change it without holding the lock.
    std::mutex mutex_;
    std::map<std::string, Reply> answers_;
    std::vector<std::string> requested_;
    std::atomic<int> picturesInFlight_{0};
    int mostPicturesAtOnce_ = 0;
    // Keep this member last: it is then built after, and destroyed before, the mutex and
    // containers that its handler reaches through `this`.
    engine::test::LoopbackHttpServer server_;
};

TEST_F(PromoFeedThreads, OfflineTheReaderKeepsItsOfflineLinksAndFetchesNothing) {
    // Replaces the reachable network that SetUp chose, before the reader has run a frame in this
    // test.
    engine::Reachability::Override(engine::NetworkReachability::NotReachable);
    JsonParsing& reader = Feed();
    // The server has a good answer ready, so an unchanged link shows that the reader didn't ask,
    // not that the fetch failed.
    Serve("/links.json", {200, kLinks});
    engine::LogCapture log;
    Frames(30);
    EXPECT_TRUE(Requested().empty());
    EXPECT_EQ(reader.Game1UrlWithoutInternet, "market://details?id=offline.Reader0.game1");
    EXPECT_FALSE(reader.SlotHasPicture(0));

    CustomNativeAdAutoLoader* panel = MakeSmallPanel(CustomPrmotionalListNo::ListNo1);
    EXPECT_FALSE(panel->IconObject->activeSelf()) << "nothing is shown without a network";
    // Compares against the count before the call, so addresses opened earlier don't matter. Id 0
    // stands for game 1, whose offline link must still open although the panel shows no icon.
    const size_t opened = engine::Application::openedUrls().size();
    panel->ShowGameWithId(0);
    ASSERT_EQ(engine::Application::openedUrls().size(), opened + 1);
    EXPECT_EQ(engine::Application::openedUrls().back(), "market://details?id=offline.Reader0.game1");
}

TEST_F(PromoFeedThreads, TheFeedFillsLinksNamesAndIconsOnePictureAtATime) {
    JsonParsing& reader = Feed();
    Serve("/links.json", {200, kLinks});
    Serve("/names.json", {200, kNames});
    // Sides run from 9 to 13, so the width tells which picture landed in which slot: game 1 gives
    // 9 in slot 0, game 5 gives 13 in slot 4.
    for (int i = 1; i <= 5; ++i) Serve("/icons/game" + std::to_string(i) + ".png", {200, Png(8 + i), "image/png"});
    // Keeps the side of 11 that the width check expects for slot 2, and keeps the path ending in
    // .png although the content is JPEG.
    Serve("/icons/game3.png", {200, Jpeg(11), "image/jpeg"});  // a feed's icons may be JPEG too
    Settle();

    EXPECT_EQ(reader.Game1UrlWithoutInternet, "market://details?id=com.ours.rally");
    EXPECT_EQ(reader.Game4UrlWithoutInternet, "market://details?id=com.ours.plough");
    EXPECT_EQ(reader.Game5UrlWithoutInternet, "market://details?id=offline.Reader0.game5") << "game 5 keeps the scene's";
    EXPECT_EQ(reader.gameNames, (std::vector<std::string>{"Road Rally", "Harbour Ferry", "Sky Taxi", "Snow Plough"}));
    EXPECT_EQ(reader.gameDescriptions[3], "Clear the pass.");
    for (size_t slot = 0; slot < 5; ++slot) {
        ASSERT_TRUE(reader.SlotHasPicture(slot)) << slot;
        EXPECT_EQ(reader.GameImageArray[slot]->texture->width, 9 + static_cast<int>(slot));
        EXPECT_TRUE(reader.GameImageArray[slot]->texture->pixels.empty()) << "not decoded before it is drawn";
    }
    // The width was known without pixels; this call decodes them, giving 11 * 11 * 4 = 484 bytes
    // for the JPEG.
    ASSERT_TRUE(reader.GameImageArray[2]->texture->EnsurePixels());
    EXPECT_EQ(reader.GameImageArray[2]->texture->pixels.size(), 11u * 11u * 4u);
    EXPECT_EQ(MostPicturesAtOnce(), 1);
    std::vector<std::string> pictures;
    // The two documents are left out because their place among the requests doesn't matter here.
    // Comparing the whole list proves the order of the icons and that none was fetched twice.
    for (const std::string& path : Requested())
        if (path.starts_with("/icons/")) pictures.push_back(path);
    EXPECT_EQ(pictures, (std::vector<std::string>{"/icons/game1.png", "/icons/game2.png", "/icons/game3.png",
                                                  "/icons/game4.png", "/icons/game5.png"}));
}

TEST_F(PromoFeedThreads, ADocumentThatFailsNeverErasesWhatIsInPlace) {
    struct Case {
        const char* name;
        Reply answer;
    };
    // One answer serves both documents of a case, so some bodies carry a member for each. The
    // server error holds a well-formed link on purpose: a reader that ignored the status would
    // take it and fail the check.
    const Case cases[] = {
        {"server error", {500, "{\"Gameurl1\":\"market://details?id=wrong\"}"}},
        {"not found", {404, ""}},
        {"not JSON", {200, "<html>maintenance</html>"}},
        {"members missing", {200, "{\"Gameurl9\":\"x\",\"GameName9\":\"x\"}"}},
        {"members of another kind", {200, "{\"Gameurl1\":7,\"GameName1\":null}"}},
        {"not an object", {200, "[\"market://details?id=wrong\"]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new reader for each case starts from untouched scene links, so nothing left by one
        // case can hide a failure in the next. It has no icon addresses, which leaves just the two
        // documents to fetch.
        JsonParsing* reader = MakeReader("Fresh");
        reader->ServerUrlForLinks = server_.Url("/bad-links.json");
        reader->ServerUrlForNameAndDescription = server_.Url("/bad-names.json");
        reader->gameNames = {"Kept 1", "Kept 2", "Kept 3", "Kept 4"};
        Serve("/bad-links.json", c.answer);
        Serve("/bad-names.json", c.answer);
        Settle();
        EXPECT_EQ(reader->Game1UrlWithoutInternet, "market://details?id=offline.Fresh.game1");
        EXPECT_EQ(reader->Game4UrlWithoutInternet, "market://details?id=offline.Fresh.game4");
        EXPECT_EQ(reader->gameNames[0], "Kept 1");
        // Takes this case's reader out of play before the next one runs its frames.
        reader->gameObject()->SetActive(false);
    }
}

TEST_F(PromoFeedThreads, APictureThatIsNotOneIsCutShortOrTooLargeLeavesItsSlotEmpty) {
    JsonParsing& reader = Feed();
    const std::string good = Png(16);
    Serve("/icons/game1.png", {200, "GIF89a but not really", "image/gif"});
    Serve("/icons/game2.png", {200, good.substr(0, good.size() / 2), "image/png"});
    // Even unpacked, 65 * 65 * 4 = 16900 bytes stay below the byte limit of 65536, so it is the
    // side limit that refuses this one.
    Serve("/icons/game3.png", {200, Png(65), "image/png"});  // one pixel over the side limit
    // 70 * 1024 = 71680 bytes against a limit of 65536. The content isn't a picture either, but
    // the size has to be what the warning reports.
    Serve("/icons/game4.png", {200, std::string(70 * 1024, 'x'), "application/octet-stream"});  // over the byte limit
    Serve("/icons/game5.png", {200, good, "image/png"});
    engine::LogCapture log;
    Settle();
    for (size_t slot = 0; slot < 4; ++slot) EXPECT_FALSE(reader.SlotHasPicture(slot)) << slot;
    EXPECT_TRUE(reader.SlotHasPicture(4)) << "the pictures after a failed one are still fetched";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "game1.png: Cannot decode texture"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "game2.png: Cannot decode texture"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "65x65 is larger than 64 pixels a side"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "exceeds the limit of 65536 bytes"));
}

TEST_F(PromoFeedThreads, APictureDamagedInsideIsFoundWhenFirstDrawnAndItsSlotCountsAsEmpty) {
    JsonParsing& reader = Feed();
    std::string damaged = Png(16);
    // A PNG opens with 8 bytes of signature and 25 of header chunk, then 8 for the next chunk's
    // length and type, 41 in all; its closing chunk takes the last 12. Flipping bits just between
    // these leaves the size readable and the end in place while the picture data is ruined.
    for (size_t i = 41; i < damaged.size() - 12; ++i) damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
    Serve("/icons/game1.png", {200, damaged, "image/png"});
    Settle();
    ASSERT_TRUE(reader.SlotHasPicture(0)) << "its header and its end are whole";
    // The capture starts after the download, so the warning must come from the decoding below and
    // not from the fetch.
    engine::LogCapture log;
    EXPECT_FALSE(reader.GameImageArray[0]->texture->EnsurePixels());
    EXPECT_FALSE(reader.SlotHasPicture(0));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "game1.png not shown: Cannot decode texture"));
}

TEST_F(PromoFeedThreads, TheImagePromotionPromotesTheOtherGameWhenTheFirstIsThisOne) {
    struct Case {
        const char* name;
        std::string firstBundle;
        bool first;
    };
    const std::string ours = engine::Application::identifier();
    // The identifier of the running game decides. With com.ours.rally as the first bundle the
    // first link and the picture of side 20 are expected; with the game's own identifier the flag
    // turns false and the second link and side 24 follow.
    const Case cases[] = {{"another game first", "com.ours.rally", true}, {"this game first", ours, false}};
    Serve("/first.png", {200, Png(20), "image/png"});
    Serve("/second.png", {200, Png(24), "image/png"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Serve("/chartboost.json", {200, nlohmann::json{{"FirstGameBundleID", c.firstBundle},
                                                        {"Gameurl1", "market://details?id=first"},
                                                        {"Gameurl2", "market://details?id=second"}}.dump()});
        ChartboostManager* manager = MakeManager("Fresh");
        manager->serverlink = server_.Url("/chartboost.json");
        manager->ChartboostImageLink = server_.Url("/first.png");
        manager->ChartboostSecondImageLink = server_.Url("/second.png");
        Settle();
        EXPECT_EQ(manager->firstChartboostImageFlag, c.first);
        EXPECT_EQ(manager->GameURL, c.first ? "market://details?id=first" : "market://details?id=second");
        ASSERT_TRUE(manager->isImageDownloaded);
        EXPECT_EQ(manager->ChartboostImage->texture->width, c.first ? 20 : 24);
        EXPECT_FALSE(manager->ChartboostBg->activeSelf()) << "the picture waits for the next trigger";

        // With the picture in place, a trigger opens the panel at once; going to the store closes
        // it again and opens exactly one address, the one the document chose.
        manager->showchartBoost();
        EXPECT_TRUE(manager->ChartboostBg->activeSelf());
        const size_t opened = engine::Application::openedUrls().size();
        manager->GoToPlayStore();
        EXPECT_FALSE(manager->ChartboostBg->activeSelf());
        ASSERT_EQ(engine::Application::openedUrls().size(), opened + 1);
        EXPECT_EQ(engine::Application::openedUrls().back(), manager->GameURL);
        manager->gameObject()->SetActive(false);
    }
}

TEST_F(PromoFeedThreads, AnImagePromotionDocumentThatIsNotOneObjectIsRefused) {
    Serve("/first.png", {200, Png(20), "image/png"});
    // The object inside the array would be a valid promotion by itself, so taking its first
    // element would change GameURL and fail the test.
    Serve("/chartboost.json", {200, R"([{"FirstGameBundleID":"com.ours.rally","Gameurl1":"market://details?id=first"}])"});
    engine::LogCapture log;
    ChartboostManager* manager = MakeManager("Fresh");
    const std::string sceneLink = manager->GameURL;
    manager->serverlink = server_.Url("/chartboost.json");
    manager->ChartboostImageLink = server_.Url("/first.png");
    Settle();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is not a JSON object but array, nothing taken from it"));
    EXPECT_FALSE(manager->isImageDownloaded) << "no document, no picture";
    EXPECT_EQ(manager->GameURL, sceneLink);
    // The picture is served and its address set, so its absence from the requests shows that the
    // manager waits for a usable document before it asks.
    for (const std::string& path : Requested()) EXPECT_NE(path, "/first.png");
}

TEST_F(PromoFeedThreads, AShowBeforeThePictureArrivedFetchesItAndShowsNothingYet) {
    ChartboostManager* manager = MakeManager("Fresh");
    // No answer is set for this path, so the server returns 404 and the link given by MakeManager
    // stays.
    manager->serverlink = server_.Url("/absent.json");  // the document fails: the first game stays
    manager->ChartboostImageLink = server_.Url("/first.png");
    Serve("/first.png", {200, Png(20), "image/png"});
    Settle();
    EXPECT_FALSE(manager->isImageDownloaded);
    EXPECT_EQ(manager->GameURL, "market://details?id=offline.Fresh");

    // The first call finds no picture and merely starts the fetch. Its arrival doesn't open the
    // panel by itself; it takes the second call to show it.
    manager->showchartBoost();
    EXPECT_FALSE(manager->ChartboostBg->activeSelf());
    Settle();
    EXPECT_TRUE(manager->isImageDownloaded);
    EXPECT_FALSE(manager->ChartboostBg->activeSelf());
    manager->showchartBoost();
    EXPECT_TRUE(manager->ChartboostBg->activeSelf());
}

}  // namespace
}  // namespace game::test

namespace game {

// Picture limits outside their ranges are refused, each with one error, and the defaults
// kept: a negative side must not lift the limit, a negative timeout must not mean "none".
TEST(PictureLimitsTest, LimitsOutsideTheirRangesKeepTheDefaults) {
    // Taken from a default-constructed object, so the test follows when the defaults change.
    const PictureLimits defaults;
    const struct {
        const char* member;
        double value;
    } cases[] = {{"maxPictureSide", -1}, {"maxPictureSide", 0}, {"maxPictureSide", 1e9},
                 {"timeoutSeconds", -1}, {"timeoutSeconds", 0}, {"maxPictureBytes", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + std::to_string(c.value));
        engine::LogCapture log;
        // Sets one member and leaves the others out. Exactly one error therefore also shows that
        // absent members aren't reported, and comparing all three fields shows that a bad value
        // doesn't disturb its neighbours.
        const PictureLimits limits = PictureLimits::FromSettings(engine::Settings(nlohmann::json{{"promo", {{c.member, c.value}}}}));
        EXPECT_EQ(limits.maxSide, defaults.maxSide);
        EXPECT_EQ(limits.maxBytes, defaults.maxBytes);
        EXPECT_EQ(limits.timeoutSeconds, defaults.timeoutSeconds);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("promo.") + c.member));
    }
}

}  // namespace game

/*
 * Opens an interstitial in a running engine and steps frames until the watcher has closed it, once
 * with game time running and once with it held. MeetOneAd does the run and hands back the
 * watcher's fault text; the tests judge that text, and the transcript filled by the watcher's
 * callback.
 */
#include "app/ad_watcher.h"
#include "core/flow/time.h"
#include "core/flow/time_hold.h"
#include "platform/ads/ad_overlay.h"
#include "tests/support/engine_fixture.h"

#include <string>
#include <vector>

namespace game {
namespace {

// One plain interstitial on screen, met by the watcher after every frame until it closes it.
class AdWatcherTest : public engine::testing::EngineTest {
protected:
    std::string MeetOneAd(bool gameStopped) {
        AdWatcher watcher([this](const std::string& line) { transcript.push_back(line); });
        engine::TimeHold adHold("the ad under test");
        platform::AdCreative creative;
        creative.title = "An ad";
        platform::AdOverlay::Open(creative, nullptr, {});
        if (gameStopped) adHold.Take();
        // The bound of 600 frames ends the loop when the ad is not closed, so the test fails on
        // the count below instead of hanging.
        for (int frame = 0; frame < 600 && watcher.adsClosed() == 0; ++frame) {
            Frames(1);
            AdWatcher::AfterFrame();
        }
        EXPECT_EQ(watcher.adsClosed(), 1);
        return AdWatcher::Fault();
    }
    std::vector<std::string> transcript;
};

TEST_F(AdWatcherTest, AnAdUnderWhichTheGameClockRanIsAFault) {
    const std::string fault = MeetOneAd(false);
    EXPECT_NE(fault.find("s of game time passed under a full-screen ad (interstitial)"), std::string::npos) << fault;
}

TEST_F(AdWatcherTest, AnAdThatStopsTheGameIsMetWithoutAFault) {
    EXPECT_EQ(MeetOneAd(true), "");
    EXPECT_EQ(transcript.front(), "ad shown: interstitial");
}

}  // namespace
}  // namespace game

#include "core/system/debug_extensions.h"
#include "core/system/logger.h"
#include "tests/ads/ad_system_fixture.h"

namespace game {
namespace {

using engine::DebugExtensions;
using engine::LogCapture;

// The ad networks narrate through the logging gate: a mediated rewarded ad pays its reward
// whatever the gate says, and says so in the log only when the gate is open.
class AdLogGateThreads : public testing::AdSystemTest {};

TEST_F(AdLogGateThreads, TheNetworksNarrationFollowsTheGateAndTheRewardDoesNot) {
    ASSERT_TRUE(StartedAndLoaded());
    struct Case {
        const char* name;
        bool withComponent, onlyInEditor, enabled;
        bool narrated;
    };
    const Case cases[] = {
        {"no logging component", false, true, true, false},
        {"the shipped flags", true, true, true, false},
        {"logging switched off", true, false, false, false},
        {"the gate opened", true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DebugExtensions* logging = nullptr;
        if (c.withComponent) {
            logging = Make("Logging")->AddComponent<DebugExtensions>();
            logging->onlyDebugInEditorMode = c.onlyInEditor;
            logging->debugEnabled = c.enabled;
        }
        LogCapture log;
        int paid = 0;
        facade->lastTimeRewardedInterstitialAdCalled = -1000;
        ASSERT_TRUE(facade->ShowRewardedAd(false, [&] { ++paid; }));
        ASSERT_NE(mediationSdk->overlay(), nullptr);
        ASSERT_TRUE(WatchAndClose());
        ASSERT_TRUE(FramesUntil([&] { return paid == 1; }, 120));
        EXPECT_EQ(log.Contains(engine::LogLevel::Info, "Rewarded ad received reward"), c.narrated);
        // The facade's own account of the payment is the game's, not the network's narration.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Rewarded ad reward paid"));
        ASSERT_TRUE(FramesUntil([&] { return mediationSdk->IsReady("m-rewarded"); }));
        if (logging) engine::Object::Destroy(logging->gameObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace game

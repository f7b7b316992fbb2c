/*
 * Checks the key that takes the game offline and back. One F8 tap pins reachability to none and a
 * second removes the pin, with a toast announcing each change.
 */
#include "device/offline_switch.h"

#include "ads/show_ads_controller.h"
#include "core/system/reachability.h"
#include "core/system/shown_toast.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/keyboard_probe.h"

namespace game {
namespace {

using engine::NetworkReachability;
using engine::Reachability;

class OfflineSwitchTest : public engine::testing::EngineTest {
protected:
    // The override and the toast are static state that would leak into later tests, so both are
    // reset before the engine fixture goes down.
    void TearDown() override {
        Reachability::Override(std::nullopt);
        engine::ShownToast::Clear();
        EngineTest::TearDown();
    }
};

// Whatever the machine has, the key takes the game off the network and back to the system's
// answer, which the facade (and so every downloader) gives.
TEST_F(OfflineSwitchTest, TheKeyPinsTheNetworkToNoneAndBackToTheSystem) {
    Make("Services")->AddComponent<OfflineSwitch>();
    // Read straight from the interfaces before any key is pressed, as the reference for the
    // return.
    const NetworkReachability system = Reachability::FromNetworkInterfaces("/sys/class/net");
    EXPECT_EQ(ShowAdsController::IsInternetAvailable(), system != NetworkReachability::NotReachable);

    engine::testing::TapKey(engine(), engine::KeyCode::F8);
    EXPECT_TRUE(OfflineSwitch::IsPinnedOffline());
    EXPECT_EQ(Reachability::Current(), NetworkReachability::NotReachable);
    EXPECT_FALSE(ShowAdsController::IsInternetAvailable());
    EXPECT_EQ(engine::ShownToast::Current(), "Offline: no network for the game (F8)");

    engine::testing::TapKey(engine(), engine::KeyCode::F8);
    EXPECT_FALSE(OfflineSwitch::IsPinnedOffline());
    // On a machine without a network Current() is the same pinned or not; only the empty override
    // proves that the pin is gone.
    EXPECT_EQ(Reachability::Overridden(), std::nullopt);
    EXPECT_EQ(Reachability::Current(), system);
    EXPECT_EQ(engine::ShownToast::Current(), "Online: the network follows the system (F8)");
}

}  // namespace
}  // namespace game

#pragma once

#include "core/flow/event.h"
#include "platform/ads/simulated_ad_sdk.h"

#include <string>
#include <vector>

namespace platform {

enum class AppState { Background, Foreground };

// The simulated direct SDK: one network's ads. It raises its events on the main thread,
// and tells its application-state listeners when the application goes to the background
// and comes back (the engine's pause notification: window focus lost and regained).
class DirectAdSdk : public SimulatedAdSdk {
public:
    DirectAdSdk() { networkName = "Direct"; }

    engine::Event<AppState> appStateChanged;

    // The request configuration: devices that are served test ads.
    void SetRequestConfiguration(std::vector<std::string> testDeviceIds) { testDeviceIds_ = std::move(testDeviceIds); }
    const std::vector<std::string>& testDeviceIds() const { return testDeviceIds_; }

    void OnApplicationPause(bool paused) override {
        appStateChanged.Invoke(paused ? AppState::Background : AppState::Foreground);
    }

private:
    std::vector<std::string> testDeviceIds_;
};

}  // namespace platform

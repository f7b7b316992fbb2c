#pragma once

#include "platform/ads/callback_thread.h"
#include "platform/ads/simulated_ad_sdk.h"

namespace platform {

// The simulated mediation SDK: many networks behind one interface. Like such SDKs it calls
// its listeners on a thread of its own, so whatever they change in the game must reach the
// main thread through MainThreadDispatcher.
class MediationAdSdk : public SimulatedAdSdk {
public:
    MediationAdSdk() { networkName = "Mediation"; }

    std::string sdkKey;

    void Awake() override;

    // Blocks until every callback already reported has run (tests, shutdown).
    void DrainCallbacks() { callbacks_.Drain(); }

protected:
    // Headless, the frame waits for the callback to have run (it queues its work on the
    // main thread), so the frame that work runs in depends on the game alone.
    void Deliver(std::function<void()> call) override;

private:
    CallbackThread callbacks_;
    bool headless_ = false;
};

}  // namespace platform

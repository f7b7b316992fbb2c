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

    // Blocks until every callback already reported has run (tests, shutdown).
    void DrainCallbacks() { callbacks_.Drain(); }

protected:
    void Deliver(std::function<void()> call) override { callbacks_.Post(std::move(call)); }

private:
    CallbackThread callbacks_;
};

}  // namespace platform

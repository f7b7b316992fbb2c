/*
 * Moves listener calls onto the callback thread and, when headless, waits until they have run.
 */
#include "platform/ads/mediation_ad_sdk.h"

#include "core/scene/engine.h"

namespace platform {

void MediationAdSdk::Awake() { headless_ = engine::Engine::Current().options().headless; }

void MediationAdSdk::Deliver(std::function<void()> call) {
    callbacks_.Post(std::move(call));
    if (headless_) callbacks_.Drain();
}

}  // namespace platform

/*
 * Owns the consent service and turns its callbacks into one outcome for the caller. Awake makes
 * the service and registers the query through which engine code asks whether ads may be requested;
 * OnDestroy withdraws it. Until the service exists the answers are the cautious ones: no ads,
 * status Unknown, and an error for whoever gathers consent.
 */
#include "ads/ad_consent_controller.h"

#include "ads/admob_ads_controller.h"
#include "core/flow/coroutine_extensions.h"
#include "core/scene/engine.h"
#include "core/system/debug_extensions.h"
#include "platform/ads/consent_form.h"

namespace game {

void AdConsentController::Awake() {
    SetUp();
    if (instance.get() != this) return;  // a duplicate on its way out
    engine::Engine& engine = engine::Engine::Current();
    service_ = std::make_unique<platform::ConsentService>(
        engine.dataDir() / kConsentFileName, engine.settings().Read<std::string>("ads.consentRegion"));
    service_->SetFormPresenter([](std::function<void(bool)> answered) { platform::ConsentForm::Open(std::move(answered)); });
    // The query looks the instance up on each call instead of capturing this, so it answers false
    // once there is no instance.
    engine::CoroutineExtensions::SetConsentQuery([] {
        AdConsentController* consent = AdConsentController::Instance();
        return consent && consent->CanRequestAds();
    });
}

void AdConsentController::OnDestroy() {
    // A duplicate being destroyed must not clear the query that the surviving instance registered.
    if (instance.get() == this) engine::CoroutineExtensions::SetConsentQuery(nullptr);
    TearDown();
}

bool AdConsentController::CanRequestAds() const { return service_ && service_->canRequestAds(); }

platform::ConsentStatus AdConsentController::status() const {
    return service_ ? service_->status() : platform::ConsentStatus::Unknown;
}

AdConsentController::OnComplete AdConsentController::WithErrorPopup(OnComplete onComplete) {
    // An empty onComplete is allowed. The caller hears the outcome before the popup does, and both
    // get the same error, absent on success.
    return [this, onComplete = std::move(onComplete)](std::optional<std::string> error) {
        if (onComplete) onComplete(error);
        UpdateErrorPopup(error);
    };
}

void AdConsentController::GatherConsent(OnComplete onComplete) {
    engine::DebugExtensions::Log("Gathering consent.");
    OnComplete done = WithErrorPopup(std::move(onComplete));
    if (!service_) {
        done(std::string("No consent service"));
        return;
    }
    platform::ConsentRequestParameters parameters;
    parameters.testDeviceIds = AdmobAdsController::TestDeviceIds;
    service_->RequestConsentInfoUpdate(parameters, [this, done](std::optional<std::string> error) {
        if (error) {
            done(error);
        } else if (CanRequestAds()) {
            // Consent that already suffices ends here without a form; otherwise the service takes
            // over done and reports through it.
            done(std::nullopt);
        } else {
            service_->LoadAndShowConsentFormIfRequired(done);
        }
    });
}

void AdConsentController::ShowPrivacyOptionsForm(OnComplete onComplete) {
    engine::DebugExtensions::Log("Showing privacy options form.");
    OnComplete done = WithErrorPopup(std::move(onComplete));
    if (!service_) {
        done(std::string("No consent service"));
        return;
    }
    service_->LoadAndShowConsentFormIfRequired(done);
}

void AdConsentController::ResetConsentInformation() {
    if (service_) service_->Reset();
}

}  // namespace game

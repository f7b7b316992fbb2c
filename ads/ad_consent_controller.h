#pragma once

#include "core/scene/singleton.h"
#include "platform/ads/consent_service.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace game {

// Asks the consent service for the user's advertising consent, shows its form when the
// service requires one, and reports the outcome. Ads of either network are requested only
// once CanRequestAds holds.
class AdConsentController : public engine::Singleton<AdConsentController> {
public:
    using OnComplete = std::function<void(std::optional<std::string> error)>;

    static constexpr const char* kConsentFileName = "ad-consent.json";

    bool CanRequestAds() const;
    platform::ConsentStatus status() const;

    void GatherConsent(OnComplete onComplete);
    void ShowPrivacyOptionsForm(OnComplete onComplete);
    void ResetConsentInformation();
    void UpdatePrivacyButton() {}
    void UpdateErrorPopup(const std::optional<std::string>&) {}

    void Awake() override;
    void OnDestroy() override;

    // The service, made in Awake from the data folder and the "ads.consentRegion" setting.
    platform::ConsentService* service() { return service_.get(); }

private:
    OnComplete WithErrorPopup(OnComplete onComplete);

    std::unique_ptr<platform::ConsentService> service_;
};

}  // namespace game

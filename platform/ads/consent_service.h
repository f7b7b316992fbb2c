#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

// What a consent refresh is asked with.
struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    bool debugGeographyEnabled = false;
    std::vector<std::string> testDeviceIds;
};

const char* ConsentStatusName(ConsentStatus status);

// The direct SDK's consent service. The region decides whether the form is needed ("eea"
// requires it); the answer is kept in a file of the data folder, so it is asked once.
// Answers come back on the main thread, as the SDK raises its events there.
class ConsentService {
public:
    using Done = std::function<void(std::optional<std::string> error)>;
    // Shows the form and calls back with true (personalised ads) or false.
    using FormPresenter = std::function<void(std::function<void(bool personalised)> answered)>;

    ConsentService(std::filesystem::path file, std::string region);

    ConsentStatus status() const { return status_; }
    bool canRequestAds() const { return status_ == ConsentStatus::Obtained || status_ == ConsentStatus::NotRequired; }
    const std::string& region() const { return region_; }
    std::optional<bool> personalised() const { return personalised_; }

    // Reads the stored answer and the region: obtained, not required or required.
    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, const Done& done);
    // What the last refresh was asked with.
    const ConsentRequestParameters& lastRequest() const { return lastRequest_; }
    // Shows the form when the status is required; an answer makes it obtained and is stored.
    void LoadAndShowConsentFormIfRequired(Done done);
    // Forgets the stored answer (the status is unknown until the next update).
    void Reset();

    void SetFormPresenter(FormPresenter presenter) { presenter_ = std::move(presenter); }

private:
    bool Store(bool personalised, std::string* error) const;

    std::filesystem::path file_;
    std::string region_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    std::optional<bool> personalised_;
    FormPresenter presenter_;
    ConsentRequestParameters lastRequest_;
};

}  // namespace platform

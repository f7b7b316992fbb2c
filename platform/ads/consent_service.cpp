/*
 * Decides whether ads may be requested by combining an answer stored as JSON with the region.
 * RequestConsentInfoUpdate sets the status from both, LoadAndShowConsentFormIfRequired asks
 * through the presenter only when that status is Required, and Store keeps the answer for the next
 * update. The update has to run first: the status starts as Unknown, and the form is then skipped
 * without an error.
 */
#include "platform/ads/consent_service.h"

#include "core/system/logger.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <system_error>

namespace platform {

const char* ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown: return "Unknown";
        case ConsentStatus::NotRequired: return "NotRequired";
        case ConsentStatus::Required: return "Required";
        case ConsentStatus::Obtained: return "Obtained";
    }
    return "Unknown";
}

ConsentService::ConsentService(std::filesystem::path file, std::string region)
    : file_(std::move(file)), region_(std::move(region)) {}

void ConsentService::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, const Done& done) {
    lastRequest_ = parameters;
    personalised_.reset();
    std::ifstream in(file_);
    if (in) {
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions turned off, malformed text parses to a discarded value, which is not an
        // object and so ends in the warning below.
        nlohmann::json stored = nlohmann::json::parse(text.str(), nullptr, false);
        if (stored.is_object() && stored.value("status", "") == "Obtained" && stored.contains("personalised") &&
            stored["personalised"].is_boolean()) {
            personalised_ = stored["personalised"].get<bool>();
        } else {
            engine::Logger::Warning("Consent file " + file_.string() + " is not a stored answer; asking again");
        }
    }
    if (personalised_) {
        status_ = ConsentStatus::Obtained;
    } else {
        // Without a stored answer the region alone decides, and NotRequired lets ads be requested
        // without asking.
        status_ = region_ == "eea" ? ConsentStatus::Required : ConsentStatus::NotRequired;
    }
    if (done) done(std::nullopt);
}

void ConsentService::LoadAndShowConsentFormIfRequired(Done done) {
    if (status_ != ConsentStatus::Required) {
        if (done) done(std::nullopt);
        return;
    }
    if (!presenter_) {
        if (done) done(std::string("No consent form can be shown"));
        return;
    }
    presenter_([this, done](bool personalised) {
        std::string error;
        if (!Store(personalised, &error)) {
            // The answer still counts for this run; it is asked again next time.
            engine::Logger::Error("Consent answer not stored: " + error);
        }
        personalised_ = personalised;
        status_ = ConsentStatus::Obtained;
        if (done) done(std::nullopt);
    });
}

void ConsentService::Reset() {
    std::error_code ignored;
    // With an error code, a file that cannot be removed does not throw; the status in memory is
    // reset either way.
    std::filesystem::remove(file_, ignored);
    status_ = ConsentStatus::Unknown;
    personalised_.reset();
}

bool ConsentService::Store(bool personalised, std::string* error) const {
    // Written beside the file and renamed over it, so a crash leaves the old answer or the new.
    const std::filesystem::path temporary = file_.string() + ".new";
    {
        // The enclosing block closes the stream before the rename. The flush comes first, so a
        // failed write shows in the stream's state while it can still be reported.
        std::ofstream out(temporary, std::ios::trunc);
        out << nlohmann::json{{"status", "Obtained"}, {"personalised", personalised}}.dump() << '\n';
        out.flush();
        if (!out) {
            *error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code failure;
    std::filesystem::rename(temporary, file_, failure);
    if (failure) {
        *error = "cannot replace " + file_.string() + ": " + failure.message();
        return false;
    }
    return true;
}

}  // namespace platform

#pragma once

#include "core/scene/behaviour.h"
#include <string>

namespace game {

// Starts the analytics SDK. Where the platform asks the player about tracking (an iPhone)
// the SDK starts on the answer, whatever it is; everywhere else at once.
class IDFAConsentStatusController : public engine::Behaviour {
public:
    static inline const std::string kIPhonePlatform = "IPhonePlayer";

    void Start() override;
};

}  // namespace game

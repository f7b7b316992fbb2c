#pragma once

#include "core/scene/behaviour.h"

#include <functional>

namespace platform {

// The consent service's form: a modal panel above every canvas asking whether ads may be
// personalised. Either answer closes it.
class ConsentForm : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "ConsentForm";
    static constexpr const char* kAcceptButton = "ConsentAcceptButton";
    static constexpr const char* kDeclineButton = "ConsentDeclineButton";

    static ConsentForm* Open(std::function<void(bool personalised)> answered);

    void Accept() { Answer(true); }
    void Decline() { Answer(false); }

private:
    void Answer(bool personalised);

    std::function<void(bool)> answered_;
    bool done_ = false;
};

}  // namespace platform

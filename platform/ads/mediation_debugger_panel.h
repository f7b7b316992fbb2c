#pragma once

#include "core/scene/behaviour.h"

namespace platform {

class SimulatedAdSdk;

// The mediation SDK's debugger: a panel above every canvas listing the network, whether it
// is initialised, and each unit with its last load result.
class MediationDebuggerPanel : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "MediationDebugger";
    static constexpr const char* kCloseButton = "MediationDebuggerClose";
    static constexpr const char* kListLabel = "MediationDebuggerList";

    static MediationDebuggerPanel* Open(const SimulatedAdSdk& sdk);
    void Close();
};

}  // namespace platform

#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/first_instance_wins.h"
#include "core/scene/ref.h"
#include "platform/device/ping.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace game {

// An on-demand check: pings an address and tells a callback whether the answer came fast
// enough. The round trip itself runs off the main thread (platform::Ping); this component
// only watches it from a routine.
class CheckInternetConnectivity_QOR : public engine::Behaviour,
                                      public engine::FirstInstanceWins<CheckInternetConnectivity_QOR> {
public:
    using Action = std::function<void(bool reachable, std::shared_ptr<platform::Ping> ping)>;

    // The shared checker: the first one created (a later one still works, unshared).
    static inline engine::Ref<CheckInternetConnectivity_QOR>& _instance = FirstInstanceWins::instance;

    float timeOut = 1;   // seconds of game time a ping may take
    float tempTime = 0;  // spent on the current ping
    bool busy = false;   // a CheckInternetConnection is under way
    // What CheckInternetConnection pings; set with the scene from the settings (loopback by
    // default, so a fresh install sends nothing off the machine).
    std::string pingAddress = "127.0.0.1";
    uint16_t pingTcpPort = 53;  // where the system allows no ICMP echo

    // An answer this slow or slower counts as no connection.
    static constexpr int kSlowAnswerMilliseconds = 320;

    void Awake() override;

    // Dropped, without a call back, while a check is under way.
    void CheckInternetConnection(Action action);
    // Pings `ip` whether busy or not.
    void CheckPing(std::string ip, Action action);
    engine::Routine StartPing(std::string ip, Action action);
    void PingFinished(std::shared_ptr<platform::Ping> p, Action action);
};

}  // namespace game

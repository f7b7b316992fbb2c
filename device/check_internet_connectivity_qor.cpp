#include "device/check_internet_connectivity_qor.h"

#include "core/flow/time.h"

#include <chrono>
#include <cmath>

namespace game {

void CheckInternetConnectivity_QOR::Awake() {
    ClaimInstance(engine::Duplicate::Stays);
}

void CheckInternetConnectivity_QOR::CheckInternetConnection(Action action) {
    if (busy) return;
    busy = true;
    CheckPing(pingAddress, std::move(action));
}

void CheckInternetConnectivity_QOR::CheckPing(std::string ip, Action action) {
    StartCoroutine(StartPing(std::move(ip), std::move(action)));
}

engine::Routine CheckInternetConnectivity_QOR::StartPing(std::string ip, Action action) {
    platform::Ping::Options options;
    // The worker ends by itself too, so a frozen game (whose clock does not count the wait
    // below) still gets its answer.
    options.timeout = std::chrono::milliseconds(static_cast<long>(std::ceil(std::max(timeOut, 0.0f) * 1000)));
    options.tcpPort = pingTcpPort;
    auto ping = std::make_shared<platform::Ping>(std::move(ip), options);
    co_await engine::EndOfFrame();
    while (!ping->isDone() && tempTime < timeOut) {
        tempTime += engine::Time::deltaTime();
        co_await engine::EndOfFrame();
    }
    PingFinished(ping, std::move(action));
}

void CheckInternetConnectivity_QOR::PingFinished(std::shared_ptr<platform::Ping> p, Action action) {
    // A ping that got no answer at all is no connection, however short its wait.
    const bool reachable = tempTime < timeOut && p->answered() && p->time() < kSlowAnswerMilliseconds;
    busy = false;
    tempTime = 0;
    if (action) action(reachable, std::move(p));
}

}  // namespace game

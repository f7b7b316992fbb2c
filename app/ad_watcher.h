#pragma once

#include "core/scene/ref.h"

#include <functional>
#include <string>

namespace platform {
class AdOverlay;
}

namespace game {

// Meets the ads on screen as a person does: lets an in-game ad's countdown run out (noting
// it), waits for the close button and presses it; a rewarded ad (which only comes up when a rewarded button was chosen) is watched until it
// says the reward is earned. Answers the advertising consent form, when one is asked, with
// personalised ads. The autopilots run it after every frame while it is installed. It reads
// the game clock as each ad comes up and again before closing it: the game must stand still
// under a full-screen ad, and a run in which it did not is failed (fault()).
class AdWatcher {
public:
    using Transcript = std::function<void(const std::string& line)>;

    explicit AdWatcher(Transcript transcript);
    ~AdWatcher();
    AdWatcher(const AdWatcher&) = delete;
    AdWatcher& operator=(const AdWatcher&) = delete;

    // After a frame of the installed watcher, if any.
    static void AfterFrame();

    int adsClosed() const { return adsClosed_; }
    // Empty, or what went wrong under an ad; the installed watcher's.
    static std::string Fault();

private:
    void Look();

    static inline AdWatcher* installed_ = nullptr;
    Transcript transcript_;
    engine::Ref<platform::AdOverlay> seen_;
    bool countdownSeen_ = false;
    double clockAtShow_ = 0;
    std::string fault_;
    int adsClosed_ = 0;
};

}  // namespace game

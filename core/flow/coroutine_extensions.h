#pragma once

#include "core/scene/singleton.h"

#include <functional>

namespace engine {

class Image;

// Delayed callbacks, run as routines of the shared CoroutineExtensions component.
class CoroutineExtensions : public Singleton<CoroutineExtensions> {
public:
    using Callback = std::function<void()>;

    static void ReturnEventAfterTime(float timeToWait, Callback functionToCall);
    static void ReturnEventAfterTime_RealTime(float timeToWait, Callback functionToCall);
    static void ReturnEventWhenScreenIsBlack(const Image* screenFadeImage, Callback functionToCall);
    static void WaitUntilConsentIsTaken(Callback functionToCall);

    static Routine ReturnEventAfterTimeCoroutine(float timeToWait, Callback functionToCall);
    static Routine ReturnEventAfterTime_RealTime_Coroutine(float timeToWait, Callback functionToCall);
    static Routine ReturnEventWhenScreenIsBlackCoroutine(const Image* screenFadeImage, Callback functionToCall);
    static Routine WaitUntilConsentIsTaken_Coroutine(Callback functionToCall);

    // Whether ads may be requested; the advertising consent component installs its own.
    // Until then the answer is yes.
    static void SetConsentQuery(std::function<bool()> query);
    static bool CanRequestAds();

private:
    static void Run(Routine routine, const char* operation);
};

}  // namespace engine

/*
 * Runs a callback after a delay, once an image is opaque enough, or once ads may be requested.
 * Each public wrapper builds the matching coroutine and passes it to Run, which starts it on the
 * shared component. The consent query is a single static that the wait and CanRequestAds both
 * read. An empty callback is still waited for, then skipped.
 */
#include "core/flow/coroutine_extensions.h"

#include "core/ui/image.h"
#include "core/system/logger.h"

namespace engine {

namespace {

std::function<bool()>& ConsentQuery() {
    static std::function<bool()> query;
    return query;
}

}  // namespace

void CoroutineExtensions::SetConsentQuery(std::function<bool()> query) { ConsentQuery() = std::move(query); }

bool CoroutineExtensions::CanRequestAds() {
    const auto& query = ConsentQuery();
    return query ? query() : true;
}

void CoroutineExtensions::Run(Routine routine, const char* operation) {
    CoroutineExtensions* shared = Instance();
    // The routine has not begun yet, so returning here destroys its frame and the callback is
    // never called.
    if (!shared) {
        Logger::Error(std::string(operation) + ": there is no CoroutineExtensions component to run the callback");
        return;
    }
    shared->StartCoroutine(std::move(routine));
}

// Both parameters are taken by value, so the coroutine frame owns them after the wrapper has
// returned.
Routine CoroutineExtensions::ReturnEventAfterTimeCoroutine(float timeToWait, Callback functionToCall) {
    co_await Seconds(timeToWait);
    if (functionToCall) functionToCall();
}

Routine CoroutineExtensions::ReturnEventAfterTime_RealTime_Coroutine(float timeToWait, Callback functionToCall) {
    co_await RealSeconds(timeToWait);
    if (functionToCall) functionToCall();
}

Routine CoroutineExtensions::ReturnEventWhenScreenIsBlackCoroutine(const Image* screenFadeImage, Callback functionToCall) {
    // Tested at once, then after each physics step; a destroyed image ends the wait unanswered.
    Ref<const Image> image(screenFadeImage);
    for (;;) {
        if (!image) co_return;
        // An alpha of 0.95 already counts as black, while 0.94 waits for another fixed step.
        if (image->color.a >= 0.95f) break;
        co_await FixedStep();
    }
    if (functionToCall) functionToCall();
}

void CoroutineExtensions::ReturnEventWhenScreenIsBlack(const Image* screenFadeImage, Callback functionToCall) {
    Run(ReturnEventWhenScreenIsBlackCoroutine(screenFadeImage, std::move(functionToCall)), "ReturnEventWhenScreenIsBlack");
}

// Tests before the first wait, so consent already given costs no EndOfFrame suspension.
Routine CoroutineExtensions::WaitUntilConsentIsTaken_Coroutine(Callback functionToCall) {
    while (!CanRequestAds()) co_await EndOfFrame();
    if (functionToCall) functionToCall();
}

void CoroutineExtensions::ReturnEventAfterTime(float timeToWait, Callback functionToCall) {
    Run(ReturnEventAfterTimeCoroutine(timeToWait, std::move(functionToCall)), "ReturnEventAfterTime");
}

void CoroutineExtensions::ReturnEventAfterTime_RealTime(float timeToWait, Callback functionToCall) {
    Run(ReturnEventAfterTime_RealTime_Coroutine(timeToWait, std::move(functionToCall)), "ReturnEventAfterTime_RealTime");
}

void CoroutineExtensions::WaitUntilConsentIsTaken(Callback functionToCall) {
    Run(WaitUntilConsentIsTaken_Coroutine(std::move(functionToCall)), "WaitUntilConsentIsTaken");
}

}  // namespace engine

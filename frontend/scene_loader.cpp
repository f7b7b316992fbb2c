/*
 * Runs a scene load as a coroutine that each frame updates the label and bar and decides whether
 * the new scene may come in. Update counts the display time, OnEnable resets it, and the coroutine
 * compares it with the wait. The load ends in one of two ways: it completes, or it fails and goes
 * through ReportFailure. The wait, the notice and the continue flag are read afresh each frame, so
 * changing them during a load takes effect.
 */
#include "frontend/scene_loader.h"

#include "core/system/debug_extensions.h"
#include "core/scene/game_object.h"
#include "core/flow/time.h"

#include <memory>

namespace game {

void SceneLoader::OnEnable() {
    sceneLoaderEnabledTime = 0;
    active = this;
}

void SceneLoader::OnDisable() {
    // Cleared only if still its own, so a loader enabled later keeps its place when this one goes.
    if (active == this) active = nullptr;
}

void SceneLoader::OnDestroy() {
    if (active == this) active = nullptr;
}

void SceneLoader::Start() {
    if (executeInStart) LoadScene();
}

void SceneLoader::Update() { sceneLoaderEnabledTime += engine::Time::deltaTime(); }

void SceneLoader::LoadScene() {
    StartCoroutine(LoadSceneCoroutine(engine::LoadSceneMode::Single, kLoadingText, false));
}

void SceneLoader::LoadScene(const std::string& sceneName) {
    sceneName_s = sceneName;
    LoadScene();
}

void SceneLoader::LoadScene(const std::string& sceneName, engine::LoadSceneMode loadSceneMode) {
    sceneName_s = sceneName;
    StartCoroutine(LoadSceneCoroutine(loadSceneMode, kAssetLoadingText, true));
}

// The flag is polled, so a tap before the load is ready is not lost; the scene then enters once
// the other conditions hold.
void SceneLoader::TapToContinue() { autoLoadNextSceneOnComplete = true; }

float SceneLoader::ElapsedShare() const {
    // 2.5 s of a 5 s wait gives 0.5, shown as 50%. The test also avoids dividing by zero.
    return waitTimeToLoad > 0 ? sceneLoaderEnabledTime / waitTimeToLoad : 1.0f;
}

engine::Routine SceneLoader::LoadSceneCoroutine(engine::LoadSceneMode mode, std::string labelPrefix,
                                                bool hideWhenDone) {
    co_await engine::NextFrame{};
    // An unknown name is logged by the scene system; its operation never completes, so the
    // screen stays up.
    std::shared_ptr<engine::AsyncOperation> operation = engine::SceneManager::LoadSceneAsync(sceneName_s, mode);
    // Holds the new scene back until the conditions at the end of the loop are met.
    operation->allowSceneActivation = false;
    // Copied because another LoadScene call may change the member before a failure is reported.
    const std::string sceneName = sceneName_s;
    for (;;) {
        if (operation->isDone()) {
            if (hideWhenDone) gameObject()->SetActive(false);
            co_return;
        }
        if (operation->isFailed()) {
            ReportFailure(sceneName, operation->error());
            co_return;
        }
        // Past the display time the percentage keeps its last value while the bar shows full.
        const bool runOut = sceneLoaderEnabledTime > waitTimeToLoad;
        // Held at the limit so the bar stops at full: 5.02 s becomes 5 s, which still passes the
        // >= test below.
        if (runOut) sceneLoaderEnabledTime = waitTimeToLoad;
        if (loadingValue_T && !notice.empty())
            loadingValue_T->text = notice;
        else if (loadingValue_T && !runOut)
            loadingValue_T->text = labelPrefix + std::to_string(static_cast<int>(ElapsedShare() * 100)) + "%";
        if (loadingBar_I) loadingBar_I->SetFillAmount(ElapsedShare());
        if (operation->progress() >= 0.9f && autoLoadNextSceneOnComplete && sceneLoaderEnabledTime >= waitTimeToLoad)
            operation->allowSceneActivation = true;
        co_await engine::NextFrame{};
    }
}

// Setting `notice` keeps the reason on the label, as the loop shows it in place of a percentage.
void SceneLoader::ReportFailure(const std::string& sceneName, const std::string& error) {
    // The engine has logged the error; here it is shown and handed on.
    notice = kFailedText + error;
    if (loadingValue_T) loadingValue_T->text = notice;
    // With no listener to take over, a toast carries the message, because hiding the screen hides
    // the label too.
    if (loadFailed.listenerCount() == 0) {
        engine::DebugExtensions::ShowAndroidToastMessage(notice);
        gameObject()->SetActive(false);
        return;
    }
    loadFailed.Invoke(sceneName, error);
}

}  // namespace game

#pragma once

#include "ads/loading_screen.h"
#include "core/scene/behaviour.h"
#include "core/flow/event.h"
#include "core/ui/image.h"
#include "core/scene/ref.h"
#include "core/flow/routine.h"
#include "core/scene/scene_manager.h"
#include "core/ui/text.h"

#include <string>

namespace game {

// The loading screen's driver. Loads a scene in the background while the bar and label show
// the elapsed share of a minimum display time; the new scene is let in only once the load
// is nearly done and that time has passed. An additive load hides the screen when it is in.
// A load that fails is reported through loadFailed to whoever started it, with the label
// saying why; when nobody listens the screen hides and the scene that was showing goes on.
class SceneLoader : public engine::Behaviour, public LoadingScreen {
public:
    std::string sceneName_s;
    engine::Ref<engine::Image> loadingBar_I;   // optional
    engine::Ref<engine::Text> loadingValue_T;  // optional
    bool executeInStart = false;               // load sceneName_s before the first frame
    bool autoLoadNextSceneOnComplete = true;   // false: wait for TapToContinue
    float waitTimeToLoad = 5;                  // minimum display time, game seconds
    float sceneLoaderEnabledTime = 0;          // game seconds since the screen was last enabled
    std::string notice;                        // when set, the label shows it in place of the percentage
    // The scene asked for and the load's error.
    engine::Event<const std::string&, const std::string&> loadFailed;

    static inline const std::string kLoadingText = "LOADING...     ";
    static inline const std::string kAssetLoadingText = "LOADING Assets...     ";
    static inline const std::string kFailedText = "Could not load: ";

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    void LoadScene() override;
    void LoadScene(const std::string& sceneName);
    void LoadScene(const std::string& sceneName, engine::LoadSceneMode loadSceneMode);
    void TapToContinue();
    void ShortenWait(float seconds) override { waitTimeToLoad = seconds; }

private:
    engine::Routine LoadSceneCoroutine(engine::LoadSceneMode mode, std::string labelPrefix, bool hideWhenDone);
    // Share of the display time elapsed; a display time of zero or less counts as run out.
    float ElapsedShare() const;
    void ReportFailure(const std::string& sceneName, const std::string& error);
};

}  // namespace game

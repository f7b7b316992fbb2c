#pragma once

#include "core/graphics/texture.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"
#include "core/ui/image.h"
#include "core/ui/text.h"
#include "frontend/scene_loader.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

// What a loading screen shows the player: one bar and one percentage for the whole way into
// a level, over a picture of the world it leads to. A mission level comes in two loads on two
// screens (its scene from the menu's screen, then its world added on the level's own), so each
// screen covers a stretch of one bar: a load whose scene goes on to add more fills the first
// half, the load that adds it the second. Within a stretch the bar follows its loader's
// elapsed share of the display time, and nothing is ever shown lower than it was; an app-open
// ad that cuts a wait short moves the bar to the end of its stretch, never back.
class LoadingProgress : public engine::Behaviour {
public:
    static constexpr float kFirstStretch = 0.5f;  // where a load that leads to another ends

    engine::Ref<SceneLoader> loader;
    engine::Ref<engine::Image> bar;      // filled by this, not by the loader
    engine::Ref<engine::Text> label;     // the percentage, or the loader's notice
    engine::Ref<engine::Image> picture;  // optional: where the load leads
    // Where this screen's stretch starts: 0, or kFirstStretch on the screen of the second load.
    float from = 0;
    // Scenes whose load is followed by another on the next screen (a mission level's world).
    std::vector<std::string> scenesLoadingMore;
    // The picture of the world a scene of that name shows; null for none.
    std::function<std::shared_ptr<engine::Texture>(const std::string& sceneName)> pictureOf;

    void OnEnable() override;
    void LateUpdate() override;

    float shown() const { return shown_; }  // share of the whole bar on show
    // The share of the whole bar for a loader that has run `elapsed` of its `wait` seconds.
    static float Stretch(float from, float to, float elapsed, float wait);

private:
    float To() const;
    void Paint();
    void ShowPicture();

    float shown_ = 0;
    std::string pictured_;  // the scene the picture is of
};

}  // namespace game

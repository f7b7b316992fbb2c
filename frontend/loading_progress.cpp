/*
 * Turns the loader's elapsed time into the bar, the percentage and the picture, repainting after
 * each frame's updates.
 */
#include "frontend/loading_progress.h"

#include <algorithm>

namespace game {

void LoadingProgress::OnEnable() {
    // Not the loader's time yet: it may not have been reset for this showing.
    shown_ = from;
    pictured_.clear();
    Paint();
}

float LoadingProgress::To() const {
    const bool leadsOn = loader && std::find(scenesLoadingMore.begin(), scenesLoadingMore.end(), loader->sceneName_s) !=
                                       scenesLoadingMore.end();
    return leadsOn && from < kFirstStretch ? kFirstStretch : 1.0f;
}

// The share is clamped, so a late frame cannot overshoot `to`, and a wait of zero or less counts
// as finished. From 0.5 to 1 with 1 of 4 seconds run gives 0.625, shown as 62%.
float LoadingProgress::Stretch(float from, float to, float elapsed, float wait) {
    const float share = wait > 0 ? std::clamp(elapsed / wait, 0.0f, 1.0f) : 1.0f;
    return from + (to - from) * share;
}

void LoadingProgress::LateUpdate() {
    if (!loader) return;
    // The max keeps the bar from falling if the loader's time starts over.
    shown_ = std::max(shown_, Stretch(from, To(), loader->sceneLoaderEnabledTime, loader->waitTimeToLoad));
    Paint();
}

void LoadingProgress::Paint() {
    if (bar) bar->SetFillAmount(shown_);
    const bool notice = loader && !loader->notice.empty();
    if (label) label->text = notice ? loader->notice : SceneLoader::kLoadingText + std::to_string(static_cast<int>(shown_ * 100)) + "%";
    ShowPicture();
}

void LoadingProgress::ShowPicture() {
    if (!picture || !pictureOf || !loader || loader->sceneName_s == pictured_) return;
    // Remembered before the lookup, so `pictureOf` is asked once per scene name and not every
    // frame, even when it has no picture.
    pictured_ = loader->sceneName_s;
    picture->texture = pictureOf(pictured_);
    picture->SetEnabled(picture->texture != nullptr);
}

}  // namespace game

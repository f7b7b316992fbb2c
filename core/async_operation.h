#pragma once

#include "core/event.h"

#include <atomic>

namespace engine {

// A scene load in progress: progress rises to 0.9 while preparing and is 1 when done.
class AsyncOperation {
public:
    float progress() const { return progress_.load(); }
    bool isDone() const { return done_; }
    // While false the load holds at 0.9 after preparation.
    bool allowSceneActivation = true;
    Event<AsyncOperation*> completed;

private:
    friend class SceneSystem;
    void SetProgress(float value) { progress_ = value; }
    std::atomic<float> progress_{0.0f};
    bool done_ = false;
};

}  // namespace engine

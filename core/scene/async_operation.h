#pragma once

#include "core/flow/event.h"

#include <string>

namespace engine {

// A scene load in progress: progress rises to 0.9 while preparing and is 1 when done. A load
// whose preparation or build throws ends failed instead: never done, nothing of it left, and
// the reason kept in error().
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return state_ == State::Done; }
    bool isFailed() const { return state_ == State::Failed; }
    // What went wrong ("file: member: problem" for a broken data file); empty unless failed.
    const std::string& error() const { return error_; }
    // While false the load holds at 0.9 after preparation.
    bool allowSceneActivation = true;
    Event<AsyncOperation*> completed;

private:
    friend class SceneSystem;
    enum class State { Loading, Done, Failed };

    void SetProgress(float value) { progress_ = value; }
    void Finish() {
        progress_ = 1.0f;
        state_ = State::Done;
    }
    void Fail(std::string error) {
        error_ = std::move(error);
        state_ = State::Failed;
    }

    float progress_ = 0.0f;  // set on the main thread only
    State state_ = State::Loading;
    std::string error_;
};

}  // namespace engine

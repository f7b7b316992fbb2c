#pragma once

#include "core/math/quaternion.h"
#include "core/math/vector3.h"

#include <chrono>

namespace engine {
class Engine;
}

namespace render {
class WindowSystem;
}

namespace game {

// The window's controls while a replay plays: P pauses, F switches between 1x and 4x speed,
// C frees the camera (arrows or WASD move it, Q and E turn it, R and V raise and lower it),
// Escape stops. The game never sees these keys, and the free camera takes the view only
// while the picture is drawn, so what is played back stays as recorded.
class ReplayViewer {
public:
    static constexpr int kFastFrames = 4;

    explicit ReplayViewer(engine::Engine& engine);
    ~ReplayViewer();
    ReplayViewer(const ReplayViewer&) = delete;
    ReplayViewer& operator=(const ReplayViewer&) = delete;

    // The recorded frames to run now: 0 while paused (the still picture is drawn meanwhile),
    // else 1 or kFastFrames. Only the last of them is drawn.
    int FramesNow();
    void BeforeFrame(int index, int count);
    bool stopped() const { return stopped_; }
    // Once the replay has ended: the game runs on with no input (the result overlay comes
    // up; pause, speed and the free camera still work) until Escape or the window is closed.
    void HoldEnd();

private:
    void ReadKeys();
    void ShowState();  // in the window's title, with the keys
    void MoveCamera(double seconds);

    engine::Engine& engine_;
    render::WindowSystem* windowSystem_;
    bool paused_ = false, fast_ = false, free_ = false, stopped_ = false, ended_ = false;
    engine::Vector3 freePosition_;
    float yaw_ = 0, pitch_ = 0;
    engine::Vector3 savedPosition_;
    engine::Quaternion savedRotation_;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

}  // namespace game

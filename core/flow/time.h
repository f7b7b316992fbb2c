#pragma once

#include "core/flow/time_holds.h"

#include <cstdint>

namespace engine {

// The engine's clocks. The real-time delta of each frame is injected by whoever runs the
// frames (a fixed 1/60 s headless, the measured time in the window), so runs repeat exactly.
struct TimeState {
    double time = 0;                  // game time, scaled
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    double fixedTime = 0;
    double fixedAccumulator = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double realDeltaSeconds = 0;  // this frame's, as given to Engine::Frame (a replay keeps it whole)
    float timeScale = 1;          // what the game set; 0 meanwhile while any hold is out
    TimeHolds holds;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

// Read access to the running engine's clocks, as game code expects it.
class Time {
public:
    static float time();
    static float deltaTime();   // fixedDeltaTime while a fixed step runs
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    static float fixedTime();
    static int64_t frameCount();
    // The scale game time runs at: 0 while any hold is out, else the game's own.
    static float timeScale();
    // The game's own scale (fast-forward, level start, leaving a level): holds stay out.
    static float gameTimeScale();
    static void SetTimeScale(float scale);
    static bool held();
    static const TimeHolds& holds();
    static double timeAsDouble();
    static double realtimeAsDouble();
};

}  // namespace engine

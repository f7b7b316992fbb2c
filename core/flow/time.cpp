/*
 * Answers clock queries from the state of the current engine, looked up on every call, so an
 * engine has to be current. The running clocks are kept as doubles; the float getters narrow them
 * and lose precision as a run grows longer, which the AsDouble getters avoid.
 */
#include "core/flow/time.h"

#include "core/scene/engine.h"

#include <algorithm>

namespace engine {

namespace {
TimeState& State() { return Engine::Current().time(); }
}

float Time::time() { return static_cast<float>(State().time); }
float Time::deltaTime() {
    const TimeState& t = State();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::realtimeSinceStartup() { return static_cast<float>(State().realtimeSinceStartup); }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
int64_t Time::frameCount() { return State().frameCount; }
float Time::timeScale() {
    const TimeState& t = State();
    // A hold leaves the stored scale alone: a game running at 2 reads 0 here while held and 2
    // again afterwards.
    return t.holds.Any() ? 0.0f : t.timeScale;
}
float Time::gameTimeScale() { return State().timeScale; }
bool Time::held() { return State().holds.Any(); }
const TimeHolds& Time::holds() { return State().holds; }
// Negative scales are stored as 0.
void Time::SetTimeScale(float scale) { State().timeScale = std::max(0.0f, scale); }
double Time::timeAsDouble() { return State().time; }
double Time::realtimeAsDouble() { return State().realtimeSinceStartup; }

}  // namespace engine

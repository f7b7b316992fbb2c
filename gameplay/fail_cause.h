#pragma once

#include <string>

namespace game {

// Which rule ended a run, so the failure overlay can tell the player why under its heading.
enum class FailCause { None, TimeUp, Water, Boundary, Barriers, Obstacle };

// The line the failure overlay shows for `cause`, in the player's words; empty for None.
std::string FailCauseText(FailCause cause);

}  // namespace game

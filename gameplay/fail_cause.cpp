/*
 * Turns the cause of a failed run into the sentence shown to the player.
 */
#include "gameplay/fail_cause.h"

namespace game {

std::string FailCauseText(FailCause cause) {
    // With no default case, a compiler that checks switches over enums can point out a cause added
    // without a sentence; None leaves the switch for the empty string below.
    switch (cause) {
        case FailCause::TimeUp:
            return "The clock ran out before the job was done.";
        case FailCause::Water:
            return "The bus drove into the water. Slow down at the red posts.";
        case FailCause::Boundary:
            return "The bus left the map. Turn back before the fence at its edge.";
        case FailCause::Barriers:
            return "No hearts left: the bus hit a barrier once more. Creep in and use the high view.";
        case FailCause::Obstacle:
            return "The bus crashed into an obstacle on the road.";
        case FailCause::None:
            break;
    }
    return {};
}

}  // namespace game

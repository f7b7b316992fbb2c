/*
 * Turns the raw figures of a run into three verdicts with matching words. Of fills all three in
 * one pass, and count only adds up the flags it left, so a default RunStars counts 0.
 */
#include "gameplay/run_stars.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

namespace {

std::string MinutesAndSeconds(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

}  // namespace

RunStars RunStars::Of(const Run& run) {
    RunStars stars;
    // With 120 seconds given, 30 left earns the star and 29 does not; a level time of 0 can't earn
    // it.
    stars.reasons[0] = {run.levelTime > 0 && static_cast<float>(run.timeLeft) >= kTimeShare * static_cast<float>(run.levelTime),
                        "Time left " + MinutesAndSeconds(std::max(run.timeLeft, 0))};
    stars.reasons[1] = {run.hits == 0, run.hits == 0   ? "No hits"
                                       : run.hits == 1 ? "1 hit"
                                                       : std::to_string(run.hits) + " hits"};
    // Tested before rounding, so 15.3 metres loses the star although the text reads 15 m.
    const bool onRoad = run.offRoadMetres <= kOffRoadAllowance;
    stars.reasons[2] = {onRoad, onRoad ? "Stayed on the road"
                                       : "Off the road " + std::to_string(static_cast<int>(std::lround(run.offRoadMetres))) + " m"};
    return stars;
}

int RunStars::count() const {
    int earned = 0;
    for (const Reason& reason : reasons) earned += reason.earned ? 1 : 0;
    return earned;
}

}  // namespace game

#pragma once

#include <array>
#include <string>

namespace game {

// The stars a completed run earns, one for each thing a good drive does, each with the words
// the result screen shows beside it ("Time left 0:42", "No hits", "Stayed on the road").
struct RunStars {
    struct Run {
        int timeLeft = 0;   // seconds on the clock at the finish
        int levelTime = 0;  // seconds the level gave
        int hits = 0;
        float offRoadMetres = 0;
    };
    struct Reason {
        bool earned = false;
        std::string text;
    };

    // A star for finishing with at least this share of the level's time left ...
    static constexpr float kTimeShare = 0.25f;
    // ... one for no hit, and one for at most this much driving off the road.
    static constexpr float kOffRoadAllowance = 15.0f;  // metres: a corner cut, not a shortcut

    std::array<Reason, 3> reasons;

    static RunStars Of(const Run& run);
    int count() const;
};

}  // namespace game

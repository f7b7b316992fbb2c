#pragma once

#include "core/graphics/material.h"
#include "core/math/color.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"
#include "gameplay/ghost_track.h"

#include <memory>
#include <optional>

namespace game {

class LevelController;

// A see-through bus driving the player's best run of the level beside them: a copy of the
// vehicle's looks only (no body, no collider, so the physics never learns of it) placed on
// the recorded path at the level's game time, and, as the player reaches each zone, how far
// ahead of that run or behind they are, shown by the timer for a few seconds.
class GhostRun : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "GhostRun";
    static constexpr float kSplitSeconds = 3;  // how long an ahead/behind figure stays up
    static constexpr engine::Color kTint{0.55f, 0.85f, 1.00f, 0.40f};
    // Over the player's own bus, or between it and the chase camera, the ghost fades to this,
    // so the bus being driven always reads through it; fully tinted a bus length away.
    static constexpr float kNearAlpha = 0.12f;
    static constexpr float kNearMetres = 4, kClearMetres = 16;

    // The ghost of `track` beside `level`'s vehicle, its clock starting at `startedAt` (the
    // game time the level scene was built); null when there is no vehicle or no path.
    static GhostRun* Summon(LevelController& level, GhostTrack track, double startedAt);

    void Update() override;

    const GhostTrack& track() const { return track_; }
    // The last ahead/behind figure shown, while it is up.
    std::optional<double> shownSplit() const { return shownSplit_; }

    static engine::Color SplitColour(double split);
    // The ghost's opacity `metres` from the player's vehicle.
    static float AlphaAt(float metres);

private:
    void ShowSplits(double now);

    engine::Ref<LevelController> level_;
    std::shared_ptr<engine::Material> glass_;  // every part's, so one change fades them all
    GhostTrack track_;
    double startedAt_ = 0;
    size_t zonesSeen_ = 0;
    double splitShownAt_ = 0;
    std::optional<double> shownSplit_;
};

}  // namespace game

/*
 * Checks the recorded run a player races against: how a pose is looked up by time, how the split
 * at a zone is worked out, worded and coloured, and how the ghost's opacity grows with its
 * distance from the bus. The first two tests walk tables of cases over the one track that Track
 * builds; the last needs no track.
 */
#include "core/ui/ui_palette.h"
#include "gameplay/ghost_run.h"
#include "gameplay/ghost_track.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Three poses a tenth of a second apart, and the times at which two zones were reached. The first
// stretch both moves and turns while the second only moves. Zone times are a list of their own, so
// 7.25 s may lie far beyond the last pose.
GhostTrack Track() {
    return GhostTrack({{0.0, {0, 0, 0}, Quaternion::identity()},
                       {0.1, {1, 0, 2}, Quaternion::Euler(0, 90, 0)},
                       {0.2, {3, 0, 2}, Quaternion::Euler(0, 90, 0)}},
                      {0.15, 7.25});
}

TEST(GhostTrack, StandsOnEachRecordedPoseAtItsTimeAndBlendsBetween) {
    const GhostTrack track = Track();
    const struct {
        double seconds;
        Vector3 position;
    } cases[] = {
        {-1, {0, 0, 0}},       // before the run: where it started
        {0, {0, 0, 0}},
        {0.1, {1, 0, 2}},      // a recorded pose, exactly
        {0.15, {2, 0, 2}},     // half way between two
        {0.2, {3, 0, 2}},
        {60, {3, 0, 2}},       // after its end: where it stopped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        const ReplayPose pose = track.PoseAt(c.seconds);
        // Compared with a tolerance because a blended value, such as x = 1 + (3 - 1) / 2 = 2 at
        // 0.15 s, goes through float arithmetic. Exact equality is asked further down, for a
        // recorded instant.
        EXPECT_NEAR(pose.position.x, c.position.x, 1e-5f);
        EXPECT_NEAR(pose.position.z, c.position.z, 1e-5f);
    }
    EXPECT_EQ(track.PoseAt(0.1).position, track.poses()[1].position) << "to the bit";
    EXPECT_EQ(track.PoseAt(0.1).rotation, track.poses()[1].rotation);
    // At 0.05 s the track is half way between no turn and 90 degrees about y, so the angle from
    // identity is 45.
    const float halfTurn = Quaternion::Angle(track.PoseAt(0.05).rotation, Quaternion::identity());
    EXPECT_NEAR(halfTurn, 45, 0.01f) << "the turn blends too";
    // A default track has no poses to blend, yet a lookup in it must still answer, with the zero
    // position.
    EXPECT_TRUE(GhostTrack().empty());
    EXPECT_EQ(GhostTrack().PoseAt(3).position, Vector3::zero());
}

TEST(GhostTrack, SplitsAreThePlayersTimeLessTheRecordedOneAtEachZone) {
    const GhostTrack track = Track();
    const struct {
        size_t zone;
        double seconds;
        const char* text;
        engine::Color colour;
    } cases[] = {
        {0, 0.15, "+0.0 s", engine::UiPalette::kText},        // a tie
        {0, 2.55, "+2.4 s", engine::UiPalette::kDanger},      // behind
        {1, 6.15, "-1.1 s", engine::UiPalette::kSuccess},     // ahead
        {1, 7.23, "+0.0 s", engine::UiPalette::kText},        // ahead by less than a tenth reads as a tie
        {1, 19.75, "+12.5 s", engine::UiPalette::kDanger},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // For zone 0 at 2.55 s the split is 2.55 - 0.15 = 2.4, behind the recording; for zone 1 at
        // 6.15 s it is 6.15 - 7.25 = -1.1, ahead of it.
        const std::optional<double> split = track.SplitAt(c.zone, c.seconds);
        ASSERT_TRUE(split);
        EXPECT_NEAR(*split, c.seconds - track.zones()[c.zone], 1e-12);
        EXPECT_EQ(GhostTrack::SplitText(*split), c.text);
        // The colour has to agree with the rounded text: 7.23 - 7.25 = -0.02 reads as "+0.0 s" and
        // takes the neutral colour, although the raw split is negative.
        EXPECT_EQ(GhostRun::SplitColour(*split), c.colour);
    }
    // The track holds two zone times, so index 2 is one past the last.
    EXPECT_FALSE(track.SplitAt(2, 9)) << "a zone the recorded run never reached";
}

TEST(GhostRun, FadesOverThePlayersBusAndIsFullyTintedABusLengthAway) {
    EXPECT_FLOAT_EQ(GhostRun::AlphaAt(0), GhostRun::kNearAlpha);
    EXPECT_FLOAT_EQ(GhostRun::AlphaAt(GhostRun::kNearMetres), GhostRun::kNearAlpha);
    // The 10 is tied to both distances: on a straight ramp the mean opacity falls midway between
    // kNearMetres and kClearMetres, so changing either one calls for a new figure here.
    EXPECT_FLOAT_EQ(GhostRun::AlphaAt(10), (GhostRun::kNearAlpha + GhostRun::kTint.a) / 2);
    EXPECT_FLOAT_EQ(GhostRun::AlphaAt(GhostRun::kClearMetres), GhostRun::kTint.a);
    EXPECT_FLOAT_EQ(GhostRun::AlphaAt(500), GhostRun::kTint.a);
}

}  // namespace
}  // namespace game

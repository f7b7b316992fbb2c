#pragma once

#include "content/environment_data.h"
#include "content/mesh_builder.h"
#include "content/world_data.h"

#include <vector>

namespace game {

// What lines the roads of an environment: kerbs and pavements in a town or port, painted edge
// lines in the countryside, and the paint where one road meets another. All of it is made
// once, when the scene is prepared, into one mesh (a part per material). None of it collides:
// the bus rolls over a kerb as over the ground beneath it, so no kerb can snag a wheel.
class StreetLayout {
public:
    static constexpr float kKerbWidth = 0.3f;
    static constexpr float kKerbRise = 0.15f;      // above the road's top
    static constexpr float kPavementWidth = 2.2f;
    static constexpr float kPavementRise = 0.12f;
    static constexpr float kFooting = 0.4f;        // below the road's top, so no gap shows over sloping ground
    static constexpr float kEdgeLineInset = 0.35f; // from the road's side to the middle of its edge line
    static constexpr float kLineWidth = 0.15f;
    static constexpr float kStopLineWidth = 0.4f;
    static constexpr float kZebraBar = 0.5f;       // bar and gap across the road
    static constexpr float kZebraLength = 3.0f;    // along it
    static constexpr float kZebraSetBack = 2.0f;   // from the stop line
    // Roads shorter than this before a junction carry no junction paint: there is no room.
    static constexpr float kMinApproach = 12.0f;

    // Metres along a straight edge.
    struct Span {
        float from;
        float to;
    };
    // A straight piece of a road's outline: from `start` for `length` metres along `direction`,
    // with the road on the side opposite to `outward`.
    struct Edge {
        engine::Vector3 start;
        engine::Vector3 direction;
        engine::Vector3 outward;
        float length;
    };
    // Where traffic heading along a road (`heading` +1 towards its far end, -1 back) arrives at
    // another road: `along` metres from the road's centre on its long axis.
    struct Entry {
        float along;
        int heading;
    };

    // The four sides of a road's footprint at the height of its top: the two long sides first.
    static std::vector<Edge> EdgesOf(const VolumeData& road);
    // The parts of `edge` beside which a strip `offset` metres outside it lies on no road of
    // `covers` (but `self`) nor on water; a span that reaches an end of the edge reaches on
    // by `reach`, when the strip's corner there is free too.
    static std::vector<Span> FreeSpans(const Edge& edge, float offset, float reach, size_t self,
                                       const std::vector<VolumeData>& covers, const std::vector<VolumeData>& water);
    // The junctions along road `self`: where its centre line enters another road of another
    // name, after at least kMinApproach metres of its own.
    static std::vector<Entry> JunctionEntries(size_t self, const std::vector<VolumeData>& roads);

    // How far a thing standing on the ground at `position` must rise to stand on a pavement
    // instead: the pavement's top over the ground beside the road there, or 0 off pavements.
    static float LiftOntoPavement(const EnvironmentData& data, engine::Vector3 position);

    // Everything above for the environment's roads.
    static void Add(MeshBuilder& builder, const EnvironmentData& data);
};

}  // namespace game

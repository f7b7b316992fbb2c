/*
 * Adds the street details to a mesh: kerbs and pavements or painted edge lines along the roads,
 * and the markings where roads meet. For each road, Add takes the sides from EdgesOf, keeps the
 * stretches FreeSpans finds uncovered, and lets Strip build on them. JunctionEntries then finds
 * where the centre line runs into other roads, and Paint draws the lines there. Overlaps are found
 * by sampling points, not by intersecting shapes, so turned roads need no special case.
 * LiftOntoPavement answers height queries from the same widths that Add builds with, so the two
 * must change together.
 */
#include "content/street_layout.h"

#include "content/lane_markings.h"
#include "content/road_embankment.h"
#include "content/world_materials.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Vector3;

namespace {

// A smaller step follows the ends of overlaps more closely, but each sample is tested against the
// whole list of roads.
constexpr float kStep = 0.25f;  // metres between the samples that find junctions

// A square road counts as running along z; the helpers below depend on this one choice to agree on
// its axes.
bool LongAlongZ(const VolumeData& road) { return road.size.z >= road.size.x; }
float LengthOf(const VolumeData& road) { return std::max(road.size.x, road.size.z); }
float WidthOf(const VolumeData& road) { return std::min(road.size.x, road.size.z); }
float TopOf(const VolumeData& road) { return road.center.y + road.size.y / 2; }

// The road's long axis and the one to its right (seen heading along the long axis), in the world.
Vector3 AlongAxis(const VolumeData& road) {
    return engine::Quaternion::Euler(0, road.yaw, 0) * (LongAlongZ(road) ? Vector3{0, 0, 1} : Vector3{1, 0, 0});
}
Vector3 RightAxis(const VolumeData& road) {
    // Heading along +z the right is +x, but heading along +x it is -z, hence the sign.
    return engine::Quaternion::Euler(0, road.yaw, 0) * (LongAlongZ(road) ? Vector3{1, 0, 0} : Vector3{0, 0, -1});
}
// `along` and `right` are measured from the road's centre, and the height is the road's upper
// face.
Vector3 PointOn(const VolumeData& road, float along, float right) {
    const Vector3 flat = road.center + AlongAxis(road) * along + RightAxis(road) * right;
    return {flat.x, TopOf(road), flat.z};
}
// In degrees, with 0 along +z, to match the yaw that AlongAxis turns by.
float YawOf(Vector3 direction) { return std::atan2(direction.x, direction.z) / engine::Quaternion::kDegToRad; }

// `skip` leaves out one index, usually the road being asked about. Passing the list's size skips
// nothing. Only x and z are compared, so height plays no part.
bool OnAny(const std::vector<VolumeData>& volumes, Vector3 p, size_t skip) {
    for (size_t k = 0; k < volumes.size(); ++k)
        if (k != skip && RoadEmbankment::Covers(volumes[k], p.x, p.z)) return true;
    return false;
}

// A painted bar on `road`: from `along0` to `along1` on its long axis, `right0` to `right1` across.
void Paint(MeshBuilder& builder, const VolumeData& road, float along0, float along1, float right0, float right1) {
    const auto paint = WorldMaterials::Get("LaneMarking");
    Vector3 centre = PointOn(road, (along0 + along1) / 2, (right0 + right1) / 2);
    // Lifted a little so the paint does not flicker against the road surface in the same plane.
    centre.y += LaneMarkings::kLift;
    // The bounds may come in either order, as they do for entries heading -1, so the half sizes
    // are made positive.
    builder.Patch(paint, centre, std::fabs(along1 - along0) / 2, std::fabs(right1 - right0) / 2, YawOf(AlongAxis(road)));
}

// A strip beside an edge from `offset0` to `offset1` outside it, its top `rise` over the
// road's: a box when it stands up, paint when it lies flat on the road (offsets negative).
void Strip(MeshBuilder& builder, const std::shared_ptr<engine::Material>& material, const StreetLayout::Edge& edge,
           const StreetLayout::Span& span, float offset0, float offset1, float rise) {
    const Vector3 middle = edge.start + edge.direction * ((span.from + span.to) / 2) +
                           edge.outward * ((offset0 + offset1) / 2);
    // No sign is removed here, so offset0 must be the smaller offset.
    const float halfAlong = (span.to - span.from) / 2, halfAcross = (offset1 - offset0) / 2;
    if (rise <= 0) {
        builder.Patch(material, middle + Vector3{0, LaneMarkings::kLift, 0}, halfAlong, halfAcross, YawOf(edge.direction));
        return;
    }
    // The box goes kFooting below the road's top and its upper face ends at `rise`, so no gap
    // shows under it.
    const float height = rise + StreetLayout::kFooting;
    builder.Box(material, middle + Vector3{0, rise - height / 2, 0}, {halfAcross, height / 2, halfAlong},
                YawOf(edge.direction));
}

}  // namespace

// The two long sides come first, and Add relies on that order to give edge lines to them alone.
// `outward` points away from the road, so positive offsets lie outside it.
std::vector<StreetLayout::Edge> StreetLayout::EdgesOf(const VolumeData& road) {
    const float length = LengthOf(road), width = WidthOf(road);
    const Vector3 along = AlongAxis(road), right = RightAxis(road);
    return {
        {PointOn(road, -length / 2, width / 2), along, right, length},
        {PointOn(road, -length / 2, -width / 2), along, -right, length},
        {PointOn(road, length / 2, -width / 2), right, along, width},
        {PointOn(road, -length / 2, -width / 2), right, -along, width},
    };
}

// Tests a line `offset` outside the edge and returns its uncovered stretches in ascending order.
// `reach` is how far a stretch may run on past a corner.
std::vector<StreetLayout::Span> StreetLayout::FreeSpans(const Edge& edge, float offset, float reach, size_t self,
                                                        const std::vector<VolumeData>& covers,
                                                        const std::vector<VolumeData>& water) {
    auto free = [&](float t) {
        const Vector3 p = edge.start + edge.direction * t + edge.outward * offset;
        return !OnAny(covers, p, self) && !OnAny(water, p, water.size());
    };
    std::vector<Span> spans;
    // Rounded up so that whole steps fill the edge exactly: 10.1 m gives 41 samples of about 0.246
    // m. At least one keeps the division valid.
    const int samples = std::max(1, static_cast<int>(std::ceil(edge.length / kStep)));
    const float step = edge.length / static_cast<float>(samples);
    for (int k = 0; k < samples; ++k) {
        if (!free((static_cast<float>(k) + 0.5f) * step)) continue;
        const float from = static_cast<float>(k) * step, to = from + step;
        // A sample that starts where the last span ends extends it; half a step of tolerance
        // absorbs rounding. After a blocked sample the distance is a full step, so a new span
        // begins.
        if (!spans.empty() && std::fabs(spans.back().to - from) < step / 2) spans.back().to = to;
        else spans.push_back({from, to});
    }
    for (Span& span : spans) {
        // A span touching a corner runs on by `reach` if the point half that far beyond is free,
        // so the strips of two sides meet around the corner.
        if (span.from <= 0 && free(-reach / 2)) span.from = -reach;
        if (span.to >= edge.length - step / 2 && free(edge.length + reach / 2)) span.to = edge.length + reach;
    }
    return spans;
}

// Heading +1 means arriving while travelling along the road's long axis, -1 against it. Each
// entry's `along` is the side of the junction that driver reaches first.
std::vector<StreetLayout::Entry> StreetLayout::JunctionEntries(size_t self, const std::vector<VolumeData>& roads) {
    const VolumeData& road = roads[self];
    const float half = LengthOf(road) / 2;
    auto covered = [&](float along) {
        const Vector3 p = PointOn(road, along, 0);
        // Roads with the same name count as parts of one road, so meeting one is not a junction.
        for (size_t k = 0; k < roads.size(); ++k)
            if (k != self && roads[k].name != road.name && RoadEmbankment::Covers(roads[k], p.x, p.z))
                return true;
        return false;
    };
    // The stretches of the centre line on other roads; sampling half a metre past each end
    // finds the road this one ends at.
    std::vector<Span> junctions;
    // A 20 m road is sampled from -10.5 to 10.5 in 84 steps.
    const int samples = static_cast<int>(std::ceil((2 * half + 1) / kStep));
    for (int k = 0; k <= samples; ++k) {
        const float along = -half - 0.5f + static_cast<float>(k) * kStep;
        if (!covered(along)) continue;
        // Each hit stands for a quarter metre, clamped to the road. A hit beyond the end shrinks
        // to a point there: 10.5 on that 20 m road becomes 10 to 10.
        const float from = std::clamp(along - kStep / 2, -half, half), to = std::clamp(along + kStep / 2, -half, half);
        if (!junctions.empty() && junctions.back().to >= from - kStep / 2) junctions.back().to = to;
        else junctions.push_back({from, to});
    }
    std::vector<Entry> entries;
    for (size_t k = 0; k < junctions.size(); ++k) {
        // The free road on either side runs to the neighbouring junction or to the road's end. A
        // junction at the very start has 0 m before it, which keeps out lines where nobody can
        // arrive.
        const float before = k == 0 ? -half : junctions[k - 1].to;
        const float after = k + 1 == junctions.size() ? half : junctions[k + 1].from;
        if (junctions[k].from - before >= kMinApproach) entries.push_back({junctions[k].from, +1});
        if (after - junctions[k].to >= kMinApproach) entries.push_back({junctions[k].to, -1});
    }
    return entries;
}

// Returns 0 without pavements, on a road, on the kerb, or beyond the pavement's outer edge. The
// road test comes first, because a point beside one road may lie on another.
float StreetLayout::LiftOntoPavement(const EnvironmentData& data, Vector3 position) {
    if (data.roadside != Roadside::Pavement || OnAny(data.roads, position, data.roads.size())) return 0;
    for (const VolumeData& road : data.roads) {
        const float away = RoadEmbankment::DistanceOutside(road, position.x, position.z);
        if (away > kKerbWidth && away <= kKerbWidth + kPavementWidth) return kPavementRise + RoadEmbankment::kTuck;
    }
    return 0;
}

void StreetLayout::Add(MeshBuilder& builder, const EnvironmentData& data) {
    const bool pavements = data.roadside == Roadside::Pavement;
    const auto kerb = WorldMaterials::Get("Kerb"), pavement = WorldMaterials::Get("Pavement"),
               paint = WorldMaterials::Get("LaneMarking");
    for (size_t r = 0; r < data.roads.size(); ++r) {
        const VolumeData& road = data.roads[r];
        const std::vector<Edge> edges = EdgesOf(road);
        for (size_t e = 0; e < edges.size(); ++e) {
            const Edge& edge = edges[e];
            // Pavements go round all four sides, ends included, each strip tested along its own
            // middle. Edge lines are tested 0.3 m outside the road, where a joining road shows up,
            // though they are painted inside it.
            if (pavements) {
                const float outer = kKerbWidth + kPavementWidth;
                for (const Span& span : FreeSpans(edge, kKerbWidth / 2, kKerbWidth, r, data.roads, data.water))
                    Strip(builder, kerb, edge, span, 0, kKerbWidth, kKerbRise);
                for (const Span& span : FreeSpans(edge, kKerbWidth + kPavementWidth / 2, outer, r, data.roads, data.water))
                    Strip(builder, pavement, edge, span, kKerbWidth, outer, kPavementRise);
            } else if (e < 2 && WidthOf(road) >= LaneMarkings::kMinRoadWidth) {
                // A country road's edge line, broken where another road joins it.
                for (const Span& span : FreeSpans(edge, 0.3f, 0, r, data.roads, {}))
                    Strip(builder, paint, edge, span, -kEdgeLineInset - kLineWidth / 2, -kEdgeLineInset + kLineWidth / 2, 0);
            }
        }
        const float width = WidthOf(road);
        for (const Entry& entry : JunctionEntries(r, data.roads)) {
            // Drivers keep right: the line covers the half of the road that arrives here.
            const float h = static_cast<float>(entry.heading);
            // Multiplying by h always steps back towards the arriving driver: for a junction side
            // at 10 the line ends at 9.7 when h is +1 and at 10.3 when it is -1.
            const float lineEnd = entry.along - h * 0.3f, lineStart = lineEnd - h * kStopLineWidth;
            // The driver's right changes sides with the heading. On a 6 m road the line runs from
            // 0 to 2.8, or to -2.8.
            const float right0 = 0, right1 = h * (width / 2 - 0.2f);
            // The dashes of the other branch use the same half: on a 6 m road they start 0.15,
            // 1.05 and 1.95 m from the centre, and a fourth would cross the edge.
            if (pavements) {
                Paint(builder, road, lineStart, lineEnd, right0, right1);
                const float zebraEnd = lineStart - h * kZebraSetBack, zebraStart = zebraEnd - h * kZebraLength;
                // Bars and gaps are equally wide and span both halves of the road; the loop ends
                // before a bar would pass the edge.
                for (float across = -width / 2 + kZebraBar / 2; across + kZebraBar <= width / 2; across += 2 * kZebraBar)
                    Paint(builder, road, zebraStart, zebraEnd, across, across + kZebraBar);
            } else {
                // Give way: two rows of short dashes.
                for (float row : {0.0f, 0.45f})
                    for (float across = 0.15f; across + 0.5f <= width / 2; across += 0.9f)
                        Paint(builder, road, lineStart - h * row, lineStart - h * (row + 0.25f), h * across,
                              h * (across + 0.5f));
            }
        }
    }
}

}  // namespace game

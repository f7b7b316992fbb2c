/*
 * Fences the boundary and plants rows of trees outside it. Around supplies the points for both, in
 * order round the rectangle, on the ground and clear of water. Build turns them into posts, rails
 * and trees, and asks a callback which builder each one goes into. Add answers with a single
 * builder for everything, Pieces with one per map square, and Raise makes the pieces into scene
 * objects.
 */
#include "content/world_edge.h"

#include "content/road_embankment.h"
#include "content/world_layers.h"
#include "content/world_materials.h"
#include "content/world_parts.h"
#include "core/scene/game_object.h"

#include <cmath>
#include <iterator>
#include <map>

namespace game {

using engine::Vector3;

namespace {

// Counts a point as in water up to half a metre outside the volume, but only while it lies less
// than 0.3 m above the surface. With the surface at 2.0, ground at 2.2 is refused and ground at
// 2.4 is kept.
bool InWater(const EnvironmentData& data, Vector3 p) {
    for (const VolumeData& water : data.water)
        if (RoadEmbankment::DistanceOutside(water, p.x, p.z) <= 0.5f && p.y < water.center.y + water.size.y / 2 + 0.3f)
            return true;
    return false;
}

// A rail from one post to the next, as its two sides and its top, following the ground.
void Rail(MeshBuilder& builder, const std::shared_ptr<engine::Material>& wood, Vector3 from, Vector3 to, Vector3 outward,
          float height) {
    constexpr float kHalfThick = 0.04f, kDepth = 0.12f;
    // The rail's underside lies at `height` and its top kDepth above that, so a rail at 0.4 m
    // reaches 0.52 m.
    const Vector3 up{0, kDepth, 0}, out = outward * kHalfThick;
    const Vector3 a = from + Vector3{0, height, 0}, b = to + Vector3{0, height, 0};
    builder.Quad(wood, a + out, b + out, b + out + up, a + out + up, outward);
    builder.Quad(wood, a - out, b - out, b - out + up, a - out + up, -outward);
    builder.Quad(wood, a - out + up, b - out + up, b + out + up, a + out + up, Vector3::up());
}

}  // namespace

std::vector<WorldEdge::Post> WorldEdge::Around(const EnvironmentData& data, float spacing, float offset) {
    const VolumeData& area = data.boundary;
    const engine::Quaternion turn = engine::Quaternion::Euler(0, area.yaw, 0);
    const float hx = area.size.x / 2 + offset, hz = area.size.z / 2 + offset;
    // The four sides, each from one corner to the next, with the way out of the area.
    const struct {
        Vector3 from, to, out;
    } sides[] = {{{-hx, 0, -hz}, {hx, 0, -hz}, {0, 0, -1}},
                 {{hx, 0, -hz}, {hx, 0, hz}, {1, 0, 0}},
                 {{hx, 0, hz}, {-hx, 0, hz}, {0, 0, 1}},
                 {{-hx, 0, hz}, {-hx, 0, -hz}, {-1, 0, 0}}};
    std::vector<Post> posts;
    for (const auto& side : sides) {
        const float length = (side.to - side.from).magnitude();
        // A side of 100 m at a spacing of 3 m gives 33 steps of about 3.03 m. The end corner is
        // left to the next side, whose outward direction it then carries.
        const int steps = std::max(1, static_cast<int>(std::round(length / spacing)));
        for (int k = 0; k < steps; ++k) {
            const Vector3 local = side.from + (side.to - side.from) * (static_cast<float>(k) / static_cast<float>(steps));
            Vector3 p = Vector3{area.center.x, 0, area.center.z} + turn * local;
            p.y = data.terrain.SurfaceAt(p.x, p.z);
            // Leaving a point out makes its neighbours in the list lie further apart, which is how
            // Build recognises a gap.
            if (!InWater(data, p)) posts.push_back({p, turn * side.out});
        }
    }
    return posts;
}

void WorldEdge::Add(MeshBuilder& builder, const EnvironmentData& data) {
    Build(data, [&](const Vector3&) -> MeshBuilder& { return builder; });
}

std::vector<WorldEdge::Piece> WorldEdge::Pieces(const EnvironmentData& data) {
    std::map<std::pair<int, int>, Piece> cells;
    // The returned reference stays good while more cells are added, because a std::map does not
    // move its elements. The centre's height is that of the last place asked for in the cell.
    Build(data, [&](const Vector3& at) -> MeshBuilder& {
        const int column = static_cast<int>(std::floor(at.x / kPieceSize)), row = static_cast<int>(std::floor(at.z / kPieceSize));
        Piece& piece = cells[{column, row}];
        piece.centre = {(static_cast<float>(column) + 0.5f) * kPieceSize, at.y, (static_cast<float>(row) + 0.5f) * kPieceSize};
        return piece.builder;
    });
    std::vector<Piece> pieces;
    for (auto& [cell, piece] : cells) pieces.push_back(std::move(piece));
    return pieces;
}

void WorldEdge::Raise(engine::Transform* parent, const EnvironmentData& data) {
    // The mesh is built about the same centre its object is then placed at, so the two calls must
    // be given the same value.
    for (const Piece& piece : Pieces(data))
        if (auto mesh = piece.builder.Build(piece.centre))
            WorldParts::MadeMesh(parent, "WorldEdge", std::move(mesh), WorldLayers::Props)->transform()->SetPosition(piece.centre);
}

void WorldEdge::Build(const EnvironmentData& data, const std::function<MeshBuilder&(const Vector3&)>& into) {
    const auto wood = WorldMaterials::Get("Prop/Wood");
    const std::vector<Post> posts = Around(data, kPostSpacing, 0);
    for (size_t k = 0; k < posts.size(); ++k) {
        const Post& post = posts[k];
        // Turns the outward direction into a yaw in degrees: outward (1, 0, 0) gives atan2(1, 0),
        // which is 90.
        const float yaw = std::atan2(post.outward.x, post.outward.z) / engine::Quaternion::kDegToRad;
        // The box runs from 0.3 m below the ground to kPostHeight above it, so the foot stays
        // buried on a slope.
        into(post.position).Box(wood, post.position + Vector3{0, (kPostHeight - 0.3f) / 2, 0}, {0.07f, (kPostHeight + 0.3f) / 2, 0.07f}, yaw);
        // Rails only to a neighbour along the same side: none across a gap left by water.
        const Post& next = posts[(k + 1) % posts.size()];
        const Vector3 span = next.position - post.position;
        const float flat = std::sqrt(span.x * span.x + span.z * span.z);
        // Rounding in Around keeps neighbours on a side less than 1.5 spacings apart, while one
        // missing post at 3 m spacing leaves 6 m, over the limit of 4.5 m. The lower limit covers
        // a lone post, whose next post is itself.
        if (flat > kPostSpacing * 1.5f || flat < 0.1f) continue;
        // A rail goes whole into the piece of the post it starts from, even where it crosses into
        // the next square.
        for (float height : {0.4f, 0.8f}) Rail(into(post.position), wood, post.position, next.position, post.outward, height);
    }

    const auto trees = WorldMaterials::ModelNamed("prop-tree");
    // Without the tree model the fence, already built by now, stands alone.
    if (!trees || trees->nodes.empty()) return;
    for (size_t row = 0; row < std::size(kTreeRows); ++row) {
        const std::vector<Post> spots = Around(data, kTreeSpacing, kTreeRows[row]);
        for (size_t k = 0; k < spots.size(); ++k) {
            // Kind, size, turn and a step along the row vary by a fixed pattern, so the line
            // looks grown rather than planted and is the same every time.
            const unsigned pick = static_cast<unsigned>(k * 7 + row * 3);
            const auto& node = trees->nodes[pick % trees->nodes.size()];
            const Vector3 along{spots[k].outward.z, 0, -spots[k].outward.x};
            const float shift = (static_cast<float>(pick % 5) - 2.0f) * 0.8f;
            Vector3 at = spots[k].position + along * shift + spots[k].outward * (static_cast<float>(pick % 3) * 1.2f);
            // The spot has moved since Around found its height, so the ground is looked up again.
            at.y = data.terrain.SurfaceAt(at.x, at.z);
            const float scale = 0.9f + 0.12f * static_cast<float>(pick % 4);
            into(at).Node(node, at, engine::Quaternion::Euler(0, static_cast<float>(pick * 47 % 360), 0), scale);
        }
    }
}

}  // namespace game

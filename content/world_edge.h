#pragma once

#include "content/environment_data.h"
#include "content/mesh_builder.h"

#include <functional>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

// What stands where the playable area ends, so the world does not stop at a bare edge: a
// wooden fence along the boundary and two rows of trees beyond it. Where the boundary runs
// through water there is neither. Made into meshes, a part per material; in pieces, so what
// lies out of view or beyond the draw distance is not drawn.
class WorldEdge {
public:
    static constexpr float kPostSpacing = 3.0f;
    static constexpr float kPostHeight = 1.1f;
    static constexpr float kTreeSpacing = 8.0f;
    static constexpr float kTreeRows[] = {5.0f, 12.0f};  // metres outside the fence

    // A point on the boundary's outline, with the way out of the playable area.
    struct Post {
        engine::Vector3 position;  // on the ground
        engine::Vector3 outward;
    };
    // Points every `spacing` metres round the boundary, `offset` metres outside it, on the
    // ground and not in water.
    static std::vector<Post> Around(const EnvironmentData& data, float spacing, float offset);
    static void Add(MeshBuilder& builder, const EnvironmentData& data);

    // The same in square pieces kPieceSize metres across, each with its centre.
    static constexpr float kPieceSize = 40.0f;
    struct Piece {
        engine::Vector3 centre;
        MeshBuilder builder;
    };
    static std::vector<Piece> Pieces(const EnvironmentData& data);
    // The pieces as objects under `parent`, on the props' layer.
    static void Raise(engine::Transform* parent, const EnvironmentData& data);

private:
    // Builds into the builder `into` gives for the place where a post, rail or tree stands.
    static void Build(const EnvironmentData& data, const std::function<MeshBuilder&(const engine::Vector3&)>& into);
};

}  // namespace game

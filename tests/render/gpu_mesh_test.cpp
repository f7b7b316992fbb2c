#include "core/graphics/camera.h"
#include "core/graphics/light.h"
#include "core/graphics/material.h"
#include "core/graphics/render_settings.h"
#include "core/graphics/terrain.h"
#include "render/gpu_mesh.h"
#include "tests/render/xvfb_fixture.h"

#include <cmath>
#include <memory>

namespace render::test {
namespace {

using engine::Color;
using engine::Vector3;

class GpuMeshTest : public WindowTest {};

// A flat sheet of n x n unit quads, all facing up: neighbours share their corners.
MeshData Sheet(int n) {
    MeshData mesh;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            Vertex a, b, c, d;
            a.position = {static_cast<float>(x), 0, static_cast<float>(z)};
            b.position = {static_cast<float>(x + 1), 0, static_cast<float>(z)};
            c.position = {static_cast<float>(x + 1), 0, static_cast<float>(z + 1)};
            d.position = {static_cast<float>(x), 0, static_cast<float>(z + 1)};
            for (Vertex* v : {&a, &b, &c, &d}) v->normal = Vector3::up();
            mesh.AddQuad(a, b, c, d, Vector3::up());
        }
    return mesh;
}

// Two unit quads meeting at a right angle along x = 1: the top and the side, flat-shaded.
MeshData Fold() {
    MeshData mesh;
    auto corner = [](Vector3 at, Vector3 normal) {
        Vertex v;
        v.position = at;
        v.normal = normal;
        return v;
    };
    const Vector3 up = Vector3::up(), side = Vector3::right();
    mesh.AddQuad(corner({0, 0, 0}, up), corner({1, 0, 0}, up), corner({1, 0, 1}, up), corner({0, 0, 1}, up), up);
    mesh.AddQuad(corner({1, 0, 0}, side), corner({1, -1, 0}, side), corner({1, -1, 1}, side), corner({1, 0, 1}, side), side);
    return mesh;
}

TEST_F(GpuMeshTest, AKeptMeshStoresEachCornerOnceUnlessItsFacesDifferThere) {
    const struct {
        const char* name;
        MeshData mesh;
        GpuMesh::Lifetime lifetime;
        size_t stored;
    } cases[] = {
        {"sheet kept", Sheet(3), GpuMesh::Lifetime::kKept, 16},
        {"sheet for one frame", Sheet(3), GpuMesh::Lifetime::kOneFrame, 54},
        // The fold's two corners belong to faces of two normals: kept apart, four a face.
        {"folded sheet", Fold(), GpuMesh::Lifetime::kKept, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GpuMesh mesh;
        mesh.Upload(c.mesh, c.lifetime);
        EXPECT_EQ(mesh.vertexCount(), c.mesh.vertices.size());
        EXPECT_EQ(mesh.storedVertexCount(), c.stored);
    }
}

TEST_F(GpuMeshTest, TheBoundingSphereSurroundsTheMeshWhereverItsOriginLies) {
    MeshData far = Sheet(2);
    for (Vertex& v : far.vertices) v.position = v.position + Vector3{10, 0, 0};  // x 10..12, z 0..2
    GpuMesh mesh(far);
    EXPECT_NEAR(mesh.boundCentre().x, 11, 1e-5);
    EXPECT_NEAR(mesh.boundCentre().z, 1, 1e-5);
    EXPECT_NEAR(mesh.boundRadius(), std::sqrt(2.0f), 1e-5);
}

// More distinct corners than 16-bit indices reach: drawn whole, not folded back onto the first
// 65,536 corners.
TEST_F(GpuMeshTest, GroundWithMoreCornersThanShortIndicesReachIsDrawnWhole) {
    auto* sun = Make("sun")->AddComponent<engine::Light>();
    sun->transform()->SetEulerAngles({90, 0, 0});
    engine::RenderSettings::SetAmbientLight({0.4f, 0.4f, 0.4f, 1});
    auto data = std::make_shared<engine::TerrainData>();
    data->width = data->depth = 300;  // 301 x 301 corners
    data->cellSize = 0.1f;
    data->heights.assign(301 * 301, 0.0f);
    auto* terrain = Make("ground")->AddComponent<engine::Terrain>();
    terrain->data = data;
    terrain->material = std::make_shared<engine::Material>("soil");
    terrain->material->color = {0.6f, 0.4f, 0.2f, 1};
    auto* camera = Make("camera")->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({15, 40, 15});  // over the middle, looking down at all of it
    camera->transform()->SetEulerAngles({90, 0, 0});
    camera->fieldOfView = 30;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::black();

    PixelImage image = Frame();
    // The far corner's cells are the last corners stored: with folded indices they vanish.
    for (auto [x, y] : {std::pair{kWidth / 2, kHeight / 2}, {kWidth / 2 - 60, 30}, {kWidth / 2 + 60, 30},
                        {kWidth / 2 - 60, kHeight - 30}, {kWidth / 2 + 60, kHeight - 30}}) {
        const Color seen = ColorAt(image, x, y);
        EXPECT_GT(seen.r, seen.b + 0.1f) << "at " << x << "," << y;
    }
}

}  // namespace
}  // namespace render::test

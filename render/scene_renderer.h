#pragma once

#include "core/math/color.h"
#include "core/graphics/material.h"
#include "core/graphics/mesh_renderer.h"
#include "render/frustum.h"
#include "render/gl_program.h"
#include "render/gpu_mesh.h"
#include "render/matrix4.h"
#include "render/model_meshes.h"
#include "render/particle_simulator.h"
#include "render/render_quality.h"
#include "render/shadow_map.h"
#include "render/reduced_resolution.h"
#include "render/texture_cache.h"

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Camera;
class LineRenderer;
class Material;
class Terrain;
struct TerrainData;
}  // namespace engine

namespace render {

// Draws the running engine's scene with OpenGL: every enabled camera in depth order
// (cameras with a target texture first, so the UI can show them the same frame), each
// with its viewport, clear flags, projection and culling mask. Opaque meshes and terrain
// first, then line ribbons and particles, then transparent meshes back to front. Needs the
// window's GL context to be current.
class SceneRenderer {
public:
    explicit SceneRenderer(TextureCache& textures);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws the frame for a window of that size (and the target textures). When the scene
    // goes through a picture of its own (a reduced size, smoothed edges), that picture is
    // handed to the renderer's threads here and reaches the window in StretchOntoWindow, so
    // the caller can do other work while it is shaded.
    void Render(int screenWidth, int screenHeight);
    void StretchOntoWindow(int screenWidth, int screenHeight);

    int shadowMapSize() const { return shadowsThisFrame_ ? shadowMap_.size() : 0; }

    int lastDrawCalls() const { return drawCalls_; }
    // The sun stands low or shines weakly (or there is none): spot lights such as the
    // vehicles' head lights are on.
    bool dusk() const { return dusk_; }
    const ParticleSimulator& particles() const { return particles_; }

private:
    struct Item {
        Matrix4 model;
        const GpuMesh* mesh;
        const engine::Material* material;
        int layer;
        engine::Vector3 position;
        engine::Vector3 centre;  // of a sphere around the whole drawn mesh
        float radius;
        bool castsShadow;
    };
    struct SceneLight {
        engine::Vector3 direction{0, -1, 0};
        engine::Color color = engine::Color::black();
        bool castsShadows = false;
    };
    struct SpotLight {
        engine::Vector3 position;
        engine::Vector3 direction;
        engine::Color color;
        float range;
        float cosine;  // of half the cone's angle
    };
    struct TerrainMesh {
        std::shared_ptr<const engine::TerrainData> data;
        std::unique_ptr<GpuMesh> mesh;
        bool seen = false;
    };

    void Gather();
    // Draws the shadow casters into the shadow map round what the main camera looks at;
    // false when there are no shadows this frame.
    bool DrawShadowMap(const std::vector<engine::Camera*>& cameras);
    void ClearScreen(int screenWidth, int screenHeight, GLuint framebuffer);
    void RenderCamera(engine::Camera& camera, int targetWidth, int targetHeight, GLuint framebuffer);
    void DrawSky(const engine::Camera& camera, const engine::Color& zenith);
    // Fills sorted_ with the items the culling mask lets through and the camera can see, by
    // distance from the eye.
    void Sorted(const std::vector<Item>& items, int cullingMask, const Frustum& view, const engine::Vector3& eye, bool nearFirst);
    void SetFrameUniforms(const Matrix4& viewProjection, const engine::Vector3& cameraPosition);
    void DrawItem(const Item& item);
    void DrawUnlit(const MeshData& mesh, GpuMesh& buffer);
    const GpuMesh& Primitive(engine::PrimitiveKind kind, const std::string& meshName, const std::string& owner);
    const GpuMesh* TerrainMeshOf(const engine::Terrain& terrain);
    MeshData Billboards(const engine::Camera& camera) const;
    // The surface shader's variant for a camera, built the first time it is wanted.
    GlProgram& SurfaceVariant(bool shadows, bool spots);

    TextureCache& textures_;
    std::unique_ptr<GlProgram> surfaces_[4];  // by shadows * 2 + spots
    GlProgram* surface_ = nullptr;            // the variant the camera being drawn uses
    GlProgram sky_;
    GlProgram shadowDepth_;
    ShadowMap shadowMap_;
    Matrix4 shadowViewProjection_;
    bool shadowsThisFrame_ = false;
    bool dusk_ = false;
    RenderQuality quality_;
    GLuint skyVao_ = 0;
    GLuint cloudTexture_ = 0;
    std::map<engine::PrimitiveKind, std::unique_ptr<GpuMesh>> primitives_;
    ModelMeshes models_;
    std::set<std::string> reportedMeshes_;
    std::map<uint64_t, TerrainMesh> terrains_;
    std::deque<engine::Material> spriteMaterials_;  // this frame's, one a sprite; they never move
    GpuMesh lineBuffer_;
    GpuMesh particleBuffer_;
    ParticleSimulator particles_;
    ReducedResolution reduced_;  // fewer pixels or smoothed edges, stretched over the window

    // This frame's scene.
    std::vector<Item> opaque_;
    std::vector<Item> transparent_;
    std::vector<const engine::LineRenderer*> lines_;
    std::vector<const Item*> sorted_;  // one camera's draw order
    SceneLight light_;
    std::vector<SpotLight> spots_;  // shine at dusk only
    int drawCalls_ = 0;
};

}  // namespace render

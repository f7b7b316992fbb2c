/*
 * Draws one frame of the scene. Render gathers what the components show into lists once, draws the
 * shadow map from them, then draws every active camera from the same lists, those with a target
 * texture first. The light, the spots, the quality and the shadow map are shared by the cameras,
 * so they are settled before the first RenderCamera. Each camera picks a shader variant into
 * surface_, which must be in use whenever DrawItem or DrawUnlit sets its uniforms.
 * StretchOntoWindow comes after Render and leaves the window ready for whatever is drawn next.
 */
#include "render/scene_renderer.h"

#include "core/graphics/animator.h"
#include "core/graphics/camera.h"
#include "core/scene/component_registry.h"
#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "core/graphics/light.h"
#include "core/graphics/line_renderer.h"
#include "core/graphics/sprite_renderer.h"
#include "core/system/logger.h"
#include "core/graphics/material.h"
#include "core/math/motion_smoothing.h"
#include "core/graphics/render_settings.h"
#include "core/graphics/terrain.h"
#include "core/flow/time.h"
#include "render/cloud_noise.h"
#include "render/line_ribbon.h"
#include "render/primitive_meshes.h"
#include "render/procedural_motion.h"
#include "render/scene_shaders.h"

#include <algorithm>
#include <cmath>

namespace render {

using engine::Color;
using engine::Vector3;

namespace {

// Materials of this shader show their colour as it is, whatever the light.
constexpr const char* kUnlitShader = "Unlit";
// ... and these take their texture coordinates from the world's x and z.
constexpr const char* kWorldTiledShader = "WorldTiled";
// ... and water's surface moves in waves (world-tiled too).
constexpr const char* kWaterShader = "Water";

// Texture unit 0 holds a surface's texture, 1 the shadow map.
constexpr int kCloudTextureUnit = 2;

// The range test comes first because shifting by a negative count or by 32 and more is undefined.
// Mask 5 holds layers 0 and 2: shifted right by 2 it leaves 1, so layer 2 passes, while layer 1
// leaves 2, whose lowest bit is 0.
bool InMask(int mask, int layer) { return layer >= 0 && layer < 32 && (static_cast<unsigned>(mask) >> layer) & 1u; }

// The object's world matrix where it is drawn this frame, with the procedural pose of the
// nearest animator above it applied about that animator's origin.
Matrix4 ModelOf(engine::Transform* t) {
    const auto shown = engine::MotionSmoothing::DisplayPose(*t);
    Matrix4 model = Matrix4::TRS(shown.position, shown.rotation, t->lossyScale());
    // Only the nearest animator counts: when it is disabled the object is drawn unposed, and no
    // animator farther up is asked.
    auto* animator = t->gameObject()->GetComponentInParent<engine::Animator>();
    if (!animator || !animator->isActiveAndEnabled()) return model;
    const double time = engine::Time::timeAsDouble();
    // A limb turns about its joint, its own origin.
    const engine::Quaternion limb = ProceduralPose::LimbTurn(*animator, t->gameObject()->name(), time);
    // Multiplied on the right, the turn happens in the limb's own space, before its scale and
    // placing, which is what keeps the joint where it is.
    if (limb != engine::Quaternion::identity()) model = model * Matrix4::Rotation(limb);
    ProceduralPose pose = ProceduralPose::Of(*animator, time);
    if (!pose.moved()) return model;
    const auto pivot = engine::MotionSmoothing::DisplayPose(*animator->transform());
    // Read from right to left, the product at the end takes the placed model into the animator's
    // space, moves it there and brings it back. The pivot holds position and rotation but no
    // scale, so a sitting model drops by 0.4 world units whatever its size.
    Matrix4 toPivot = Matrix4::Translation(pivot.position) * Matrix4::Rotation(pivot.rotation);
    Matrix4 fromPivot = Matrix4::Rotation(pivot.rotation.Inverse()) * Matrix4::Translation(-pivot.position);
    Matrix4 motion = Matrix4::Translation(pose.offset) * Matrix4::Rotation(pose.rotation);
    return toPivot * motion * fromPivot * model;
}

}  // namespace

SceneRenderer::SceneRenderer(TextureCache& textures)
    : textures_(textures),
      sky_(SceneShaders::kSkyVertex, SceneShaders::kSkyFragment, "sky"),
      shadowDepth_(SceneShaders::kShadowVertex, SceneShaders::kShadowFragment, "shadow depth") {
    // Stays without attributes: DrawSky passes no vertex data, yet a core-profile context refuses
    // to draw without a vertex array bound.
    glGenVertexArrays(1, &skyVao_);
    const std::vector<uint8_t> clouds = CloudNoise::Texels();
    glGenTextures(1, &cloudTexture_);
    glBindTexture(GL_TEXTURE_2D, cloudTexture_);
    // The texels are single bytes with no padding between rows, while GL by default expects each
    // row to start at a multiple of four bytes. The setting stays in force after the constructor.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, CloudNoise::kSize, CloudNoise::kSize, 0, GL_RED, GL_UNSIGNED_BYTE, clouds.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // Near the horizon a pixel spans many cells: the smaller levels keep it from sparkling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
}

SceneRenderer::~SceneRenderer() {
    glDeleteTextures(1, &cloudTexture_);
    glDeleteVertexArrays(1, &skyVao_);
}

// Builds the mesh of a kind the first time it is asked for and shares it among all objects of that
// kind. A renderer of kind Mesh gets here only when its mesh is absent; the set insert succeeds
// once per mesh name, so a hundred objects with the same absent mesh log one warning.
const GpuMesh& SceneRenderer::Primitive(engine::PrimitiveKind kind, const std::string& meshName, const std::string& owner) {
    if (kind == engine::PrimitiveKind::Mesh && reportedMeshes_.insert(meshName).second)
        engine::Logger::Warning("Mesh '" + meshName + "' of '" + owner + "' is not available: drawn as a box");
    auto& mesh = primitives_[kind];
    if (!mesh) mesh = std::make_unique<GpuMesh>(PrimitiveMeshes::Build(kind));
    return *mesh;
}

// Returns the cached GPU mesh, or null for a terrain without valid data. Such a terrain is not
// marked as seen, so the sweep in Gather also drops any mesh it had before.
const GpuMesh* SceneRenderer::TerrainMeshOf(const engine::Terrain& terrain) {
    if (!terrain.data || !terrain.data->valid()) return nullptr;
    TerrainMesh& entry = terrains_[terrain.GetInstanceID()];
    entry.seen = true;
    // The upload is repeated only when the terrain points to other data; a change made inside the
    // same data object does not trigger it.
    if (entry.data != terrain.data || !entry.mesh) {
        entry.data = terrain.data;
        if (!entry.mesh) entry.mesh = std::make_unique<GpuMesh>();
        entry.mesh->Upload(PrimitiveMeshes::Terrain(*terrain.data), GpuMesh::Lifetime::kKept);
    }
    return entry.mesh.get();
}

// Rebuilds the frame's lists from the live components. Items hold plain pointers to meshes and
// materials, so they are good only until those owners change; nothing may keep an Item beyond the
// frame.
void SceneRenderer::Gather() {
    opaque_.clear();
    transparent_.clear();
    lines_.clear();
    light_ = {};
    // First half of a mark and sweep: TerrainMeshOf sets the mark again for each terrain still in
    // use, and the loop further down erases the rest.
    for (auto& [id, entry] : terrains_) entry.seen = false;
    // An item without a material counts as opaque. The object's position is kept beside the centre
    // of its bounds because Sorted orders by the one and culls by the other. With a scale of (1,
    // -3, 2) and a bound radius of 2 the item's radius becomes 6.
    auto add = [&](const Matrix4& model, const GpuMesh* mesh, const engine::Material* material, int layer, Vector3 position,
                   Vector3 scale, bool castsShadow) {
        // Scale stretches the bounds by at most its largest axis.
        const float stretch = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        Item item{model,    mesh, material, layer, position, model.TransformPoint(mesh->boundCentre()), mesh->boundRadius() * stretch,
                  castsShadow};
        (material && material->transparent ? transparent_ : opaque_).push_back(item);
    };
    // From the lists the render components keep of themselves, in the order of the scenes'
    // hierarchy (so ties in the sorts below fall as they always did).
    using engine::ComponentRegistry;
    ComponentRegistry<engine::MeshRenderer>::ForEachInHierarchy([&](engine::MeshRenderer* renderer) {
        engine::Transform* t = renderer->transform();
        engine::GameObject* object = renderer->gameObject();
        const Matrix4 model = ModelOf(t);
        // A Mesh renderer whose mesh is absent fails this test and falls through to Primitive,
        // which stands in a box and warns.
        if (renderer->primitive == engine::PrimitiveKind::Mesh && renderer->mesh) {
            const auto& parts = models_.Get(renderer->mesh);
            for (size_t k = 0; k < parts.size(); ++k) {
                // The renderer's materials replace the mesh's own by index: with three parts and
                // two materials, part 2 keeps the one that came with the mesh. A null entry in the
                // renderer's list does not fall back; the part is then drawn as having no
                // material.
                const engine::Material* material =
                    k < renderer->materials.size() ? renderer->materials[k].get() : renderer->mesh->parts[k].material.get();
                add(model, parts[k].get(), material, object->layer, t->position(), t->lossyScale(), renderer->castShadows);
            }
            return;
        }
        add(model, &Primitive(renderer->primitive, renderer->meshName, object->name()), renderer->material(),
            object->layer, t->position(), t->lossyScale(), renderer->castShadows);
    });
    ComponentRegistry<engine::Terrain>::ForEachInHierarchy([&](engine::Terrain* terrain) {
        engine::Transform* t = terrain->transform();
        // Terrain is placed by position and rotation alone: the object's scale is left out of both
        // the matrix and the bounds, no animator moves it, and it casts no shadow.
        if (const GpuMesh* mesh = TerrainMeshOf(*terrain))
            add(Matrix4::TRS(t->position(), t->rotation(), Vector3::one()), mesh, terrain->material.get(),
                terrain->gameObject()->layer, t->position(), Vector3::one(), false);
    });
    // Items point at the materials built here, so the container must not move its elements while
    // it grows. It can be emptied now because transparent_, which held last frame's pointers, has
    // already been cleared.
    spriteMaterials_.clear();
    ComponentRegistry<engine::SpriteRenderer>::ForEachInHierarchy([&](engine::SpriteRenderer* sprite) {
        // Sprites without a picture or with an empty one are left out; a pixelsPerUnit of 0 would
        // divide by zero below.
        if (!sprite->sprite || sprite->sprite->width <= 0 || sprite->sprite->height <= 0 || sprite->pixelsPerUnit <= 0) return;
        engine::Material& material = spriteMaterials_.emplace_back(sprite->spriteName);
        material.shader = kUnlitShader;
        material.transparent = true;
        material.mainTexture = sprite->sprite;
        material.color = sprite->color;
        engine::Transform* t = sprite->transform();
        // The unit plane lies flat facing up: stood up to face -Z and sized by the picture.
        const Vector3 size{static_cast<float>(sprite->sprite->width) / sprite->pixelsPerUnit, 1,
                           static_cast<float>(sprite->sprite->height) / sprite->pixelsPerUnit};
        // From right to left: the plane is sized, stood up, then placed like any other model. A
        // picture of 200 by 100 pixels at 100 pixels per unit comes out 2 wide and 1 high, before
        // the object's own scale.
        const Matrix4 model = ModelOf(t) * Matrix4::TRS(Vector3::zero(), engine::Quaternion::Euler(-90, 0, 0), size);
        add(model, &Primitive(engine::PrimitiveKind::Plane, "", sprite->gameObject()->name()), &material,
            sprite->gameObject()->layer, t->position(), Vector3::Scale(t->lossyScale(), size), false);
    });
    ComponentRegistry<engine::LineRenderer>::ForEachInHierarchy([&](engine::LineRenderer* line) { lines_.push_back(line); });
    bool haveLight = false;  // the scene is lit by its first directional light
    ComponentRegistry<engine::Light>::ForEachInHierarchy([&](engine::Light* light) {
        if (haveLight || light->type != engine::LightType::Directional) return;
        haveLight = true;
        light_.direction = light->transform()->forward().normalized();
        light_.color = {light->color.r * light->intensity, light->color.g * light->intensity, light->color.b * light->intensity, 1};
        light_.castsShadows = light->shadows != engine::LightShadows::None;
    });
    // Runs after the terrain pass, so only meshes that no item of this frame points to are freed.
    // erase hands back the next iterator, which keeps the loop valid.
    for (auto it = terrains_.begin(); it != terrains_.end();) it = it->second.seen ? std::next(it) : terrains_.erase(it);
    // Dusk: the sun less than kDuskElevation above the horizon, or dimmer than kDuskBrightness.
    constexpr float kDuskElevation = 0.26f;  // sine of 15 degrees
    constexpr float kDuskBrightness = 0.5f;
    const float brightness = std::max({light_.color.r, light_.color.g, light_.color.b});
    // The direction is the way the light travels, so its negated y is the sine of the sun's
    // elevation. A sun 10 degrees up gives 0.17 and means dusk; at 30 degrees it gives 0.5, and
    // then brightness decides. A scene without a directional light is always at dusk.
    dusk_ = !haveLight || -light_.direction.y < kDuskElevation || brightness < kDuskBrightness;
    spots_.clear();
    // By day spots_ stays empty, which lets RenderCamera choose the shader variant without spot
    // lights.
    if (!dusk_) return;
    ComponentRegistry<engine::Light>::ForEachInHierarchy([&](engine::Light* light) {
        // The limit takes the first spots in hierarchy order, not the nearest ones.
        // SetFrameUniforms relies on it: its arrays have room for exactly kMaxSpotLights.
        if (light->type != engine::LightType::Spot || !light->isActiveAndEnabled() ||
            spots_.size() >= static_cast<size_t>(SceneShaders::kMaxSpotLights) || light->range <= 0)
            return;
        engine::Transform* t = light->transform();
        // spotAngle is the whole cone, so 60 degrees gives a half angle of 30 and a stored cosine
        // of 0.866. The clamp keeps the half angle below 90 degrees and the cosine above zero.
        const float half = std::clamp(light->spotAngle, 1.0f, 179.0f) * 0.5f * engine::Quaternion::kDegToRad;
        spots_.push_back({t->position(), t->forward().normalized(),
                          {light->color.r * light->intensity, light->color.g * light->intensity,
                           light->color.b * light->intensity, 1},
                          light->range, std::cos(half)});
    });
}

void SceneRenderer::Render(int screenWidth, int screenHeight) {
    drawCalls_ = 0;
    textures_.Prune();
    // Must come before Gather, whose items point to meshes that models_ holds.
    models_.Prune();
    // Particles advance once a frame, not once a camera, so every view shows them at the same
    // moment.
    particles_.Step(engine::Time::deltaTime());
    Gather();

    std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
    // Cameras drawing into textures go first, so their pictures are finished before the screen
    // cameras run. The partition is stable: within each group the order of allCameras remains, and
    // with it which camera draws over which.
    std::stable_partition(cameras.begin(), cameras.end(), [](const engine::Camera* c) { return c->hasTargetTexture(); });
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Read before the shadow map, which takes its size and reach from here; the cameras later use
    // the same copy, so one frame never mixes two levels.
    quality_ = RenderQuality::Current();
    shadowsThisFrame_ = DrawShadowMap(cameras);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // our space is left-handed: faces seen from outside wind clockwise
    int drawWidth = screenWidth, drawHeight = screenHeight;
    // Begin may replace drawWidth and drawHeight by the size of its own target. Screen cameras
    // must be given these and not the window's size, or their rectangles would not fit the
    // framebuffer.
    const GLuint screenTarget = reduced_.Begin(screenWidth, screenHeight, quality_.resolutionScale, quality_.smoothEdges, drawWidth, drawHeight);
    bool screenCleared = false;
    for (engine::Camera* camera : cameras) {
        if (!camera->isActiveAndEnabled()) continue;
        if (!camera->hasTargetTexture() && !screenCleared) {
            ClearScreen(drawWidth, drawHeight, screenTarget);
            screenCleared = true;
        }
        if (camera->hasTargetTexture()) {
            RenderTarget* target = textures_.Target(camera->targetTextureName, camera->targetTextureWidth, camera->targetTextureHeight);
            // A camera whose target cannot be had is skipped for this frame.
            if (target) RenderCamera(*camera, target->width(), target->height(), target->framebuffer());
        } else {
            RenderCamera(*camera, drawWidth, drawHeight, screenTarget);
        }
    }
    // With no active screen camera the loop never cleared, and the last picture would stay.
    if (!screenCleared) ClearScreen(drawWidth, drawHeight, screenTarget);
    if (screenTarget != 0) glFlush();  // the renderer's threads start on it now
}

// Sets the state below even when Finish had nothing to stretch, because the cameras leave their
// framebuffer, viewport and scissor rectangle behind. Depth writes are turned on as well, since a
// depth clear has no effect while they are off.
void SceneRenderer::StretchOntoWindow(int screenWidth, int screenHeight) {
    reduced_.Finish(screenWidth, screenHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth, screenHeight);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

// Returns whether there is a map to sample this frame. There is none when the sun casts no
// shadows, the depth shader failed, the quality level asks for size 0, or no active screen camera
// covers any area; the cameras then use a surface variant without shadows.
bool SceneRenderer::DrawShadowMap(const std::vector<engine::Camera*>& cameras) {
    shadowMap_.Resize(light_.castsShadows && shadowDepth_.valid() ? quality_.shadowMapSize : 0);
    if (!shadowMap_.ready()) return false;
    // The main view is the screen camera covering the most of the screen.
    const engine::Camera* main = nullptr;
    float area = 0;
    for (const engine::Camera* camera : cameras) {
        if (!camera->isActiveAndEnabled() || camera->hasTargetTexture()) continue;
        const float covered = std::clamp(camera->rect.width, 0.0f, 1.0f) * std::clamp(camera->rect.height, 0.0f, 1.0f);
        // Starting from 0 with a strict comparison, a camera with an empty rectangle is never
        // chosen, and the earlier of two equal ones wins. A full-screen view counts 1, an inset of
        // a quarter by a quarter 0.0625.
        if (covered > area) main = camera, area = covered;
    }
    if (!main) return false;
    engine::Transform* t = main->transform();
    // Most of the square lies ahead of the camera, where the near ground is seen.
    const Vector3 centre = t->position() + t->forward() * (quality_.shadowReach * 0.3f);
    // With a reach of 60 the map is centred 18 metres in front of the camera.
    shadowViewProjection_ = shadowMap_.LightViewProjection(light_.direction, centre, quality_.shadowReach);
    const Frustum lightView(shadowViewProjection_);

    shadowMap_.BeginDrawing();
    shadowDepth_.Use();
    glUniformMatrix4fv(shadowDepth_.Uniform("uViewProjection"), 1, GL_FALSE, shadowViewProjection_.m);
    glDisable(GL_CULL_FACE);  // open shapes cast from either side
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths a little away from the light, more on steep faces, so that a lit
    // surface does not shadow itself through rounding.
    glPolygonOffset(2.0f, 4.0f);
    const GLint model = shadowDepth_.Uniform("uModel");
    // Items are culled by the light's view and not the camera's: something behind the camera can
    // still throw its shadow into the picture. Only opaque_ is walked, so transparent things cast
    // none, and the main camera's mask decides for every view.
    for (const Item& item : opaque_) {
        if (!item.castsShadow || !InMask(main->cullingMask, item.layer) || !lightView.Sees(item.centre, item.radius)) continue;
        glUniformMatrix4fv(model, 1, GL_FALSE, item.model.m);
        item.mesh->Draw();
        ++drawCalls_;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void SceneRenderer::ClearScreen(int screenWidth, int screenHeight, GLuint framebuffer) {
    // What no camera covers shows black, not last frame's leftovers. Cleared once the cameras
    // drawing into textures are done, so the frame goes to the screen in one stretch.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // glClear obeys both the scissor rectangle and the depth mask, so these are reset first;
    // otherwise only the last camera's rectangle might be cleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, screenWidth, screenHeight);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Draws one view into its share of the framebuffer. The order matters: clear, opaque items, sky,
// ribbons and particles, then transparent items, each blended over what is already there.
void SceneRenderer::RenderCamera(engine::Camera& camera, int targetWidth, int targetHeight, GLuint framebuffer) {
    const engine::Rect& r = camera.rect;
    float x0 = std::clamp(r.x, 0.0f, 1.0f), y0 = std::clamp(r.y, 0.0f, 1.0f);
    float x1 = std::clamp(r.x + r.width, 0.0f, 1.0f), y1 = std::clamp(r.y + r.height, 0.0f, 1.0f);
    int px = static_cast<int>(std::lround(x0 * static_cast<float>(targetWidth)));
    int py = static_cast<int>(std::lround(y0 * static_cast<float>(targetHeight)));
    // Both edges are rounded and then subtracted, so neighbouring views share an edge without gap
    // or overlap. On a target 101 wide, two halves meet at 51 and get 51 and 50 pixels; rounding
    // each width alone would give 51 twice.
    int pw = static_cast<int>(std::lround(x1 * static_cast<float>(targetWidth))) - px;
    int ph = static_cast<int>(std::lround(y1 * static_cast<float>(targetHeight))) - py;
    // Also keeps the aspect ratio below from dividing by zero.
    if (pw <= 0 || ph <= 0) return;

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(px, py, pw, ph);
    // The viewport does not limit glClear; without the scissor test this camera would wipe the
    // views beside it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(px, py, pw, ph);
    glDepthMask(GL_TRUE);
    auto sky = engine::RenderSettings::skybox();
    bool drawSky = false;
    switch (camera.clearFlags) {
        case engine::CameraClearFlags::Skybox:
            // Without a skybox, or when the sky shader failed, the camera falls through to its
            // background colour.
            if (sky && sky_.valid()) {
                // The sky goes in after the opaque scene, into whatever it left uncovered.
                glClear(GL_DEPTH_BUFFER_BIT);
                drawSky = true;
                break;
            }
            [[fallthrough]];
        case engine::CameraClearFlags::SolidColor: {
            const Color& c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        // The colours underneath stay, so this camera's scene lies over what earlier cameras drew,
        // without being hidden by their depths.
        case engine::CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case engine::CameraClearFlags::Nothing: break;
    }
    // Shadows and spot lights are the main view's: a map or a picture in picture goes without.
    const bool mainView = !camera.hasTargetTexture();
    surface_ = &SurfaceVariant(shadowsThisFrame_ && mainView, !spots_.empty() && mainView);
    // In the skybox case only depth has been cleared so far, so the sky is still drawn to cover
    // the old colours.
    if (!surface_->valid()) {
        if (drawSky) DrawSky(camera, sky->color);
        return;
    }

    engine::Transform* t = camera.transform();
    const Vector3 eye = t->position();
    float aspect = static_cast<float>(pw) / static_cast<float>(ph);
    // orthographicSize is half the height of the view: 5 at an aspect of 2 shows 10 units up and
    // down and 20 across.
    Matrix4 projection = camera.orthographic()
                             ? Matrix4::Orthographic(camera.orthographicSize * aspect, camera.orthographicSize,
                                                     camera.nearClipPlane, camera.farClipPlane)
                             : Matrix4::Perspective(camera.fieldOfView, aspect, camera.nearClipPlane, camera.farClipPlane);
    Matrix4 viewProjection = projection * Matrix4::View(eye, t->rotation());
    SetFrameUniforms(viewProjection, eye);
    const Frustum view(viewProjection);

    // Near things first: what they hide is then never shaded.
    glDisable(GL_BLEND);
    Sorted(opaque_, camera.cullingMask, view, eye, true);
    for (const Item* item : sorted_) DrawItem(*item);
    if (drawSky) {
        DrawSky(camera, sky->color);
        // DrawSky switched to its own program. The frame uniforms set earlier are kept by the
        // surface program, so making it current again is enough.
        surface_->Use();
    }

    // Ribbons and particles: see-through where their colours say so, never hiding what follows.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    MeshData ribbons;
    for (const engine::LineRenderer* line : lines_)
        if (InMask(camera.cullingMask, line->gameObject()->layer)) ribbons.Append(LineRibbon::Build(*line));
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -4);  // lies on the ground without fighting it
    DrawUnlit(ribbons, lineBuffer_);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Rebuilt for each camera because the quads face it. They are blended in the particles' own
    // order, not sorted by distance.
    DrawUnlit(Billboards(camera), particleBuffer_);

    // Far things first, since blending gives the right result only from back to front. Depth
    // writes are still off here, so overlapping transparent items do not cut each other out.
    Sorted(transparent_, camera.cullingMask, view, eye, false);
    for (const Item* item : sorted_) DrawItem(*item);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Leaves its result in sorted_, which the next call overwrites, so the caller must finish drawing
// first. The entries point into the given list and last until Gather rebuilds it.
void SceneRenderer::Sorted(const std::vector<Item>& items, int cullingMask, const Frustum& view, const Vector3& eye,
                           bool nearFirst) {
    sorted_.clear();
    const float reach = quality_.drawDistance;
    for (const Item& item : items) {
        if (!InMask(cullingMask, item.layer) || !view.Sees(item.centre, item.radius)) continue;
        // Measured to the near side of the bounds: at a draw distance of 140, an item 150 away
        // with radius 20 is kept (130) and one with radius 5 is dropped (145). A distance of 0
        // turns the test off.
        if (reach > 0 && (item.centre - eye).magnitude() - item.radius > reach) continue;
        sorted_.push_back(&item);
    }
    // Squared distances sort the same way and spare the square roots. Stability matters: items
    // equally far away keep their gathered order, so they do not swap from frame to frame and
    // flicker.
    std::stable_sort(sorted_.begin(), sorted_.end(), [&](const Item* a, const Item* b) {
        const float da = (a->position - eye).sqrMagnitude(), db = (b->position - eye).sqrMagnitude();
        return nearFirst ? da < db : da > db;
    });
}

void SceneRenderer::DrawSky(const engine::Camera& camera, const Color& zenith) {
    engine::Transform* t = camera.transform();
    Vector3 forward = t->forward(), right = t->right(), up = t->up();
    // Half the picture's height at distance 1 from the eye: a field of view of 60 degrees gives
    // 0.577, which the aspect widens for the horizontal extent.
    float halfHeight = std::tan(camera.fieldOfView * 0.5f * engine::Quaternion::kDegToRad);
    // Moves each channel 60 percent of the way to white: 0.2 overhead becomes 0.68 at the horizon,
    // and the ground then takes 0.55 of that, about 0.37.
    Color horizon = Color::Lerp(zenith, Color::white(), 0.6f);
    sky_.Use();
    glUniform1i(sky_.Uniform("uColumns"), SceneShaders::kSkyColumns);
    glUniform1i(sky_.Uniform("uRows"), SceneShaders::kSkyRows);
    glUniform3f(sky_.Uniform("uForward"), forward.x, forward.y, forward.z);
    glUniform3f(sky_.Uniform("uRight"), right.x, right.y, right.z);
    glUniform3f(sky_.Uniform("uUp"), up.x, up.y, up.z);
    glUniform2f(sky_.Uniform("uHalfExtents"), halfHeight * camera.aspect(), halfHeight);
    glUniform1i(sky_.Uniform("uOrthographic"), camera.orthographic() ? 1 : 0);
    glUniform3f(sky_.Uniform("uZenith"), zenith.r, zenith.g, zenith.b);
    glUniform3f(sky_.Uniform("uHorizon"), horizon.r, horizon.g, horizon.b);
    glUniform3f(sky_.Uniform("uGround"), horizon.r * 0.55f, horizon.g * 0.55f, horizon.b * 0.55f);
    const Vector3 toSun = -light_.direction;
    glUniform3f(sky_.Uniform("uSunDirection"), toSun.x, toSun.y, toSun.z);
    glUniform3f(sky_.Uniform("uSunColor"), light_.color.r, light_.color.g * 0.95f, light_.color.b * 0.8f);
    // The clouds drift with game time, a sky's width in about ten minutes.
    glUniform1f(sky_.Uniform("uCloudShift"), static_cast<float>(std::fmod(engine::Time::timeAsDouble() * 0.01, 1000.0)));
    glUniform1f(sky_.Uniform("uCloudCells"), static_cast<float>(CloudNoise::kCells));
    glUniform1i(sky_.Uniform("uClouds"), kCloudTextureUnit);
    glActiveTexture(GL_TEXTURE0 + kCloudTextureUnit);
    glBindTexture(GL_TEXTURE_2D, cloudTexture_);
    // Unit 0 is made active again, or a texture bound later without choosing a unit would take the
    // clouds' place.
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_CULL_FACE);
    // The sky leaves no depth behind, so the ribbons, particles and transparent items that follow
    // are not hidden by it.
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyVao_);
    // Two triangles, six vertices, for each cell of the grid; the count must agree with the
    // uColumns and uRows sent above.
    glDrawArrays(GL_TRIANGLES, 0, SceneShaders::kSkyColumns * SceneShaders::kSkyRows * 6);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    ++drawCalls_;
}

// Sends what stays the same for a whole view. Uniforms belong to a program, so this runs for each
// camera after surface_ is chosen and before the first DrawItem; values sent to one variant do not
// reach another.
void SceneRenderer::SetFrameUniforms(const Matrix4& viewProjection, const Vector3& cameraPosition) {
    surface_->Use();
    glUniformMatrix4fv(surface_->Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
    glUniform3f(surface_->Uniform("uCameraPosition"), cameraPosition.x, cameraPosition.y, cameraPosition.z);
    glUniform3f(surface_->Uniform("uLightDirection"), light_.direction.x, light_.direction.y, light_.direction.z);
    glUniform3f(surface_->Uniform("uLightColor"), light_.color.r, light_.color.g, light_.color.b);
    Color ambient = engine::RenderSettings::ambientLight();
    glUniform3f(surface_->Uniform("uAmbient"), ambient.r, ambient.g, ambient.b);
    int fogMode = 0;
    // 0 is kept for no fog, so the engine's modes move up by one: its mode 0 is sent as 1.
    if (engine::RenderSettings::fog()) fogMode = 1 + static_cast<int>(engine::RenderSettings::fogMode());
    Color fog = engine::RenderSettings::fogColor();
    glUniform1i(surface_->Uniform("uFogMode"), fogMode);
    glUniform3f(surface_->Uniform("uFogColor"), fog.r, fog.g, fog.b);
    glUniform1f(surface_->Uniform("uFogDensity"), engine::RenderSettings::fogDensity());
    glUniform1i(surface_->Uniform("uTexture"), 0);
    // The remainder is taken in double, before narrowing: a float holding many hours could no
    // longer tell neighbouring frames apart. 7201.5 seconds is sent as 1.5.
    glUniform1f(surface_->Uniform("uTime"), static_cast<float>(std::fmod(engine::Time::timeAsDouble(), 3600.0)));
    // Light from the sky falls on faces that look up; the rest comes from the scene's ambient.
    auto sky = engine::RenderSettings::skybox();
    const Color skyLight = sky ? Color{sky->color.r * 0.25f, sky->color.g * 0.25f, sky->color.b * 0.25f, 1} : Color::black();
    glUniform3f(surface_->Uniform("uSkyAmbient"), skyLight.r, skyLight.g, skyLight.b);
    constexpr int kSpots = SceneShaders::kMaxSpotLights;
    // Always sent at full length, with zeros behind the last light; uSpotCount tells how many
    // entries count.
    float positions[kSpots * 3] = {}, directions[kSpots * 3] = {}, colors[kSpots * 3] = {}, ranges[kSpots] = {},
          cosines[kSpots] = {};
    for (size_t i = 0; i < spots_.size(); ++i) {
        const SpotLight& spot = spots_[i];
        const Vector3 vectors[] = {spot.position, spot.direction, {spot.color.r, spot.color.g, spot.color.b}};
        float* into[] = {positions, directions, colors};
        for (int k = 0; k < 3; ++k) {
            // Three floats to a light, packed without gaps: the y of light 2 goes to slot 7.
            into[k][i * 3] = vectors[k].x;
            into[k][i * 3 + 1] = vectors[k].y;
            into[k][i * 3 + 2] = vectors[k].z;
        }
        ranges[i] = spot.range;
        cosines[i] = spot.cosine;
    }
    glUniform1i(surface_->Uniform("uSpotCount"), static_cast<int>(spots_.size()));
    if (!spots_.empty()) {
        glUniform3fv(surface_->Uniform("uSpotPosition"), kSpots, positions);
        glUniform3fv(surface_->Uniform("uSpotDirection"), kSpots, directions);
        glUniform3fv(surface_->Uniform("uSpotColor"), kSpots, colors);
        glUniform1fv(surface_->Uniform("uSpotRange"), kSpots, ranges);
        glUniform1fv(surface_->Uniform("uSpotCosine"), kSpots, cosines);
    }
    if (shadowsThisFrame_) {
        glUniformMatrix4fv(surface_->Uniform("uShadowViewProjection"), 1, GL_FALSE, shadowViewProjection_.m);
        // One and a half shadow texels in world units: a reach of 60 over 512 texels gives about
        // 0.18, and 80 over 1024 about 0.12. The size cannot be 0 here, since shadowsThisFrame_
        // requires a map that is ready.
        glUniform1f(surface_->Uniform("uShadowNormalOffset"), 1.5f * quality_.shadowReach / static_cast<float>(shadowMap_.size()));
        glUniform1i(surface_->Uniform("uShadowMap"), 1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
        glActiveTexture(GL_TEXTURE0);
    }
}

// Shadows count 2 and spot lights 1, giving slots 0 to 3; both together use slot 3. A variant is
// built when a camera first needs it and then kept, even if it failed, so it is not compiled again
// each frame and callers must check valid().
GlProgram& SceneRenderer::SurfaceVariant(bool shadows, bool spots) {
    std::unique_ptr<GlProgram>& variant = surfaces_[(shadows ? 2 : 0) + (spots ? 1 : 0)];
    if (!variant) {
        const std::string name = std::string("surface") + (shadows ? " with shadows" : "") + (spots ? " with spot lights" : "");
        variant = std::make_unique<GlProgram>(SceneShaders::SurfaceVariant(SceneShaders::kSurfaceVertex, shadows, spots).c_str(),
                                              SceneShaders::SurfaceVariant(SceneShaders::kSurfaceFragment, shadows, spots).c_str(),
                                              name);
    }
    return *variant;
}

// Expects surface_ to be in use with its frame uniforms set. Every per-object uniform is written
// each time, so nothing carries over from the item before. An item without a material is drawn
// white, untextured and lit.
void SceneRenderer::DrawItem(const Item& item) {
    const engine::Material* material = item.material;
    Color color = material ? material->color : Color::white();
    GLuint texture =
        material ? textures_.Get(material->mainTexture, quality_.trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST) : 0;
    engine::Vector2 scale = material ? material->GetTextureScale(engine::Material::kMainTexture) : engine::Vector2::one();
    engine::Vector2 offset = material ? material->mainTextureOffset() : engine::Vector2::zero();
    float normalMatrix[9];
    // Normals need their own matrix: under uneven scale the model matrix would tilt them off their
    // surfaces.
    item.model.NormalMatrix(normalMatrix);
    glUniformMatrix4fv(surface_->Uniform("uModel"), 1, GL_FALSE, item.model.m);
    glUniformMatrix3fv(surface_->Uniform("uNormalMatrix"), 1, GL_FALSE, normalMatrix);
    glUniform4f(surface_->Uniform("uUvTransform"), scale.x, scale.y, offset.x, offset.y);
    glUniform4f(surface_->Uniform("uColor"), color.r, color.g, color.b, color.a);
    glUniform1i(surface_->Uniform("uTextured"), texture ? 1 : 0);
    const bool water = material && material->shader == kWaterShader;
    glUniform1i(surface_->Uniform("uWorldUv"), water || (material && material->shader == kWorldTiledShader) ? 1 : 0);
    glUniform1i(surface_->Uniform("uWaves"), water ? 1 : 0);
    glUniform1i(surface_->Uniform("uLit"), material && material->shader == kUnlitShader ? 0 : 1);
    if (texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    item.mesh->Draw();
    ++drawCalls_;
}

// Draws geometry already in world space with its colours in the vertices, hence the identity
// matrices and the white colour. An empty mesh returns before the upload and is not counted as a
// draw call.
void SceneRenderer::DrawUnlit(const MeshData& mesh, GpuMesh& buffer) {
    if (mesh.vertices.empty()) return;
    // The buffer is filled anew on each call, so one buffer serves all cameras in turn.
    buffer.Upload(mesh);
    Matrix4 identity;
    float normalMatrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // These are the same uniforms that DrawItem sets for each item, so none has to be put back
    // afterwards; only culling is.
    glUniformMatrix4fv(surface_->Uniform("uModel"), 1, GL_FALSE, identity.m);
    glUniformMatrix3fv(surface_->Uniform("uNormalMatrix"), 1, GL_FALSE, normalMatrix);
    glUniform4f(surface_->Uniform("uUvTransform"), 1, 1, 0, 0);
    glUniform4f(surface_->Uniform("uColor"), 1, 1, 1, 1);
    glUniform1i(surface_->Uniform("uTextured"), 0);
    glUniform1i(surface_->Uniform("uWorldUv"), 0);
    glUniform1i(surface_->Uniform("uWaves"), 0);
    glUniform1i(surface_->Uniform("uLit"), 0);
    glDisable(GL_CULL_FACE);  // flat strips and billboards are seen from either side
    buffer.Draw();
    glEnable(GL_CULL_FACE);
    ++drawCalls_;
}

// Builds one quad per live particle in world space for DrawUnlit. All quads share the camera's
// right and up axes, so they lie parallel to the picture instead of each turning towards the eye.
MeshData SceneRenderer::Billboards(const engine::Camera& camera) const {
    MeshData mesh;
    if (particles_.particleCount() == 0) return mesh;
    engine::Transform* t = camera.transform();
    Vector3 right = t->right(), up = t->up(), toward = -t->forward();
    mesh.vertices.reserve(particles_.particleCount() * 6);
    particles_.ForEachParticle([&](const Particle& p) {
        // size is the full side: a particle of size 2 reaches 1 unit from its centre along each
        // axis.
        Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        Vertex a, b, c, d;
        // The corners run round the quad from lower left to lower right, upper right and upper
        // left, as the camera sees it.
        a.position = p.position - r - u;
        b.position = p.position + r - u;
        c.position = p.position + r + u;
        d.position = p.position - r + u;
        a.color = b.color = c.color = d.color = p.color;
        mesh.AddQuad(a, b, c, d, toward);
    });
    return mesh;
}

}  // namespace render

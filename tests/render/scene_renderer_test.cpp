/*
 * Draws small scenes in a real window and checks the colours of single pixels read back from it. A
 * test sets up cameras, shapes and lighting, calls Frame() to get a PixelImage, then compares
 * chosen pixels with LooksLike, or with ColorAt where only the balance between channels matters.
 * Whatever a test changes after one Frame() is checked in the image of the next. Lighting lives in
 * the global RenderSettings, so a test that needs other light or fog sets it over what SetUp
 * chose. Pixel rows count from the top of the window.
 */
#include "core/graphics/camera.h"
#include "core/ui/canvas.h"
#include "core/scene/find_objects.h"
#include "core/graphics/light.h"
#include "core/graphics/line_renderer.h"
#include "core/graphics/material.h"
#include "core/graphics/mesh_renderer.h"
#include "core/ui/raw_image.h"
#include "core/ui/rect_transform.h"
#include "core/graphics/render_settings.h"
#include "core/graphics/terrain.h"
#include "tests/render/xvfb_fixture.h"

#include <memory>

namespace render::test {
namespace {

using engine::Color;
using engine::Vector3;

class SceneRendererTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Sun from behind the camera, so faces turned to it show their full colour.
        auto* sun = Make("sun")->AddComponent<engine::Light>();
        // Pitched 50 degrees, the sun's forward axis is about (0, -0.77, 0.64): downwards and
        // along +z, the way an unrotated camera looks.
        sun->transform()->SetEulerAngles({50, 0, 0});
        engine::RenderSettings::SetAmbientLight({0.4f, 0.4f, 0.4f, 1});
    }

    // Clears to a solid colour, so a pixel that nothing covers has a known value; a test that
    // wants the sky changes clearFlags on the returned camera.
    engine::Camera* AddCamera(const char* name, Vector3 position, Vector3 euler, Color background) {
        auto* camera = Make(name)->AddComponent<engine::Camera>();
        camera->transform()->SetPosition(position);
        camera->transform()->SetEulerAngles(euler);
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = background;
        return camera;
    }
    // Gives each shape a material of its own, so a later change of shader, texture or transparency
    // touches that shape alone. The material has to be set before its colour can be written
    // through material().
    engine::MeshRenderer* AddShape(const char* name, engine::PrimitiveKind kind, Vector3 position, Color color) {
        auto* renderer = Make(name)->AddComponent<engine::MeshRenderer>();
        renderer->primitive = kind;
        renderer->SetMaterial(std::make_shared<engine::Material>(name));
        renderer->material()->color = color;
        renderer->transform()->SetPosition(position);
        return renderer;
    }
    static std::shared_ptr<engine::Texture> BlackWhite() {  // left texel black, right white
        auto texture = std::make_shared<engine::Texture>("halves", 2, 1);
        // Four bytes a texel, alpha last, so the 2 by 1 texture takes exactly eight.
        texture->pixels = {0, 0, 0, 255, 255, 255, 255, 255};
        return texture;
    }
    const Color kBlue{0.1f, 0.2f, 0.6f, 1};
};

TEST_F(SceneRendererTest, RedBoxInFrontOfTheCameraIsRedInTheMiddleWithTheClearColourAtTheCorners) {
    AddCamera("camera", {0, 0, -3}, {0, 0, 0}, kBlue);
    AddShape("box", engine::PrimitiveKind::Box, {0, 0, 0}, Color::red());
    // Stands between the camera at z = -3 and the box, so it would turn the middle pixel green if
    // the mask were ignored.
    auto* hidden = AddShape("hidden", engine::PrimitiveKind::Sphere, {0, 0, -1.5f}, Color::green());
    hidden->gameObject()->layer = 8;
    // Clears bit 8 alone; the box's layer stays visible.
    engine::Camera::allCameras().front()->cullingMask = ~(1 << 8);  // the green sphere's layer is not drawn

    PixelImage image = Frame();
    EXPECT_TRUE(LooksLike(image, kWidth / 2, kHeight / 2, Color::red(), 0.12f));
    for (auto [x, y] : {std::pair{2, 2}, {kWidth - 3, 2}, {2, kHeight - 3}, {kWidth - 3, kHeight - 3}})
        EXPECT_TRUE(LooksLike(image, x, y, kBlue, 0.02f));
}

TEST_F(SceneRendererTest, CameraWithHalfAViewportDrawsOnlyIntoItsHalf) {
    // Both cameras share one pose, so this one must skip layer 9, or it would draw the box across
    // the middle of the window, where the right half is checked.
    AddCamera("full", {0, 0, -3}, {0, 0, 0}, kBlue)->cullingMask = ~(1 << 9);
    auto* left = AddCamera("left", {0, 0, -3}, {0, 0, 0}, Color::yellow());
    left->depth = 1;
    // Fractions of the window: x, y, width, height.
    left->rect = {0, 0, 0.5f, 1};
    left->cullingMask = 1 << 9;
    AddShape("box", engine::PrimitiveKind::Box, {0, 0, 0}, Color::red())->gameObject()->layer = 9;

    PixelImage image = Frame();
    // The box sits in the middle of the left camera's own half, and nowhere in the right half.
    EXPECT_TRUE(LooksLike(image, kWidth / 4, kHeight / 2, Color::red(), 0.12f));
    EXPECT_TRUE(LooksLike(image, 4, 4, Color::yellow(), 0.02f));
    EXPECT_TRUE(LooksLike(image, kWidth / 2 + 4, kHeight / 2, kBlue, 0.02f));
    EXPECT_TRUE(LooksLike(image, kWidth - 4, 4, kBlue, 0.02f));
}

TEST_F(SceneRendererTest, LineRibbonOnAPlaneShowsInItsColourFromAbove) {
    AddCamera("above", {0, 10, 0}, {90, 0, 0}, kBlue);
    AddShape("ground", engine::PrimitiveKind::Plane, {0, 0, 0}, {0.2f, 0.6f, 0.2f, 1})->transform()->SetLocalScale({40, 1, 40});
    auto* line = Make("guide")->AddComponent<engine::LineRenderer>();
    // Runs the full width of the 40 unit ground, so the strip also crosses the pixel near the left
    // edge.
    line->SetPositions({{-20, 0, 0}, {0, 0, 0}, {20, 0, 0}});
    line->startWidth = line->endWidth = 1.5f;
    line->startColor = line->endColor = Color::yellow();

    PixelImage image = Frame();
    EXPECT_TRUE(LooksLike(image, kWidth / 2, kHeight / 2, Color::yellow(), 0.03f));
    EXPECT_TRUE(LooksLike(image, 10, kHeight / 2, Color::yellow(), 0.03f));
    // Off the strip the lit ground shows: +z is up on the screen from above.
    engine::Color ground = ColorAt(image, kWidth / 2, kHeight / 2 - 40);
    // The ground's green is well above its red, while in the yellow strip the two are close, so
    // this fails if the strip reaches here.
    EXPECT_GT(ground.g, ground.r + 0.15f);
}

TEST_F(SceneRendererTest, MainTextureOffsetMovesThePattern) {
    auto* camera = AddCamera("above", {0, 5, 0}, {90, 0, 0}, kBlue);
    camera->projection = engine::CameraProjection::Orthographic;
    // Half the height of the view, which is thus one unit high, like the unscaled plane.
    camera->orthographicSize = 0.5f;
    auto* plane = AddShape("picture", engine::PrimitiveKind::Plane, {0, 0, 0}, Color::white());
    plane->transform()->SetLocalScale({static_cast<float>(kWidth) / kHeight, 1, 1});  // fills the view
    plane->material()->mainTexture = BlackWhite();

    PixelImage before = Frame();
    EXPECT_TRUE(LooksLike(before, kWidth / 4, kHeight / 2, Color::black(), 0.05f));
    EXPECT_TRUE(LooksLike(before, kWidth * 3 / 4, kHeight / 2, Color::white(), 0.05f));

    // Half the pattern is one texel: the left quarter now reads u = 0.75, white, and the right
    // reads 1.25, which wraps to 0.25, black.
    plane->material()->SetMainTextureOffset({0.5f, 0});
    PixelImage after = Frame();
    EXPECT_TRUE(LooksLike(after, kWidth / 4, kHeight / 2, Color::white(), 0.05f));
    EXPECT_TRUE(LooksLike(after, kWidth * 3 / 4, kHeight / 2, Color::black(), 0.05f));
    EXPECT_EQ(windowSystem().textures().uploadCount(), 1u);  // the texture went up once
}

TEST_F(SceneRendererTest, TransparentSurfaceInFrontTintsWhatIsBehindIt) {
    AddCamera("camera", {0, 0, -4}, {0, 0, 0}, kBlue);
    AddShape("back", engine::PrimitiveKind::Box, {0, 0, 0}, Color::red());
    auto* glass = AddShape("glass", engine::PrimitiveKind::Box, {0, 0, -2}, {1, 1, 1, 0.5f});
    glass->material()->transparent = true;
    glass->transform()->SetLocalScale({0.5f, 0.5f, 0.1f});

    PixelImage image = Frame();
    engine::Color middle = ColorAt(image, kWidth / 2, kHeight / 2);
    // Half white over red gives (1, 0.5, 0.5). Red is high with or without the glass, so green
    // decides: near 0 means no glass, near 1 an opaque one.
    EXPECT_GT(middle.r, 0.9f);
    EXPECT_NEAR(middle.g, 0.5f, 0.1f);  // half white over red
}

TEST_F(SceneRendererTest, UnlitMaterialShowsItsColourWhereLitOnesAreDark) {
    engine::RenderSettings::SetAmbientLight(Color::black());
    // Takes out the sun from SetUp as well; with ambient black, nothing is left to light the box.
    for (auto* light : engine::FindObjectsOfType<engine::Light>()) light->intensity = 0;
    AddCamera("camera", {0, 0, -3}, {0, 0, 0}, kBlue);
    auto* box = AddShape("box", engine::PrimitiveKind::Box, {0, 0, 0}, Color::red());
    EXPECT_TRUE(LooksLike(Frame(), kWidth / 2, kHeight / 2, Color::black(), 0.05f));
    box->material()->shader = "Unlit";
    EXPECT_TRUE(LooksLike(Frame(), kWidth / 2, kHeight / 2, Color::red(), 0.05f));
}

TEST_F(SceneRendererTest, StretchedBoxWhoseCentreLiesOutOfViewStillShowsItsNearEnd) {
    AddCamera("camera", {0, 0, -3}, {0, 0, 0}, kBlue);
    auto* wall = AddShape("wall", engine::PrimitiveKind::Box, {21, 0, 0}, Color::red());
    wall->transform()->SetLocalScale({40, 1, 1});  // from x = 1 to 41: only its near end is in view

    PixelImage image = Frame();
    // The wall's centre is far to the right, so culling has to allow for its scaled length of 20
    // units each way.
    EXPECT_GT(ColorAt(image, kWidth - 5, kHeight / 2).r, 0.6f);
    EXPECT_TRUE(LooksLike(image, 5, kHeight / 2, kBlue));
}

TEST_F(SceneRendererTest, TerrainSkyAndFogShowWhereAPlayerLooks) {
    auto sky = std::make_shared<engine::Material>("sky");
    sky->color = {0.2f, 0.4f, 0.9f, 1};
    engine::RenderSettings::SetSkybox(sky);
    auto* camera = AddCamera("camera", {4, 3, 1}, {10, 0, 0}, Color::black());
    camera->clearFlags = engine::CameraClearFlags::Skybox;
    auto data = std::make_shared<engine::TerrainData>();
    data->width = data->depth = 8;
    data->cellSize = 1;
    // Eight cells need nine height samples a side, 9 * 9 = 81, stored row by row along x.
    data->heights.assign(81, 0.0f);
    // Column 4 of each row, for example index 2 * 9 + 4 = 22 for z = 2. The ridge lies under the
    // camera's x and stays 1.5 below it.
    for (int z = 0; z <= 8; ++z) data->heights[static_cast<size_t>(z) * 9 + 4] = 1.5f;  // a ridge along z
    auto* terrain = Make("ground")->AddComponent<engine::Terrain>();
    terrain->data = data;
    terrain->material = std::make_shared<engine::Material>("soil");
    terrain->material->color = {0.6f, 0.4f, 0.2f, 1};

    PixelImage clear = Frame();
    engine::Color top = ColorAt(clear, kWidth / 2, 2), ground = ColorAt(clear, kWidth / 2, kHeight - 3);
    EXPECT_GT(top.b, top.r + 0.2f);       // sky up high
    EXPECT_GT(ground.r, ground.b + 0.1f);  // soil below
    engine::Color horizon = ColorAt(clear, kWidth / 2, kHeight / 2 - 40);
    EXPECT_GT(horizon.r, top.r);  // paler towards the horizon

    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogColor({0.8f, 0.8f, 0.8f, 1});
    engine::RenderSettings::SetFogMode(engine::FogMode::Exponential);
    // Exponential fog leaves e^(-density * distance) of a surface's own colour: at 2 m that is
    // e^-4, about 0.02, so even the near ground turns to the fog colour.
    engine::RenderSettings::SetFogDensity(2);
    EXPECT_TRUE(LooksLike(Frame(), kWidth / 2, kHeight - 3, {0.8f, 0.8f, 0.8f, 1}, 0.03f));
}

TEST_F(SceneRendererTest, CameraWithATargetTextureFeedsTheRawImageOfThatName) {
    // Any red in the window must therefore come through the minimap's texture.
    AddCamera("main", {0, 0, -3}, {0, 180, 0}, kBlue);  // looks away from the box
    auto* minimap = AddCamera("minimap", {0, 0, -3}, {0, 0, 0}, Color::black());
    minimap->targetTextureName = "Minimap";
    minimap->targetTextureWidth = minimap->targetTextureHeight = 64;
    // The box's front face is 2.5 away, where the view reaches 2.5 * tan(10 degrees) = 0.44 from
    // its middle, less than the face's 0.5.
    minimap->fieldOfView = 20;  // the box fills the whole map
    AddShape("box", engine::PrimitiveKind::Box, {0, 0, 0}, Color::red());
    auto* canvas = Make("canvas")->AddComponent<engine::Canvas>();
    auto* map = Make("map", canvas->transform())->AddComponent<engine::RawImage>();
    // Covers the whole canvas, so both the middle and the corner pixel fall on the map.
    map->rectTransform()->Stretch();

    // By name, or by a texture without pixels of that name (what the minimap overlay hands it).
    for (bool byTexture : {false, true}) {
        SCOPED_TRACE(byTexture ? "pixel-less texture" : "texture name");
        // Each pass empties the other field, so the image can be found by one route only.
        map->textureName = byTexture ? "" : "Minimap";
        map->texture = byTexture ? std::make_shared<engine::Texture>("Minimap", 64, 64) : nullptr;
        PixelImage image = Frame();
        EXPECT_TRUE(LooksLike(image, kWidth / 2, kHeight / 2, Color::red(), 0.12f));
        EXPECT_TRUE(LooksLike(image, 5, 5, Color::red(), 0.12f));
    }
}

}  // namespace
}  // namespace render::test

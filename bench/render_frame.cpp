/*
 * Times whole frames of a small outdoor scene drawn in a 1280 x 720 window, waiting for OpenGL to
 * finish in each one. The engine is made first and the window opened on it, and only then does
 * BuildYard create the scene's objects, which it hands to nobody: they are reached through the
 * engine alone. A few untimed frames follow, and then the measured ones, whose times are kept one
 * by one. Sorted, they give the median and the slow tail that an average would hide.
 */
#include "core/graphics/camera.h"
#include "core/ui/canvas.h"
#include "bench_window.h"
#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "core/ui/image.h"
#include "core/graphics/light.h"
#include "core/graphics/line_renderer.h"
#include "core/system/logger.h"
#include "core/graphics/mesh_renderer.h"
#include "core/ui/rect_transform.h"
#include "core/graphics/render_settings.h"
#include "core/graphics/terrain.h"
#include "core/ui/text.h"
#include "render/window_system.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// A yard seen from a chase camera: 200 boxes on a 64 x 64 terrain, a route line and a HUD.
void BuildYard() {
    auto* camera = GameObject::Create("camera")->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({32, 12, -8});
    camera->transform()->SetEulerAngles({25, 0, 0});
    auto sky = std::make_shared<engine::Material>("sky");
    sky->color = {0.3f, 0.5f, 0.9f, 1};
    engine::RenderSettings::SetSkybox(sky);
    engine::RenderSettings::SetFog(true);
    GameObject::Create("sun")->AddComponent<engine::Light>()->transform()->SetEulerAngles({50, 30, 0});

    auto data = std::make_shared<engine::TerrainData>();
    data->width = data->depth = 64;
    // Heights belong to grid corners, not cells, so 64 cells a side need 65 x 65 = 4,225 values.
    // They are stored row by row with x running fastest, and both loops must include 64. The waves
    // stay within 0.6 of zero.
    for (int z = 0; z <= 64; ++z)
        for (int x = 0; x <= 64; ++x) data->heights.push_back(0.6f * std::sin(x * 0.3f) * std::cos(z * 0.25f));
    auto* terrain = GameObject::Create("ground")->AddComponent<engine::Terrain>();
    terrain->data = data;
    terrain->material = std::make_shared<engine::Material>("grass");
    terrain->material->color = {0.3f, 0.6f, 0.25f, 1};

    // One material is shared by all the boxes, so they differ only in position.
    auto paint = std::make_shared<engine::Material>("paint");
    paint->color = {0.8f, 0.3f, 0.2f, 1};
    for (int i = 0; i < 200; ++i) {
        auto* box = GameObject::Create("box")->AddComponent<engine::MeshRenderer>();
        box->SetMaterial(paint);
        // Twenty boxes to a row and ten rows: box 0 stands at x 2, z 4 and box 199 at x 59, z 49,
        // so the whole grid stays within the 64 x 64 terrain.
        box->transform()->SetPosition({2.0f + (i % 20) * 3.0f, 1, 4.0f + (i / 20) * 5.0f});
    }
    auto* line = GameObject::Create("route")->AddComponent<engine::LineRenderer>();
    std::vector<Vector3> points;
    // The route winds between x 26 and 38 and runs from z 0 to 58.5. Its height of 0.7 keeps it
    // just above the terrain's highest possible point, 0.6.
    for (int i = 0; i < 40; ++i) points.push_back({32 + 6 * std::sin(i * 0.2f), 0.7f, i * 1.5f});
    line->SetPositions(points);
    line->startColor = line->endColor = Color::yellow();

    auto* canvas = GameObject::Create("hud")->AddComponent<engine::Canvas>();
    for (int i = 0; i < 6; ++i) {
        auto* button = GameObject::Create("button", canvas->transform())->AddComponent<engine::Image>();
        auto* layout = button->rectTransform();
        layout->SetAnchors({0, 0}, {0, 0});
        // A step of 180 with a width of 160 leaves 20 between neighbouring buttons; the last one
        // is placed at x 1020.
        layout->anchoredPosition = {120.0f + i * 180, 80};
        layout->sizeDelta = {160, 90};
        button->color = {0.1f, 0.1f, 0.1f, 0.7f};
        auto* label = GameObject::Create("label", button->transform())->AddComponent<engine::Text>();
        label->rectTransform()->Stretch();
        label->text = "Button <b>" + std::to_string(i) + "</b>";
        label->fontSize = 28;
        label->alignment = engine::TextAnchor::MiddleCenter;
    }
}

void BM_RenderYardFrame(benchmark::State& state) {
    // Leaves before an engine or a window is made when there is no display to draw on.
    if (!bench::SoftwareDisplay(state)) return;
    engine::Engine engine(bench::WindowedEngine());
    auto& windowSystem = bench::OpenWindow(engine, 1280, 720);
    BuildYard();
    // ST_RENDER_BENCH_PICTURE=file.png keeps a picture of the yard, to see what was timed.
    if (const char* picture = std::getenv("ST_RENDER_BENCH_PICTURE")) windowSystem.RequestScreenshot(picture);
    engine.RunFrames(3);  // textures, meshes and the font atlas go up first

    std::vector<double> frames;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        engine.Frame(1.0 / 60.0);
        // OpenGL may queue commands and return early. Waiting here puts the drawing itself into
        // the measured time, not just the handing over of commands, and keeps one frame's work
        // from spilling into the next.
        glFinish();
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(frames.begin(), frames.end());
    // For 200 frames p50 reads element 100 and p99 element 198. The min keeps q = 1 inside the
    // vector, where the product would be 200, one past the end.
    auto at = [&](double q) { return frames[std::min(frames.size() - 1, static_cast<size_t>(q * static_cast<double>(frames.size())))]; };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
}
BENCHMARK(BM_RenderYardFrame)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

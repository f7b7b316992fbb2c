// What the autopilot's ad watcher pays every frame to ask whether a button can be pressed,
// in a scene the size of a level (a few thousand objects, a few dozen buttons): by the name
// index now, and by the walk of every object it replaced, side by side.
#include "core/ui/button.h"
#include "core/ui/canvas.h"
#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "core/ui/image.h"
#include "core/ui/rect_transform.h"
#include "core/ui/ui_queries.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace engine;

struct LevelSizedScene {
    Engine engine;

    LevelSizedScene() {
        for (int group = 0; group < 40; ++group) {
            GameObject* root = GameObject::Create("Group " + std::to_string(group));
            for (int i = 0; i < 60; ++i) GameObject::Create("Part " + std::to_string(i), root->transform());
        }
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        for (int i = 0; i < 40; ++i) {
            GameObject* object = GameObject::Create("Button " + std::to_string(i), canvas->transform());
            object->AddComponent<RectTransform>();
            object->AddComponent<Image>();
            object->AddComponent<Button>();
        }
        engine.RunFrames(2);
    }
};

// The button asked for is not there, as the consent form's mostly is not.
void BM_FindAbsentButtonByIndex(benchmark::State& state) {
    LevelSizedScene scene;
    for (auto _ : state) benchmark::DoNotOptimize(UiQueries::FindButton("Accept"));
}
BENCHMARK(BM_FindAbsentButtonByIndex);

void BM_FindAbsentButtonByWalk(benchmark::State& state) {
    LevelSizedScene scene;
    for (auto _ : state) {
        Button* found = nullptr;
        scene.engine.ForEachObject(
            [&](GameObject* object) {
                for (Button* button : object->GetComponents<Button>())
                    if (button->isActiveAndEnabled() && object->name() == "Accept") found = button;
                return true;
            },
            false);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FindAbsentButtonByWalk);

void BM_FindObjectByIndex(benchmark::State& state) {
    LevelSizedScene scene;
    for (auto _ : state) benchmark::DoNotOptimize(GameObject::Find("Button 39"));
}
BENCHMARK(BM_FindObjectByIndex);

}  // namespace

BENCHMARK_MAIN();

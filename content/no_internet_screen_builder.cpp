#include "content/no_internet_screen_builder.h"

#include "content/menu_parts.h"
#include "content/ui_parts.h"
#include "core/engine.h"
#include "device/continues_internet_connectivity_controller.h"

namespace game {

ContinuesInternetConnectivityController* NoInternetScreenBuilder::Build(engine::Transform* canvas) {
    const engine::Color dim = MenuParts::kDimColour;
    engine::GameObject* screen = UiParts::Panel(canvas, kScreenName, false, &dim);
    MenuParts::DialogBox(*screen, kTitle, kMessage, {760, 300});
    auto* watcher = engine::GameObject::Create("InternetConnectivity")->AddComponent<ContinuesInternetConnectivityController>();
    watcher->internetConnectivityCanvas = screen;
    watcher->SetEnabled(engine::Engine::Current().settings().Get(kWatchSetting, true));
    return watcher;
}

}  // namespace game

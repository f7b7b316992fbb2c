/*
 * Lays out the hidden no-internet screen on a canvas and creates the watcher that is given it to
 * show and hide.
 */
#include "content/no_internet_screen_builder.h"

#include "content/menu_parts.h"
#include "content/ui_parts.h"
#include "core/scene/engine.h"
#include "device/continues_internet_connectivity_controller.h"

namespace game {

ContinuesInternetConnectivityController* NoInternetScreenBuilder::Build(engine::Transform* canvas) {
    const engine::Color dim = MenuParts::kDimColour;
    engine::GameObject* screen = UiParts::Panel(canvas, kScreenName, false, &dim);
    // A box just big enough for its lines: nothing to press, the game goes on by itself.
    engine::GameObject* box = UiParts::Element(screen->transform(), "Box", UiParts::kCentre, {}, {760, 280});
    box->AddComponent<engine::Image>()->color = MenuParts::kBoxColour;
    engine::Transform* at = box->transform();
    UiParts::Label(at, "Title", kTitle, UiParts::kTop, {0, -28}, {720, 60}, 40)->bold = true;
    UiParts::Label(at, "Message", kMessage, UiParts::kCentre, {0, 5}, {680, 70}, 28);
    engine::Text* waiting = UiParts::Label(at, "Waiting", kWaiting, UiParts::kBottom, {0, 40}, {680, 40}, 24);
    waiting->color = kWaitingColour;
    // The watcher gets an object of its own, outside the screen, so that the screen being inactive
    // does not switch it off too.
    auto* watcher = engine::GameObject::Create("InternetConnectivity")->AddComponent<ContinuesInternetConnectivityController>();
    watcher->internetConnectivityCanvas = screen;
    // With the setting off the watcher is still created and returned, only disabled, so callers
    // get a valid pointer either way.
    watcher->SetEnabled(engine::Engine::Current().settings().Read<bool>(kWatchSetting));
    return watcher;
}

}  // namespace game

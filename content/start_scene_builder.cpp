#include "content/start_scene_builder.h"

#include "ads/set_user_access_value_for_ad_networkds.h"
#include "content/ad_configuration_builder.h"
#include "content/game_scenes.h"
#include "content/main_menu_builder.h"
#include "content/menu_parts.h"
#include "content/promo_builder.h"
#include "content/scene_services.h"
#include "content/ui_parts.h"
#include "core/engine.h"
#include "frontend/scene_loader.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using P = UiParts;
using M = MenuParts;

SetUserAccessValueForAdNetworkds* StartSceneBuilder::Build() {
    SceneServices::Ensure();
    SceneServices::EnsureSoundHub();
    AdConfigurationBuilder::Ensure();
    PromoBuilder::Ensure();
    Transform* canvas = P::Canvas("Canvas");
    // Shown from the start, under the question: it loads the menu once the question is
    // answered, or at once when it was answered on an earlier launch.
    SceneLoader* loader = P::LoadingScreen(canvas, "LoadingPanel", false, kLoadSeconds);
    loader->sceneName_s = MainMenuBuilder::kSceneName;
    loader->gameObject()->SetActive(true);

    const engine::Color screen = M::kScreenColour;  // the loading read-out below must not show through
    GameObject* panel = P::Panel(canvas, kConsentPanel, false, &screen);
    Transform* box = M::DialogBox(*panel, "YOUR PRIVACY",
                                  "We and our advertising partners use data from your device to show you ads that "
                                  "suit you. Do you agree?",
                                  {900, 440});
    GameObject* holder = GameObject::Create("Consent");
    holder->SetActive(false);  // it asks when it wakes, with its fields set
    auto* consent = holder->AddComponent<SetUserAccessValueForAdNetworkds>();
    consent->consentPanelToEnable = panel;
    consent->sceneLoader = loader;
    P::ButtonTo(box, kConsentYesButton, "YES", P::kBottom, {-150, 40}, {240, 80}, consent,
                &SetUserAccessValueForAdNetworkds::SetConsentToYes);
    // Sharing nothing is the answer a stray Return may give.
    P::ButtonTo(box, kConsentNoButton, "NO", P::kBottom, {150, 40}, {240, 80}, consent,
                &SetUserAccessValueForAdNetworkds::SetConsentToNo)->startsFocused = true;
    holder->SetActive(true);
    return consent;
}

void StartSceneBuilder::Register(engine::Engine& engine) {
    engine.scenes().Register(kStartSceneName, engine::SceneRecipe{nullptr, [](engine::Scene&, const engine::SceneRecipe::Prepared&) {
                                 Build();
                             }});
}

}  // namespace game

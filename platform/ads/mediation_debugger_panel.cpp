/*
 * Builds a text snapshot of an ad SDK's state and shows it on a root canvas with a close button.
 * Open reads the network name, endpoint and load records once, so a panel on screen does not
 * follow later loads; opening it again replaces it with a fresh one.
 */
#include "platform/ads/mediation_debugger_panel.h"

#include "core/ui/button.h"
#include "core/scene/game_object.h"
#include "core/scene/object.h"
#include "platform/ads/ad_ui.h"
#include "platform/ads/simulated_ad_sdk.h"

namespace platform {

MediationDebuggerPanel* MediationDebuggerPanel::Open(const SimulatedAdSdk& sdk) {
    if (engine::GameObject* open = engine::GameObject::Find(kObjectName)) engine::Object::Destroy(open);
    // This gives 30012, one above the consent form, so the debugger covers the form when both are
    // open.
    engine::GameObject* root = AdUi::RootCanvas(kObjectName, AdUi::kOverlaySortingOrder + 2);
    AdUi::Backdrop(root->transform(), "MediationDebuggerBackdrop", engine::Color(0.08f, 0.09f, 0.12f, 0.96f));
    std::string list = "Network: " + sdk.networkName + (sdk.IsInitialized() ? " (initialised)" : " (not initialised)") +
                       "\nEndpoint: " + sdk.endpoint + "\n";
    if (sdk.lastLoadResults().empty()) list += "\nNo ad unit has loaded yet.";
    for (const auto& [unit, record] : sdk.lastLoadResults()) {
        list += "\n" + unit + " (" + record.format + "): " + record.result;
    }
    engine::Text* label = AdUi::Label(root->transform(), kListLabel, list, {0.5f, 0.5f}, {0, 0}, {1100, 560}, 24);
    label->alignment = engine::TextAnchor::UpperLeft;
    // The list holds creative titles and error messages, so markup characters in them must appear
    // as plain text.
    label->supportRichText = false;
    auto* panel = root->AddComponent<MediationDebuggerPanel>();
    AdUi::Button(root->transform(), kCloseButton, "Close", {1, 1}, {-20, -20}, {160, 60}, engine::Color(0.9f, 0.9f, 0.9f, 1))
        ->onClick.AddListener(panel, &MediationDebuggerPanel::Close);
    return panel;
}

void MediationDebuggerPanel::Close() { engine::Object::Destroy(gameObject()); }

}  // namespace platform

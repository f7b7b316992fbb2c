#pragma once

namespace engine {
class GameObject;
}

namespace game {

class ShowAdsController;

// The advertising side of a run: the consent controller, both ad networks with their
// adapters (from the "ads." settings), and the facade's backdrops and "no ad" panel.
class AdServices {
public:
    // Adds the consent controller to the services object and gives the facade its templates.
    static void AddTo(engine::GameObject& services, ShowAdsController& facade);
    // The two networks, on kept-alive objects, when the settings name where they load from.
    static void EnsureNetworks();
};

}  // namespace game

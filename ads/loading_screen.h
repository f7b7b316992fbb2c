#pragma once

namespace game {

// What the advertising side needs of the loading screen: the consent panel starts its load
// once the player has answered. The loading screen itself is a menu component, a layer above,
// so it is held through this interface.
class LoadingScreen {
public:
    // Starts the replacing load of the screen's configured scene.
    virtual void LoadScene() = 0;

protected:
    ~LoadingScreen() = default;
};

}  // namespace game

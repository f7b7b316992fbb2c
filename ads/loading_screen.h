#pragma once

namespace game {

// What the advertising side needs of the loading screen: the consent panel starts its load
// once the player has answered. The loading screen itself is a menu component, a layer above,
// so it is held through this interface.
class LoadingScreen {
public:
    // Starts the replacing load of the screen's configured scene.
    virtual void LoadScene() = 0;
    // Shortens the screen's minimum display time (an app-open ad has covered it).
    virtual void ShortenWait(float seconds) = 0;

    // The loading screen on show, if any; it sets and clears this itself.
    static inline LoadingScreen* active = nullptr;

protected:
    ~LoadingScreen() = default;
};

}  // namespace game

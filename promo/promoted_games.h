#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/game_object.h"
#include "core/ui/image.h"
#include "core/scene/ref.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

// What the feed reader and the promotion panels have in common: the five store links, the
// icon slots, the icon area and the link of the game on show.
class PromotedGames : public engine::Behaviour {
public:
    std::string Game1UrlWithoutInternet;
    std::string Game2UrlWithoutInternet;
    std::string Game3UrlWithoutInternet;
    std::string Game4UrlWithoutInternet;
    std::string Game5UrlWithoutInternet;
    // Slot i shows the icon of game i + 1; a slot without a picture is not downloaded yet.
    std::vector<engine::Ref<engine::Image>> GameImageArray;
    engine::Ref<engine::GameObject> IconObject;
    std::string GenaricURL;

    // Shows slot `EnableIndex` and hides every other one.
    void EnableDisableImages(int EnableIndex);
    // Opens the link of the game on show.
    void ShowGame();

    // The link of game `number` (1..5); empty for any other number.
    const std::string& GameLink(int number) const;
    // Takes the five links of `other`.
    void CopyLinksFrom(const PromotedGames& other);
    bool SlotHasPicture(size_t slot) const;

protected:
    // Makes the rotation's steps callable by name ("ChangeGame1" … "ChangeGame5"), each
    // running `step` with its game's number.
    void RegisterRotation(const std::function<void(int)>& step);
    // The name of the step after the one showing `game`: 5 is followed by 1.
    static std::string NextStep(int game) { return "ChangeGame" + std::to_string(game % 5 + 1); }
    static void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
    // Opens `url` through the application's allow-listed opener.
    static void OpenLink(const std::string& url);
};

}  // namespace game

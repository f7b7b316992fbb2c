/*
 * Supplies the link, icon slot and rotation helpers that the feed reader and the panels build on.
 * A rotation step in a derived class stores the current link in GenaricURL and shows the matching
 * slot; ShowGame later opens that stored link.
 */
#include "promo/promoted_games.h"

#include "core/system/application.h"
#include "core/system/debug_extensions.h"

namespace game {

// An index that matches no slot, such as -1, hides them all.
void PromotedGames::EnableDisableImages(int EnableIndex) {
    for (size_t i = 0; i < GameImageArray.size(); ++i)
        if (GameImageArray[i]) GameImageArray[i]->gameObject()->SetActive(static_cast<int>(i) == EnableIndex);
}

void PromotedGames::ShowGame() {
    engine::DebugExtensions::Log("GenaricURL" + GenaricURL);
    OpenLink(GenaricURL);
}

const std::string& PromotedGames::GameLink(int number) const {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::string none;
    switch (number) {
        case 1: return Game1UrlWithoutInternet;
        case 2: return Game2UrlWithoutInternet;
        case 3: return Game3UrlWithoutInternet;
        case 4: return Game4UrlWithoutInternet;
        case 5: return Game5UrlWithoutInternet;
        default: return none;
    }
}

// Empty links are copied too, so afterwards the five links equal the other object's exactly.
void PromotedGames::CopyLinksFrom(const PromotedGames& other) {
    Game1UrlWithoutInternet = other.Game1UrlWithoutInternet;
    Game2UrlWithoutInternet = other.Game2UrlWithoutInternet;
    Game3UrlWithoutInternet = other.Game3UrlWithoutInternet;
    Game4UrlWithoutInternet = other.Game4UrlWithoutInternet;
    Game5UrlWithoutInternet = other.Game5UrlWithoutInternet;
}

bool PromotedGames::SlotHasPicture(size_t slot) const {
    // The tests run from the bounds to the reference to the texture, each making the next one
    // valid.
    if (slot >= GameImageArray.size() || !GameImageArray[slot] || !GameImageArray[slot]->texture) return false;
    // A picture found broken when it was first drawn counts as missing.
    return GameImageArray[slot]->texture->HasPicture();
}

void PromotedGames::RegisterRotation(const std::function<void(int)>& step) {
    // Both captures are copies: the stored function outlives this call, and each name needs its
    // own number, so ChangeGame3 runs step(3).
    for (int game = 1; game <= 5; ++game) RegisterInvokable("ChangeGame" + std::to_string(game), [step, game] { step(game); });
}

void PromotedGames::SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void PromotedGames::OpenLink(const std::string& url) {
    // The opener refuses and logs what is not a link of the allowed kinds.
    engine::Application::OpenURL(url);
}

}  // namespace game

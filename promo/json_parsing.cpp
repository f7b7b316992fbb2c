/*
 * Starts three independent downloads and writes what arrives into the members that the panels copy
 * from. No order holds between them, so a reader of those members may find links without names, or
 * names without pictures. Separately, it drives an icon rotation in which each step schedules the
 * next by name.
 */
#include "promo/json_parsing.h"

#include "core/system/debug_extensions.h"
#include "promo/promo_documents.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

// A member the document left out keeps what was there, so a link never turns unusable.
void TakeIfGiven(std::string& field, const std::string& value) {
    if (!value.empty()) field = value;
}

// An index past the end of the list is ignored, so a list set shorter than four entries takes only
// what fits.
void TakeIfGiven(std::vector<std::string>& fields, size_t index, const std::string& value) {
    if (index < fields.size()) TakeIfGiven(fields[index], value);
}

}  // namespace

JsonParsing::JsonParsing() {
    // The rotation schedules its steps by name through Invoke, so the names have to be registered
    // before the first step runs.
    RegisterRotation([this](int game) { RotationStep(game); });
}

void JsonParsing::Start() {
    engine::DebugExtensions::Log("start from json parsing");
    // The two documents fill different members, so either may arrive first, and one failing does
    // not hold back the other.
    StartCoroutine(ReadDataFromURL());
    StartCoroutine(ReadDataFromURLForNameAndDescription());
    DownloadImagesHandler();
}

engine::Routine JsonParsing::ReadDataFromURL() {
    if (PromoDownload::Offline()) {
        co_await engine::NextFrame{};
        co_return;
    }
    co_await PromoDownload::FetchDocument(ServerUrlForLinks, documentTimeoutSeconds, [this](const nlohmann::json& json) {
        const Credentials links = Credentials::FromJson(json);
        // The document carries four links only; the fifth game's link keeps the value it already
        // had.
        TakeIfGiven(Game1UrlWithoutInternet, links.Gameurl1);
        TakeIfGiven(Game2UrlWithoutInternet, links.Gameurl2);
        TakeIfGiven(Game3UrlWithoutInternet, links.Gameurl3);
        TakeIfGiven(Game4UrlWithoutInternet, links.Gameurl4);
    });
}

engine::Routine JsonParsing::ReadDataFromURLForNameAndDescription() {
    if (PromoDownload::Offline()) {
        co_await engine::NextFrame{};
        co_return;
    }
    co_await PromoDownload::FetchDocument(
        ServerUrlForNameAndDescription, documentTimeoutSeconds, [this](const nlohmann::json& json) {
            const NamesAndDescription names = NamesAndDescription::FromJson(json);
            // Names count from 1 in the document and from 0 in the lists, so GameName1 goes to
            // entry 0 and GameName4 to entry 3.
            TakeIfGiven(gameNames, 0, names.GameName1);
            TakeIfGiven(gameDescriptions, 0, names.GameDesc1);
            TakeIfGiven(gameNames, 1, names.GameName2);
            TakeIfGiven(gameDescriptions, 1, names.GameDesc2);
            TakeIfGiven(gameNames, 2, names.GameName3);
            TakeIfGiven(gameDescriptions, 2, names.GameDesc3);
            TakeIfGiven(gameNames, 3, names.GameName4);
            TakeIfGiven(gameDescriptions, 3, names.GameDesc4);
        });
}

void JsonParsing::DownloadImagesHandler() { StartCoroutine(DownloadImages()); }

engine::Routine JsonParsing::DownloadImages() {
    if (PromoDownload::Offline()) {
        engine::DebugExtensions::Log("internet is not available for images downloading");
        co_await engine::NextFrame{};
        co_return;
    }
    // One picture at a time, in slot order; a failed one stays missing until the next start.
    for (size_t i = 0; i < GameImagesURLs.size(); ++i) {
        // The index is captured by value, tying each picture to its own slot. A picture whose slot
        // is absent or empty is dropped.
        co_await PromoDownload::FetchPicture(GameImagesURLs[i], pictureLimits, [this, i](std::shared_ptr<engine::Texture> picture) {
            if (i < GameImageArray.size() && GameImageArray[i]) GameImageArray[i]->texture = std::move(picture);
        });
    }
}

void JsonParsing::showIcons() {
    // Offline, the icon area stays as it is and no rotation starts.
    if (PromoDownload::Offline()) return;
    SetShown(IconObject, true);
    ChangeGame1();
}

void JsonParsing::HideIcons() { SetShown(IconObject, false); }

// Games count from 1 and slots from 0. Step 5 takes the fifth link, shows slot 4 and, as 5 % 5 + 1
// is 1, schedules ChangeGame1 four seconds later. The link is set along with the icon, so ShowGame
// opens the game on display.
void JsonParsing::RotationStep(int game) {
    engine::DebugExtensions::Log("ChangeGame" + std::to_string(game));
    GenaricURL = GameLink(game);
    EnableDisableImages(game - 1);
    Invoke(NextStep(game), kRotationSeconds);
}

}  // namespace game

/*
 * Fetches the promotion document at start, uses it to choose between two candidate games, then
 * downloads the chosen picture. The choice, the store link and the downloaded flag are members,
 * which the button handlers read later. The panel opens only once the picture is in place.
 */
#include "promo/chartboost_manager.h"

#include "core/system/application.h"
#include "core/system/debug_extensions.h"
#include "promo/promo_documents.h"

#include <nlohmann/json.hpp>

namespace game {

void ChartboostManager::Start() { StartCoroutine(ReadDataFromURL()); }

engine::Routine ChartboostManager::ReadDataFromURL() {
    if (PromoDownload::Offline()) {
        co_await engine::NextFrame{};
        co_return;
    }
    // Lives in this coroutine's frame, so the callback can set it by reference while the routine
    // waits for the fetch.
    bool arrived = false;
    co_await PromoDownload::FetchDocument(serverlink, documentTimeoutSeconds, [this, &arrived](const nlohmann::json& json) {
        const ChartBoostCredentials record = ChartBoostCredentials::FromJson(json);
        // If the document's first game is this one, the flag turns false, and the second link and
        // second picture are used. A missing id reads as empty, which differs from this game's own
        // id and so selects the first.
        firstChartboostImageFlag = record.FirstGameBundleID != engine::Application::identifier();
        const std::string& link = firstChartboostImageFlag ? record.Gameurl1 : record.Gameurl2;
        // A document without the link keeps the scene's, so the store button always leads somewhere.
        if (!link.empty()) GameURL = link;
        arrived = true;
    });
    // The picture waits for the document because the flag set there decides which image link to
    // load.
    if (arrived) StartCoroutine(DownloadChartBoostImage());
}

engine::Routine ChartboostManager::DownloadChartBoostImage() {
    if (PromoDownload::Offline()) {
        engine::DebugExtensions::Log("internet is not available for images downloading");
        co_await engine::NextFrame{};
        co_return;
    }
    const std::string& link = firstChartboostImageFlag ? ChartboostImageLink : ChartboostSecondImageLink;
    co_await PromoDownload::FetchPicture(link, pictureLimits, [this](std::shared_ptr<engine::Texture> picture) {
        // Without an image to fill, the flag stays false, so a later show request tries the
        // download again.
        if (!ChartboostImage) return;
        ChartboostImage->texture = std::move(picture);
        isImageDownloaded = true;
    });
}

void ChartboostManager::showchartBoost() {
    if (PromoDownload::Offline()) {
        engine::DebugExtensions::Log("internet is not available");
        return;
    }
    if (isImageDownloaded) {
        if (ChartboostBg) ChartboostBg->SetActive(true);
        return;
    }
    // This call only starts the download; the panel opens on a later call, once the picture has
    // arrived.
    StartCoroutine(DownloadChartBoostImage());
}

void ChartboostManager::GoToPlayStore() {
    CloseChartBoost();
    engine::Application::OpenURL(GameURL);
}

void ChartboostManager::CloseChartBoost() {
    if (ChartboostBg) ChartboostBg->SetActive(false);
}

}  // namespace game

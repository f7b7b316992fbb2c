/*
 * Prepares the advertising objects in two separate steps. AddTo puts the consent controller on the
 * services object and gives the facade three templates for the canvases shown around ads.
 * EnsureNetworks builds the two ad networks, each an object holding an SDK and its controller,
 * from addresses and ids in the settings. The networks come as a pair: without both addresses
 * neither is made.
 */
#include "content/ad_services.h"

#include "ads/ad_consent_controller.h"
#include "ads/admob_ads_controller.h"
#include "ads/applovin_ads_controller.h"
#include "ads/banner_black_bar_canvas_controller.h"
#include "ads/show_ads_controller.h"
#include "content/ui_parts.h"
#include "core/ui/ui_palette.h"
#include "core/ui/canvas.h"
#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "core/ui/image.h"
#include "core/system/logger.h"
#include "core/ui/rect_transform.h"
#include "core/storage/settings.h"
#include "platform/ads/ad_ui.h"
#include "platform/ads/direct_ad_sdk.h"
#include "platform/ads/mediation_ad_sdk.h"
#include "platform/server/content_address.h"

#include <memory>
#include <string>

namespace game {

using engine::GameObject;

namespace {

constexpr int kNotAvailableSortingOrder = 29000;
// Both backdrops take their order from the ad layer they belong to and stay a little below it, so
// the ad is drawn over its black backdrop. Changing the orders in AdUi moves them along.
constexpr int kBannerBackdropSortingOrder = platform::AdUi::kBannerSortingOrder - 10;
constexpr int kAppOpenBackdropSortingOrder = platform::AdUi::kOverlaySortingOrder - 5;

std::shared_ptr<const engine::ObjectTemplate> BannerBackdrop() {
    // The template holds a name and a function that fills in a root object. Nothing is built here;
    // the canvas and its bars come into being when the function is run on a root.
    return std::make_shared<engine::ObjectTemplate>(engine::ObjectTemplate{"BannerBlackBarCanvas", [](GameObject& root) {
        root.AddComponent<engine::Canvas>()->sortingOrder = kBannerBackdropSortingOrder;
        engine::RectTransform::Ensure(&root);
        // The helper captures root by reference, which is fine because it is used only while the
        // builder runs. Both bars get the same size, 925 x 55, and differ only in name and anchor
        // corner.
        auto bar = [&root](const char* name, engine::Vector2 anchor) {
            auto* image = UiParts::Element(root.transform(), name, anchor, {}, {925, 55})->AddComponent<engine::Image>();
            image->color = engine::UiPalette::kBlackout;
            // The bars are only decoration, so they don't catch touches meant for the controls
            // behind them.
            image->raycastTarget = false;
            return image;
        };
        auto* layout = root.AddComponent<BannerBlackBarCanvasController>();
        // The controller gets its two images here, so the names given to the bars aren't needed to
        // find them.
        layout->rightImage = bar("RightBar", UiParts::kTopRight);
        layout->leftImage = bar("LeftBar", UiParts::kTopLeft);
    }});
}

std::shared_ptr<const engine::ObjectTemplate> AppOpenBackdrop() {
    return std::make_shared<engine::ObjectTemplate>(engine::ObjectTemplate{"AppOpenBlackCanvas", [](GameObject& root) {
        root.AddComponent<engine::Canvas>()->sortingOrder = kAppOpenBackdropSortingOrder;
        engine::RectTransform::Ensure(&root);
        const engine::Color black = engine::UiPalette::kBlackout;
        UiParts::Panel(root.transform(), "Black", true, &black);
    }});
}

std::shared_ptr<const engine::ObjectTemplate> NotAvailablePanel() {
    return std::make_shared<engine::ObjectTemplate>(engine::ObjectTemplate{"AdNotAvailableCanvas", [](GameObject& root) {
        // This order is a fixed number, unlike those of the backdrops, so it doesn't follow
        // changes in AdUi.
        root.AddComponent<engine::Canvas>()->sortingOrder = kNotAvailableSortingOrder;
        engine::RectTransform::Ensure(&root);
        GameObject* card = UiParts::Element(root.transform(), "AdNotAvailablePanel", UiParts::kCentre, {}, {640, 160});
        // The text box of 600 x 140 below fits in this 640 x 160 card with a margin of 20 at the
        // sides and 10 above and below.
        card->AddComponent<engine::Image>()->color = engine::UiPalette::kBox;  // solid over the store rows
        UiParts::Label(card->transform(), "AdNotAvailableText", "No video available right now.\nPlease try again later.",
                       UiParts::kCentre, {}, {600, 140}, 30);
    }});
}

// An address of the settings; empty when it needs the content server and none runs.
std::string Endpoint(const engine::Settings& settings, const char* path) {
    return platform::ContentAddress::FromSettings(settings, path);
}

}  // namespace

void AdServices::AddTo(GameObject& services, ShowAdsController& facade) {
    // The flag keeps the consent controller when another scene is loaded.
    services.AddComponent<AdConsentController>()->dontDestroyOnLoad = true;
    facade.canvasBlackBarPrefab = BannerBackdrop();
    facade.canvasBlackAppOpenPrefab = AppOpenBackdrop();
    facade.adNotAvailableCanvasPrefab = NotAvailablePanel();
}

void AdServices::EnsureNetworks() {
    // Either controller is enough to count the pair as made, so repeated calls don't create a
    // second set.
    if (ApplovinAdsController::instance || AdmobAdsController::instance) return;
    const engine::Settings& settings = engine::Engine::Current().settings();
    const std::string mediationEndpoint = Endpoint(settings, "ads.mediation.endpoint");
    const std::string directEndpoint = Endpoint(settings, "ads.direct.endpoint");
    // Checked before any object is created, so giving up leaves nothing half built and a later
    // call can try again.
    if (mediationEndpoint.empty() || directEndpoint.empty()) {
        engine::Logger::Info("Ad networks off: no address to load their ads from");
        return;
    }
    GameObject* mediationObject = GameObject::Create("MediationAds");
    // Inactive until everything is set: neither the SDK nor the controller should start before its
    // endpoint, key and unit ids are in place.
    mediationObject->SetActive(false);
    auto* mediationSdk = mediationObject->AddComponent<platform::MediationAdSdk>();
    mediationSdk->endpoint = mediationEndpoint;
    auto* mediation = mediationObject->AddComponent<ApplovinAdsController>();
    mediation->dontDestroyOnLoad = true;
    mediation->mediationSdkKey = settings.Read<std::string>("ads.mediation.sdkKey");
    mediation->AppOpenAdUnitId = settings.Read<std::string>("ads.mediation.units.appOpen");
    mediation->BannerAdUnitId_1 = settings.Read<std::string>("ads.mediation.units.banner1");
    mediation->BannerAdUnitId_2 = settings.Read<std::string>("ads.mediation.units.banner2");
    mediation->InterstitialAdUnitId =
        settings.Read<std::string>("ads.mediation.units.interstitial");
    mediation->RewardedAdUnitId = settings.Read<std::string>("ads.mediation.units.rewarded");

    // Built the same way as the mediation object, but with an app id in place of the SDK key and a
    // rewarded interstitial unit in place of the rewarded one.
    GameObject* directObject = GameObject::Create("DirectAds");
    directObject->SetActive(false);
    auto* directSdk = directObject->AddComponent<platform::DirectAdSdk>();
    directSdk->endpoint = directEndpoint;
    auto* direct = directObject->AddComponent<AdmobAdsController>();
    direct->dontDestroyOnLoad = true;
    direct->_appId = settings.Read<std::string>("ads.direct.appId");
    direct->appOpenAd_id = settings.Read<std::string>("ads.direct.units.appOpen");
    direct->_bannerID = settings.Read<std::string>("ads.direct.units.banner1");
    direct->_bannerID_2 = settings.Read<std::string>("ads.direct.units.banner2");
    direct->_interstitialID = settings.Read<std::string>("ads.direct.units.interstitial");
    direct->_rewarded_interstitialID = settings.Read<std::string>("ads.direct.units.rewardedInterstitial");
    // Both are switched on only after both are fully configured, mediation first, so nothing that
    // runs on activation meets a network with its settings still missing.
    mediationObject->SetActive(true);
    directObject->SetActive(true);
}

}  // namespace game

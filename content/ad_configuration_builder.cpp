/*
 * Returns the configuration download that already exists, or builds one on an object of its own
 * and starts it once its address is known.
 */
#include "content/ad_configuration_builder.h"

#include "ads/show_ads_flag_server_download.h"
#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "platform/server/content_address.h"

namespace game {

ShowAdsFlag_ServerDownload* AdConfigurationBuilder::Ensure() {
    if (ShowAdsFlag_ServerDownload* existing = ShowAdsFlag_ServerDownload::Instance()) return existing;
    engine::GameObject* holder = engine::GameObject::Create("AdConfiguration");
    // Kept inactive while the fields are filled in, so the component doesn't start without its
    // address.
    holder->SetActive(false);
    auto* download = holder->AddComponent<ShowAdsFlag_ServerDownload>();
    download->dontDestroyOnLoad = true;  // the retries go on in the menus and levels
    download->serverUrlForLinks =
        platform::ContentAddress::FromSettings(engine::Engine::Current().settings(), kAddressSetting);
    holder->SetActive(true);
    return download;
}

}  // namespace game

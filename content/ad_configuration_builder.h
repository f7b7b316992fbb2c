#pragma once

namespace game {

class ShowAdsFlag_ServerDownload;

// The remote ad configuration's download, on a kept-alive object of the start scene, with
// its address from the settings ("{content}" is the embedded content server).
class AdConfigurationBuilder {
public:
    static constexpr const char* kAddressSetting = "ads.configurationUrl";
    // The time in seconds follows directly, so the address ends where the server expects it.

    // Made only when missing, so the download runs once per launch.
    static ShowAdsFlag_ServerDownload* Ensure();
};

}  // namespace game

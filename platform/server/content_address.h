#pragma once

#include <string>
#include <string_view>

namespace engine {
class Settings;
}

namespace platform {

// Addresses in the settings may start from the embedded content server: "{content}" stands
// for its base URL ("{content}/ads_config.json?t="). Every reader of an address setting
// goes through here, so the shipped settings point at the server and an operator's point
// anywhere. While the server is off such an address is unusable: it resolves to an empty
// text, which the downloads treat as unreachable, and that is logged once per address.
class ContentAddress {
public:
    static constexpr std::string_view kPlaceholder = "{content}";

    // The running server's base URL ("http://127.0.0.1:PORT"); empty: no server.
    static void SetBaseUrl(std::string baseUrl);
    // No server, and why ("contentServer.enabled is false"), which the log lines of the
    // addresses that need it then say.
    static void SetUnavailable(std::string why);
    static std::string baseUrl();

    // `address` with every "{content}" replaced; empty when it needs the server and there
    // is none. `what` names the address in the log line ("ads.configurationUrl").
    static std::string Resolve(std::string_view address, std::string_view what);
    // The address setting at `path` (a declared setting), resolved.
    static std::string FromSettings(const engine::Settings& settings, std::string_view path);
};

}  // namespace platform

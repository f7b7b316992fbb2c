#pragma once

#include <string>
#include <string_view>

namespace platform::test {

// A shipped ad network's file. Built by appending: g++ 12 warns falsely (-Warray-bounds) on
// moving the temporary of `std::string(...) + "..."` in some test files.
inline std::string ShippedAdNetworkFile(std::string_view name) {
    std::string path = ST_ASSETS_DIR "/remote/ads/";
    path.append(name).append(".json");
    return path;
}

}  // namespace platform::test

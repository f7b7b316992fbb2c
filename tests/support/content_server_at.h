#pragma once

#include "platform/server/content_address.h"

#include <string>
#include <utility>

namespace engine::testing {

// "{content}" addresses point at `base` while this lives, and need a server again after.
struct ContentServerAt {
    explicit ContentServerAt(std::string base) { platform::ContentAddress::SetBaseUrl(std::move(base)); }
    ~ContentServerAt() { platform::ContentAddress::SetBaseUrl(""); }
    ContentServerAt(const ContentServerAt&) = delete;
    ContentServerAt& operator=(const ContentServerAt&) = delete;
};

}  // namespace engine::testing

#pragma once

#include "platform/server/http_route.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// A folder served as a plain static site, the way any static web server or CDN would serve
// it: GET and HEAD of the files inside it, the content type by extension, a folder's
// index.html for the folder. Refused: other methods (405), a ".." or hidden segment (403),
// anything whose real path (symbolic links followed) lies outside the folder, folders
// without an index and missing files (404).
class StaticSite {
public:
    static constexpr const char* kAllowedMethods = "GET, HEAD";

    explicit StaticSite(std::filesystem::path root);

    HttpAnswer Serve(const HttpExchange& request) const;

    // The file a URL path (already percent-decoded) names; the status to answer otherwise.
    struct Lookup {
        std::optional<std::filesystem::path> file;
        int status = 200;
    };
    Lookup Find(std::string_view path) const;

    static std::string ContentTypeOf(const std::filesystem::path& file);

private:
    bool Inside(const std::filesystem::path& real) const;

    std::filesystem::path root_;  // canonical; empty when the folder is missing
};

}  // namespace platform

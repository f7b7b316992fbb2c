// The static site's resolution of a request path (percent-decoded, as the server hands it
// on) to a file of the served folder: whatever the path, a file it answers lies inside the
// folder, and serving agrees with the lookup.
#include "fuzz_input.h"
#include "platform/server/static_site.h"

#include <cstdlib>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    static const std::filesystem::path root = std::filesystem::canonical(std::filesystem::path(ST_ASSETS_DIR) / "remote");
    static const platform::StaticSite site(root);
    const std::string path(reinterpret_cast<const char*>(data), size);
    const platform::StaticSite::Lookup found = site.Find(path);
    if (found.file) {
        const std::string real = std::filesystem::canonical(*found.file).string();
        if (real.compare(0, root.string().size() + 1, root.string() + "/") != 0) std::abort();
        if (!std::filesystem::is_regular_file(*found.file)) std::abort();
    } else if (found.status < 400) {
        std::abort();
    }
    for (const char* method : {"GET", "HEAD", "DELETE"}) {
        const platform::HttpAnswer answer = site.Serve({method, path, {}, ""});
        const int expected = std::string(method) == "DELETE" ? 405 : found.file ? 200 : found.status;
        if (answer.status != expected) std::abort();
    }
    return 0;
}

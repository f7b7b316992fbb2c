/*
 * Replaces the "{content}" placeholder in addresses with a base URL shared by the whole process.
 * The setters put that URL, or the reason there is none, into one mutex-guarded state; Resolve
 * reads it at call time, so text resolved earlier keeps the old URL.
 */
#include "platform/server/content_address.h"

#include "core/system/logger.h"
#include "core/storage/settings.h"

#include <mutex>
#include <set>

namespace platform {

namespace {

struct State {
    std::mutex mutex;
    std::string baseUrl;
    std::string whyNone = "it is not running";
    std::set<std::string, std::less<>> reported;  // addresses already said to be unusable
};

State& Shared() {
    static State state;
    return state;
}

}  // namespace

void ContentAddress::SetBaseUrl(std::string baseUrl) {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    state.baseUrl = std::move(baseUrl);
    state.whyNone = "it is not running";
    state.reported.clear();
}

void ContentAddress::SetUnavailable(std::string why) {
    // Must run before the lock below: it takes the same non-recursive mutex, and it resets
    // whyNone, which would wipe the new reason.
    SetBaseUrl("");
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    state.whyNone = std::move(why);
}

std::string ContentAddress::baseUrl() {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    return state.baseUrl;
}

std::string ContentAddress::Resolve(std::string_view address, std::string_view what) {
    std::string resolved(address);
    if (resolved.find(kPlaceholder) == std::string::npos) return resolved;
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    if (state.baseUrl.empty()) {
        // Keyed by the name in what, not by the address text; SetBaseUrl empties the set, so a
        // name can be logged again.
        if (state.reported.insert(std::string(what)).second)
            engine::Logger::Warning(std::string(what) + ": " + resolved +
                                    " needs the content server, which is off (" + state.whyNone +
                                    "); treated as unreachable");
        return {};
    }
    for (size_t at = resolved.find(kPlaceholder); at != std::string::npos;
         at = resolved.find(kPlaceholder, at + state.baseUrl.size()))
        resolved.replace(at, kPlaceholder.size(), state.baseUrl);
    return resolved;
}

std::string ContentAddress::FromSettings(const engine::Settings& settings, std::string_view path) {
    return Resolve(settings.Read<std::string>(path), path);
}

}  // namespace platform

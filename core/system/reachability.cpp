/*
 * Reports the kind of network from the first source that applies: a pinned override, a probe of a
 * followed loopback server, or the interface files of the OS. The last two share one cached
 * reading, which FollowServer discards when it changes the source. One mutex guards the override
 * and the followed server, another the cached reading.
 */
#include "core/system/reachability.h"

#include <array>
#include <charconv>
#include <chrono>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

namespace {

// ARPHRD_LOOPBACK in <linux/if_arp.h>.
constexpr unsigned long kLoopbackType = 772;
// IFF_UP | IFF_RUNNING in <net/if.h>.
constexpr unsigned long kUpAndRunning = 0x1 | 0x40;

// Current() takes this mutex while it holds the reading's mutex. Code holding this one must
// therefore not wait for the other, or the two could deadlock.
std::mutex& OverrideMutex() {
    static std::mutex mutex;
    return mutex;
}

std::optional<NetworkReachability>& OverrideValue() {
    static std::optional<NetworkReachability> value;
    return value;
}

// The OS's answer, kept a moment: callers ask every frame, and each reading opens a few
// files per interface.
struct OsReading {
    std::mutex mutex;
    // Empty before the first reading and after FollowServer, which forces a new one.
    std::optional<std::chrono::steady_clock::time_point> takenAt;
    NetworkReachability value = NetworkReachability::NotReachable;
};
constexpr std::chrono::milliseconds kOsReadingLifetime{500};

OsReading& LastOsReading() {
    static OsReading reading;
    return reading;
}

std::optional<LocalServerProbe::Endpoint>& FollowedValue() {
    static std::optional<LocalServerProbe::Endpoint> server;
    return server;
}

// A loopback connection is refused or taken at once; the bound only matters for a server
// whose queue is full.
constexpr std::chrono::milliseconds kProbeTimeout{200};

std::string ReadFirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// Sysfs numbers; nullopt for a missing file or anything that is not a number.
std::optional<unsigned long> ReadNumber(const std::filesystem::path& file, int base) {
    const std::string text = ReadFirstLine(file);
    std::string_view digits = text;
    // std::from_chars does not accept a "0x" prefix, so "0x1003" is cut to "1003" before it is
    // read in base 16.
    if (base == 16 && digits.substr(0, 2) == "0x") digits.remove_prefix(2);
    unsigned long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

bool IsLoopback(const std::filesystem::path& interface) {
    if (interface.filename() == "lo") return true;
    // A missing or unreadable type file gives nullopt, which equals no number, so the interface is
    // not taken for loopback.
    return ReadNumber(interface / "type", 10) == kLoopbackType;
}

bool IsCarrier(std::string_view name) {
    constexpr std::array<std::string_view, 3> prefixes = {"wwan", "rmnet", "ppp"};
    for (auto prefix : prefixes)
        if (name.substr(0, prefix.size()) == prefix) return true;
    return false;
}

bool IsUp(const std::filesystem::path& interface) {
    const std::string state = ReadFirstLine(interface / "operstate");
    if (state == "up") return true;
    // Point-to-point links (ppp, many modems) have no carrier state and report
    // "unknown" even when they carry traffic: their flags tell.
    if (state != "unknown") return false;
    const auto flags = ReadNumber(interface / "flags", 16);
    // Both bits must be set: 0x1043 & 0x41 is 0x41 and counts as up, while 0x1003 & 0x41 is only
    // 0x1.
    return flags && (*flags & kUpAndRunning) == kUpAndRunning;
}

}  // namespace

NetworkReachability Reachability::Current() {
    {
        // Looked at first and under its own lock, so a pinned value never waits for a probe.
        std::lock_guard lock(OverrideMutex());
        if (OverrideValue()) return *OverrideValue();
    }
    OsReading& reading = LastOsReading();
    // Held while a new reading is taken, so other threads wait for that result instead of starting
    // their own probe.
    std::lock_guard lock(reading.mutex);
    const auto now = std::chrono::steady_clock::now();
    if (!reading.takenAt || now - *reading.takenAt >= kOsReadingLifetime) {
        std::optional<LocalServerProbe::Endpoint> server;
        {
            // The server is copied out so that the probe, which may take up to 200 ms, does not
            // hold up Override or FollowServer.
            std::lock_guard followed(OverrideMutex());
            server = FollowedValue();
        }
        if (server) {
            reading.value = LocalServerProbe::Answers(*server, kProbeTimeout) ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                                               : NetworkReachability::NotReachable;
        } else {
            reading.value = FromNetworkInterfaces("/sys/class/net");
        }
        reading.takenAt = now;
    }
    return reading.value;
}

void Reachability::FollowServer(std::optional<LocalServerProbe::Endpoint> server) {
    {
        // The server is stored before the old reading is dropped. In the other order, a call to
        // Current() in between could cache the old source's answer again.
        std::lock_guard lock(OverrideMutex());
        FollowedValue() = std::move(server);
    }
    OsReading& reading = LastOsReading();
    std::lock_guard lock(reading.mutex);
    reading.takenAt.reset();  // the next reading asks the new source
}

std::optional<LocalServerProbe::Endpoint> Reachability::FollowedServer() {
    std::lock_guard lock(OverrideMutex());
    return FollowedValue();
}

void Reachability::Override(std::optional<NetworkReachability> value) {
    std::lock_guard lock(OverrideMutex());
    // The cached reading is left alone, so lifting an override can bring back an answer up to half
    // a second old.
    OverrideValue() = value;
}

std::optional<NetworkReachability> Reachability::Overridden() {
    std::lock_guard lock(OverrideMutex());
    return OverrideValue();
}

NetworkReachability Reachability::FromNetworkInterfaces(const std::filesystem::path& folder) {
    bool carrier = false;
    std::error_code error;
    // The error_code overloads keep a missing folder from throwing: the loop does not run and the
    // answer is not reachable.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::filesystem::path& interface = it->path();
        if (IsLoopback(interface) || !IsUp(interface)) continue;
        // A local network settles the answer at once, while a carrier is only remembered. With
        // wwan0 and eth0 both up the result is the local network, whichever is listed first.
        if (!IsCarrier(interface.filename().string())) return NetworkReachability::ReachableViaLocalAreaNetwork;
        carrier = true;
    }
    return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

}  // namespace engine

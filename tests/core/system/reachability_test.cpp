/*
 * Tests how the kind of network is decided: from a folder laid out like /sys/class/net, from an
 * override, or from a probe of a server on loopback. The interface cases are written to disk as
 * small text files and read back, so they do not depend on the machine's own network. An override
 * beats a followed server, and a followed server beats the interfaces. Both settings are static
 * and outlive a test, so the tests that set them clear them with nullopt at the end.
 */
#include "core/system/reachability.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace engine {

namespace {

// The text of one interface's three files. The defaults suit a wired card, so a row can give just
// a name and a state.
struct Interface {
    std::string name;
    std::string operstate;
    std::string type = "1";  // ARPHRD_ETHER
    std::string flags = "0x1003";
};

// A folder laid out like /sys/class/net, one subfolder per interface.
class FakeSysClassNet {
public:
    explicit FakeSysClassNet(const std::vector<Interface>& interfaces)
        : root_(std::filesystem::temp_directory_path() /
                ("reachability_test_" + std::to_string(::getpid()))) {
        // The process id keeps parallel runs apart, but a run that was cut short may have left a
        // folder under the same id. Two of these objects alive at once would share one folder.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        for (const auto& interface : interfaces) {
            const auto folder = root_ / interface.name;
            std::filesystem::create_directories(folder);
            // The temporary stream closes at the end of the statement, so the file is complete
            // before it is read.
            std::ofstream(folder / "operstate") << interface.operstate << "\n";
            std::ofstream(folder / "type") << interface.type << "\n";
            std::ofstream(folder / "flags") << interface.flags << "\n";
        }
    }
    ~FakeSysClassNet() { std::filesystem::remove_all(root_); }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

constexpr auto kNone = NetworkReachability::NotReachable;
constexpr auto kCarrier = NetworkReachability::ReachableViaCarrierDataNetwork;
constexpr auto kLan = NetworkReachability::ReachableViaLocalAreaNetwork;

const Interface kLoopback{"lo", "unknown", "772", "0x9"};

}  // namespace

// The state "up" counts at once, "unknown" only if the flags show a running link, and "down" or
// "dormant" not at all. The two ppp rows differ in their flags alone. Names such as wwan, rmnet
// and ppp mean carrier data, and a local network wins when both are up.
TEST(ReachabilityTest, ReadsTheKindOfNetworkFromInterfaces) {
    const struct {
        const char* name;
        std::vector<Interface> interfaces;
        NetworkReachability expected;
    } cases[] = {
        {"nothing", {}, kNone},
        {"loopback only", {kLoopback}, kNone},
        {"loopback by type, any name", {{"lo0", "up", "772"}}, kNone},
        {"ethernet up", {kLoopback, {"eth0", "up"}}, kLan},
        {"ethernet down", {kLoopback, {"eth0", "down"}}, kNone},
        {"modem only", {kLoopback, {"eth0", "down"}, {"wwan0", "up"}}, kCarrier},
        {"rmnet only", {{"rmnet_data0", "up"}}, kCarrier},
        {"wifi wins over modem", {{"rmnet0", "up"}, {"wlan0", "up"}}, kLan},
        {"ppp link reports unknown but runs", {{"ppp0", "unknown", "512", "0x10d1"}}, kCarrier},
        {"ppp link unknown and not running", {{"ppp0", "unknown", "512", "0x1090"}}, kNone},
        {"dormant wifi", {{"wlan0", "dormant"}}, kNone},
        {"garbage files", {{"eth0", "unknown", "x", "zz"}}, kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSysClassNet sys(c.interfaces);
        EXPECT_EQ(Reachability::FromNetworkInterfaces(sys.root()), c.expected);
    }
    // A missing folder reads as no network instead of throwing.
    EXPECT_EQ(Reachability::FromNetworkInterfaces("/nonexistent/class/net"), kNone);
}

TEST(ReachabilityTest, OverrideWinsUntilCleared) {
    // The machine's real state is not known here, so it is read first and compared with the
    // reading after the override is cleared.
    const NetworkReachability fromOs = Reachability::Current();
    for (auto forced : {kNone, kCarrier, kLan}) {
        Reachability::Override(forced);
        EXPECT_EQ(Reachability::Current(), forced);
    }
    Reachability::Override(std::nullopt);
    EXPECT_EQ(Reachability::Current(), fromOs);
}

TEST(ReachabilityTest, OnlyHttpAddressesOnThisMachineAreLoopbackEndpoints) {
    using Endpoint = LocalServerProbe::Endpoint;
    struct Case {
        const char* url;
        std::optional<Endpoint> expected;
    };
    for (const Case& c : {Case{"http://127.0.0.1:8080/ads_config.json?t=", Endpoint{"127.0.0.1", 8080}},
                          Case{"http://localhost/collect", Endpoint{"127.0.0.1", 80}},
                          Case{"https://127.3.2.1", Endpoint{"127.3.2.1", 443}},
                          Case{"http://[::1]:9000/x", Endpoint{"::1", 9000}},
                          Case{"http://example.com:8080/", std::nullopt}, Case{"http://10.0.0.1/", std::nullopt},
                          Case{"http://127.0.0.1.example.com/", std::nullopt}, Case{"http://127.0.0.1:0/", std::nullopt},
                          Case{"http://127.0.0.1:80x/", std::nullopt}, Case{"ftp://127.0.0.1/", std::nullopt},
                          Case{"", std::nullopt}}) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(LocalServerProbe::LoopbackEndpoint(c.url), c.expected);
    }
}

// A listening socket on loopback answers the probe; once it is closed the followed server
// reads as no network at the next reading.
TEST(ReachabilityTest, AFollowedServerOnThisMachineIsTheNetwork) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // The port is still zero, so the system picks a free one; getsockname below reads it back in
    // network byte order.
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
    // No accept is needed: the system completes a connection to a listening socket by itself.
    ASSERT_EQ(::listen(listener, 4), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const LocalServerProbe::Endpoint server{"127.0.0.1", ntohs(address.sin_port)};

    Reachability::FollowServer(server);
    EXPECT_EQ(Reachability::Current(), kLan);
    Reachability::Override(kNone);  // --offline still wins
    EXPECT_EQ(Reachability::Current(), kNone);
    Reachability::Override(std::nullopt);
    ::close(listener);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));  // past the kept reading
    EXPECT_EQ(Reachability::Current(), kNone);
    Reachability::FollowServer(std::nullopt);
    EXPECT_EQ(Reachability::Current(), Reachability::FromNetworkInterfaces("/sys/class/net"));
}

}  // namespace engine

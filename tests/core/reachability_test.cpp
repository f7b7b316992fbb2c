/*
 * Checks how network interface files are turned into a reachability kind, and how a forced value
 * replaces the detected one. Each table row is written to disk as a temporary folder tree, read
 * back through the root path passed to the detector, and deleted before the next row. The override
 * test instead reads the machine's own state, so its result is compared with an earlier reading
 * and not with a fixed kind.
 */
#include "core/reachability.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace engine {

namespace {

struct Interface {
    std::string name;
    std::string operstate;
    std::string type = "1";  // ARPHRD_ETHER
    // Lacks the running bit (0x40), so rows that keep this default and expect a network show that
    // an operstate of "up" is enough.
    std::string flags = "0x1003";
};

// A folder laid out like /sys/class/net, one subfolder per interface.
class FakeSysClassNet {
public:
    // The process id keeps parallel test runs apart, but two instances alive in one process would
    // share, and wipe, the same folder.
    explicit FakeSysClassNet(const std::vector<Interface>& interfaces)
        : root_(std::filesystem::temp_directory_path() /
                ("reachability_test_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        for (const auto& interface : interfaces) {
            const auto folder = root_ / interface.name;
            std::filesystem::create_directories(folder);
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

// For an "unknown" operstate the flags decide: 0x10d1 and 0x1090 differ by 0x41, the up (0x1) and
// running (0x40) bits. Loopback is ruled out by type 772, so "lo0" counts as no network even when
// up.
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
    // A missing root folder reads as no network.
    EXPECT_EQ(Reachability::FromNetworkInterfaces("/nonexistent/class/net"), kNone);
}

TEST(ReachabilityTest, OverrideWinsUntilCleared) {
    const NetworkReachability fromOs = Reachability::Current();
    for (auto forced : {kNone, kCarrier, kLan}) {
        Reachability::Override(forced);
        EXPECT_EQ(Reachability::Current(), forced);
    }
    // The override is shared by the whole process, so it must be cleared or later tests would see
    // kLan. EXPECT_EQ lets the test go on after a mismatch, so this line is still reached.
    Reachability::Override(std::nullopt);
    EXPECT_EQ(Reachability::Current(), fromOs);
}

}  // namespace engine

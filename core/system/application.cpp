/*
 * Checks links against a short list of schemes, hands accepted ones to another program, and keeps
 * the game's identity and run settings. OpenURL validates and records a link, then takes one of
 * three ways: the replacement opener, a log line in a headless run, or a spawned process. Spawned
 * processes go on a list that CheckLaunchedOpeners polls after updates and before each new launch,
 * so a failure that shows up later still reaches the player. The settings and the record of links
 * belong to the current engine, while the process list is static.
 */
#include "core/system/application.h"

#include "core/system/debug_extensions.h"
#include "core/scene/engine.h"
#include "core/system/logger.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace engine {

namespace {

constexpr size_t kMaxUrlLength = 4096;

struct ApplicationState : EngineSystem {
    static constexpr SystemOrder kOrder = SystemOrder::kService;
    std::string identifier = Application::kDefaultIdentifier;
    std::string version = Application::kDefaultVersion;
    std::string platform = "Linux";
    int targetFrameRate = -1;
    bool runInBackground = false;
    Application::LinkOpener opener;
    std::string openerProgram;  // empty: xdg-open, and only in a window
    std::vector<std::string> opened;

    void AfterUpdate() override { Application::CheckLaunchedOpeners(); }
};

constexpr const char* kDefaultOpener = "xdg-open";

// The state is created on first use, so its per-frame check starts only then. OpenURL comes
// through here before it launches anything, which guarantees that a started opener gets polled.
ApplicationState& State() { return Engine::Current().GetOrAddSystem<ApplicationState>(); }

// For log lines: a refused link may carry anything.
std::string Printable(std::string_view text) {
    // A newline becomes '?', which keeps one link on one log line; 250 characters come out as the
    // first 200 plus three dots. The unsigned cast lets bytes from 0x80 up through where char is
    // signed.
    std::string out;
    for (char c : text.substr(0, 200)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    if (text.size() > 200) out += "...";
    return out;
}

// An opener started for a link, reaped without waiting so none stays a zombie for long.
struct Launch {
    pid_t pid;
    std::string program;
    std::string url;
};

std::vector<Launch>& Launched() {
    static std::vector<Launch> launches;
    return launches;
}

}  // namespace

std::string Application::RejectionReason(std::string_view url) {
    if (url.empty()) return "the link is empty";
    if (url.size() > kMaxUrlLength) return "the link is longer than " + std::to_string(kMaxUrlLength) + " characters";
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "the link contains control characters";
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return "the link has no scheme";
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        bool valid = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        if (!valid) return "the link has no scheme";
        scheme += static_cast<char>(std::tolower(c));
    }
    std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https" || scheme == "market") {
        if (!rest.starts_with("//") || rest.size() == 2 || rest[2] == '/') return "the link has no host";
        return "";
    }
    if (scheme == "mailto") return rest.empty() ? "the link has no address" : "";
    return "the scheme '" + scheme + "' is not allowed";
}

bool Application::OpenURL(std::string_view url) {
    std::string reason = RejectionReason(url);
    if (!reason.empty()) {
        Logger::Error("Application.OpenURL refused '" + Printable(url) + "': " + reason);
        // The player pressed something: a link that goes nowhere says so rather than nothing.
        DebugExtensions::ShowAndroidToastMessage("Could not open the page: " + reason);
        return false;
    }
    ApplicationState& s = State();
    std::string link(url);
    // Recorded before any opener is tried, so openedUrls() also lists links whose opener then
    // fails.
    s.opened.push_back(link);
    if (s.opener) return s.opener(link);
    // A program set explicitly is started even in a headless run; only the default one is held
    // back.
    if (s.openerProgram.empty() && Engine::Current().options().headless) {
        Logger::Info("Application.OpenURL (headless, not launched): " + link);
        return true;
    }
    return LaunchOpener(s.openerProgram.empty() ? kDefaultOpener : s.openerProgram, link);
}

// True means that the process started, not that a page opened. A failing exit is found later by
// CheckLaunchedOpeners.
bool Application::LaunchOpener(const std::string& program, const std::string& url) {
    CheckLaunchedOpeners();
    // The argument vector wants writable strings, so both are copied; the null pointer ends the
    // list.
    std::string name = program;
    std::string argument = url;
    char* argv[] = {name.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns its error number instead of setting errno, so the message is made from
    // that result.
    int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        ReportUnopened(url, "could not start " + program + ": " + std::strerror(error));
        return false;
    }
    Launched().push_back({pid, program, url});
    return true;
}

void Application::CheckLaunchedOpeners() {
    // Failures are gathered first and reported once the list is no longer being changed.
    std::vector<Launch> failed;
    std::erase_if(Launched(), [&failed](const Launch& launch) {
        int status = 0;
        pid_t done = waitpid(launch.pid, &status, WNOHANG);
        if (done == 0) return false;  // still running
        // Death by a signal counts as a failure too, since WIFEXITED is then false. If waitpid
        // returns -1 the exit status is unknown, and the entry is dropped without a report.
        if (done == launch.pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) failed.push_back(launch);
        return true;
    });
    for (const Launch& launch : failed) ReportUnopened(launch.url, launch.program + " could not open it");
}

size_t Application::runningOpeners() { return Launched().size(); }

void Application::ReportUnopened(const std::string& url, const std::string& why) {
    Logger::Error("Application.OpenURL did not open " + url + ": " + why);
    DebugExtensions::ShowAndroidToastMessage("Could not open a browser. The address is " + url);
}

void Application::SetOpenerProgram(std::string program) {
    ApplicationState& s = State();
    s.openerProgram = std::move(program);
}

void Application::SetLinkOpener(LinkOpener opener) { State().opener = std::move(opener); }
const std::vector<std::string>& Application::openedUrls() { return State().opened; }

void Application::Quit() { Engine::Current().Quit(); }

const std::string& Application::identifier() { return State().identifier; }
void Application::SetIdentifier(std::string identifier) { State().identifier = std::move(identifier); }
const std::string& Application::version() { return State().version; }
void Application::SetVersion(std::string version) { State().version = std::move(version); }
const std::string& Application::platform() { return State().platform; }
void Application::SetPlatform(std::string platform) { State().platform = std::move(platform); }
int Application::targetFrameRate() { return State().targetFrameRate; }
// Zero and negative rates are all stored as -1, so readers have one value to test for the default;
// 60 stays 60.
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps <= 0 ? -1 : fps; }
bool Application::runInBackground() { return State().runInBackground; }
void Application::SetRunInBackground(bool run) { State().runInBackground = run; }

}  // namespace engine

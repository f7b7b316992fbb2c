#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The running game as the platform sees it: identity, frame rate wishes, quitting and
// opening links in other apps.
class Application {
public:
    using LinkOpener = std::function<bool(std::string)>;

    static void Quit();  // the engine's quit request; the app loop ends after this frame

    // Hands a link to the system browser or store. Only http, https, market and mailto
    // links without control characters pass; the rest are logged and refused. A windowed
    // run starts `<opener> <url>` (an argument vector, never a shell); a headless run only
    // records the link. Returns whether the link was handed on. When the opener cannot be
    // started, or later exits with a failure, the player is told the address in a toast.
    static bool OpenURL(std::string_view url);
    // The program links are handed to, "xdg-open" by default. Setting one makes headless
    // runs start it too (tests give one that is missing or fails); empty restores the default.
    static void SetOpenerProgram(std::string program);
    // Checks, without waiting, on openers started earlier; a failed one is reported like a
    // failed start. Runs every frame after Update.
    static void CheckLaunchedOpeners();
    // Openers started and not yet seen to end.
    static size_t runningOpeners();
    // Replaces what opens accepted links (tests capture them); null restores the default.
    static void SetLinkOpener(LinkOpener opener);
    // Every link that passed the checks, in order.
    static const std::vector<std::string>& openedUrls();
    // Why a link is refused; empty when it is fine.
    static std::string RejectionReason(std::string_view url);

    // What identifier() and version() are until set ("application.identifier" and
    // "application.version" set them at launch).
    static constexpr const char* kDefaultIdentifier = "com.shuttletrails.game";
    static constexpr const char* kDefaultVersion = "1.0";
    static const std::string& identifier();
    static void SetIdentifier(std::string identifier);
    static const std::string& version();
    static void SetVersion(std::string version);
    static const std::string& platform();
    static void SetPlatform(std::string platform);
    static int targetFrameRate();  // -1: the platform's default
    static void SetTargetFrameRate(int fps);
    static bool runInBackground();
    static void SetRunInBackground(bool run);

private:
    static bool LaunchOpener(const std::string& program, const std::string& url);
    static void ReportUnopened(const std::string& url, const std::string& why);
};

}  // namespace engine

/*
 * Keeps the operator settings in one compile-time array, finds them by key and renders them as
 * Markdown. Settings::Read gets a declaration through Find and takes its kind, range and default
 * from it. For the Markdown, MarkdownRows walks the array and builds a row from KindName and
 * DefaultText, which in turn formats its figures with Number. Defaults are stored as JSON text and
 * parsed anew at each request, so the array needs no construction at run time. Nothing here
 * changes after compilation, so pointers and spans into the array stay valid for the whole run.
 */
#include "core/storage/settings_table.h"

#include <array>
#include <cmath>
#include <sstream>

namespace engine {

namespace {

using K = SettingKind;
// Seconds in a day, 24 * 60 * 60, used as the upper limit of the longer waits. The limit itself is
// allowed: 86400 is accepted for web.timeoutSeconds, while 86401 is reported and answered with the
// default of 30.
constexpr double kDay = 86400;
// 1073741824 bytes. A double holds this exactly, and it also fits a signed 32-bit integer, so the
// cast of the limits in Settings::Read loses nothing even for a T of int.
constexpr double kGiB = 1024.0 * 1024.0 * 1024.0;

// In the order docs/settings.md lists them.
constexpr std::array kSettings{
    SettingDeclaration{"application.identifier", K::Text, R"("com.shuttletrails.game")", 0, 0, "package identifier"},
    SettingDeclaration{"application.version", K::Text, R"("0.1.0")", 0, 0, "version text"},
    SettingDeclaration{"application.targetFrameRate", K::WholeNumber, "60", 1, 1000, "frame rate the window aims for"},
    SettingDeclaration{"interface.textSizePercent", K::WholeNumber, "100", 100, 150,
                       "the interface's text size, in percent, until a player picks 100, 125 or 150 in Settings "
                       "(a value between the steps takes the one below)"},
    SettingDeclaration{"autopilot.realTimeBoundSeconds", K::WholeNumber, "900", 1, 604800,
                       "the real seconds a whole headless autoplay may take before it stops with that reason and "
                       "exit 1 (a server that never answers cannot hold it for ever)"},
    SettingDeclaration{"logging.componentLines", K::Flag, "false", 0, 0,
                       "write the game components' own narration (the ad networks' loads, shows and rewards, "
                       "consent, pause notices, promotion request errors), which is off as shipped; "
                       "the headless autoplay writes it whatever this says. Failures of the game itself are "
                       "logged either way"},
    SettingDeclaration{"contentServer.enabled", K::Flag, "true", 0, 0,
                       "start the embedded content server before the first scene"},
    SettingDeclaration{"contentServer.port", K::WholeNumber, "0", 0, 65535, "its port on 127.0.0.1; 0 = a free port"},
    SettingDeclaration{"web.connectTimeoutSeconds", K::Number, "10", 0, kDay,
                       "connection timeout of downloads; 0 = none"},
    SettingDeclaration{"web.timeoutSeconds", K::Number, "30", 0, kDay, "whole-request timeout of downloads; 0 = none"},
    SettingDeclaration{"web.maxBodyBytes", K::WholeNumber, "8388608", 0, kGiB, "largest body accepted; 0 = no limit"},
    SettingDeclaration{"web.useHttpContinue", K::Flag, "false", 0, 0, "send \"Expect: 100-continue\" on uploads"},
    SettingDeclaration{"web.userAgent", K::Text, R"("ShuttleTrails/1.0")", 0, 0,
                       "the User-Agent header of every download and upload"},
    SettingDeclaration{"rewards.daily", K::Json, "[]", 0, 0,
                       "the daily reward cycle, one `{unit, reward, sprite}` per day; the third and sixth entries "
                       "(the panel's DAY 3 and DAY 6, `rewards.daily[2]` and `[5]`) grant a vehicle whatever they "
                       "say; empty or unreadable: the built-in 7 days (100, 200, vehicle, 300, 500, vehicle, 1000 "
                       "coins)"},
    SettingDeclaration{"rewards.timed", K::Json, "[]", 0, 0,
                       "timed rewards, `{unit, reward, sprite, waitSeconds}`; empty or unreadable: 20 coins after "
                       "30 min, 50 after 2 h, 150 after 6 h"},
    SettingDeclaration{"rewards.achievements", K::Json, "[]", 0, 0,
                       "achievement titles, in id order (ids from 1); empty or unreadable: the six built-in titles"},
    SettingDeclaration{"notifications.closedGameTimers", K::Flag, "true", 0, 0,
                       "whether a player's run gives the reminders still to come systemd user timers, so they are "
                       "shown while the game is closed"},
    SettingDeclaration{"analytics.enabled", K::Flag, "true", 0, 0,
                       "whether queued analytics events are sent (they are queued either way)"},
    SettingDeclaration{"analytics.collectorUrl", K::Text, R"("{content}/collect")", 0, 0,
                       "where batches of events are POSTed; `{content}` is the embedded content server"},
    SettingDeclaration{"analytics.batchSize", K::WholeNumber, "50", 1, 1000, "events in one POST"},
    SettingDeclaration{"analytics.sendIntervalSeconds", K::Number, "2", 0, 3600, "pause between batches"},
    SettingDeclaration{"analytics.firstRetrySeconds", K::Number, "2", 0.5, 3600,
                       "the wait after a failed batch, doubling up to the longest"},
    SettingDeclaration{"analytics.longestRetrySeconds", K::Number, "300", 1, kDay,
                       "the longest wait between failed batches (never below the first)"},
    SettingDeclaration{"connectivity.pingAddress", K::Text, R"("127.0.0.1")", 0, 0,
                       "the numeric IPv4 address the connection check pings (`CheckInternetConnectivity_QOR`); "
                       "loopback, so nothing leaves the machine unless an operator sets a public one"},
    SettingDeclaration{"connectivity.pingTcpPort", K::WholeNumber, "53", 1, 65535,
                       "where the system allows no unprivileged ICMP echo, the check times a TCP connect to this "
                       "port instead (a refusal is an answer too)"},
    SettingDeclaration{"connectivity.watchLevels", K::Flag, "true", 0, 0,
                       "the levels freeze under the no-internet screen while the network is gone (off: they play on)"},
    SettingDeclaration{"ghost.enabled", K::Flag, "true", 0, 0,
                       "a completed level shows a see-through bus driving the player's best run and, at each zone, "
                       "how far ahead or behind they are; the player's ON/OFF on the Settings screen, once chosen, "
                       "goes over it"},
    SettingDeclaration{"promo.lists", K::Json, "[]", 0, 0,
                       "the cross-promotion lists; list i+1 has `links`, `names` (document addresses), `icons` (five "
                       "picture addresses), `offlineLinks` (five store links used until the feed arrives; game 5's "
                       "is never replaced), `fifthGameName`, `fifthGameDescription`, `imagePromotion` (document "
                       "address), `firstPicture`, `secondPicture`, `offlineStoreLink`; `{content}` stands for the "
                       "content server's address"},
    SettingDeclaration{"promo.maxPictureBytes", K::WholeNumber, "1048576", 1024, 64.0 * 1024 * 1024,
                       "largest promotion picture accepted, in bytes"},
    SettingDeclaration{"promo.maxPictureSide", K::WholeNumber, "1024", 16, 8192,
                       "largest side, in pixels, of a promotion picture"},
    SettingDeclaration{"promo.timeoutSeconds", K::Number, "15", 1, 300,
                       "whole-request timeout of the promotion downloads"},
    SettingDeclaration{"links.moreGames", K::Text, R"("https://shuttletrails.example/games")", 0, 0,
                       "opened by the main menu's \"MORE GAMES\""},
    SettingDeclaration{"links.ratePage", K::Text, R"("{content}/rate.html")", 0, 0,
                       "the game's own page that RATE US and a rating of four or five stars open; `{content}` is "
                       "the embedded content server (a phone build points it at its store's page)"},
    SettingDeclaration{"links.privacyPolicy", K::Text, R"("https://shuttletrails.example/privacy-policy")", 0, 0,
                       "opened by the \"PRIVACY POLICY\" and \"READ POLICY\" buttons"},
    SettingDeclaration{"ads.configurationUrl", K::Text, R"("{content}/ads_config.json?t=")", 0, 0,
                       "the remote ad configuration; the UTC time in seconds is appended directly"},
    SettingDeclaration{"ads.inGamePauseTimeScale", K::Flag, "true", 0, 0,
                       "the levels stand still under a full-screen countdown before an in-game ad (off: they play "
                       "on under a strip at the bottom)"},
    SettingDeclaration{"ads.inGameAds", K::Flag, "true", 0, 0,
                       "the levels' in-game ads (off: none, whatever the downloaded ad configuration says; the "
                       "operator's switch, kept by upgrades in `/etc/shuttle-trails/settings.json`)"},
    SettingDeclaration{"ads.consentRegion", K::Text, R"("other")", 0, 0,
                       "the consent service's region; `\"eea\"` asks the advertising consent form once (kept in "
                       "`<data dir>/ad-consent.json`), `\"other\"` asks nothing"},
    SettingDeclaration{"ads.testDeviceIds", K::Json, R"(["SIMULATOR", "5F3C9A1B7D2E4F6081A2B3C4D5E6F708"])", 0, 0,
                       "test device identifiers handed to the direct network and to its consent service"},
    SettingDeclaration{"ads.mediation.endpoint", K::Text, R"("{content}/networks/mediation")", 0, 0,
                       "where the mediation network loads its ads (`GET <endpoint>/load?unit=&format=`); an "
                       "unusable address keeps the network off"},
    SettingDeclaration{"ads.mediation.sdkKey", K::Text, R"("st-demo-mediation-key")", 0, 0, "the mediation network's key"},
    SettingDeclaration{"ads.mediation.units.appOpen", K::Text, R"("st-mediation-app-open")", 0, 0, "its app-open ad unit"},
    SettingDeclaration{"ads.mediation.units.banner1", K::Text, R"("st-mediation-banner-1")", 0, 0, "its first banner unit"},
    SettingDeclaration{"ads.mediation.units.banner2", K::Text, R"("st-mediation-banner-2")", 0, 0, "its second banner unit"},
    SettingDeclaration{"ads.mediation.units.interstitial", K::Text, R"("st-mediation-interstitial")", 0, 0,
                       "its interstitial unit"},
    SettingDeclaration{"ads.mediation.units.rewarded", K::Text, R"("st-mediation-rewarded")", 0, 0,
                       "its rewarded unit"},
    SettingDeclaration{"ads.direct.endpoint", K::Text, R"("{content}/networks/direct")", 0, 0,
                       "where the direct network loads its ads; an unusable address keeps the network off"},
    SettingDeclaration{"ads.direct.appId", K::Text, R"("st-direct-app")", 0, 0, "the direct network's app id"},
    SettingDeclaration{"ads.direct.units.appOpen", K::Text, R"("st-direct-app-open")", 0, 0, "its app-open ad unit"},
    SettingDeclaration{"ads.direct.units.banner1", K::Text, R"("st-direct-banner-1")", 0, 0, "its first banner unit"},
    SettingDeclaration{"ads.direct.units.banner2", K::Text, R"("st-direct-banner-2")", 0, 0, "its second banner unit"},
    SettingDeclaration{"ads.direct.units.interstitial", K::Text, R"("st-direct-interstitial")", 0, 0,
                       "its interstitial unit"},
    SettingDeclaration{"ads.direct.units.rewardedInterstitial", K::Text, R"("st-direct-rewarded-interstitial")", 0, 0,
                       "its rewarded interstitial unit"},
    SettingDeclaration{"controls.bindings", K::Json, "{}", 0, 0,
                       "the player's keys and gamepad controls per driving action, as the controls screen writes "
                       "them into the player's settings file: `{\"accelerate\": {\"keys\": [\"W\", \"UpArrow\"], "
                       "\"pad\": \"RightTrigger\", \"toggle\": false}, ...}`; an action left out keeps its default, a "
                       "key used twice is refused (see docs/playing.md)"},
    SettingDeclaration{"controls.palette", K::Text, R"("normal")", 0, 0,
                       "the colours of the zones, the guidance line and the hearts: `normal`, `deuteranopia`, "
                       "`protanopia` or `tritanopia`; another word is normal"},
};

// Writes a figure the way a person would type it. Whole values are printed digit by digit, because
// a stream at its default six significant digits would turn 1073741824 into 1.07374e+09. Other
// values do go through the stream, which gives 0.5 as "0.5", without the trailing zeros
// std::to_string would add to a double.
std::string Number(double value) {
    // The size test keeps the cast to long long within range, where a larger double would make it
    // undefined. It also turns away infinity, which equals its own floor; a NaN already fails the
    // first comparison. All of these take the stream below, so 1e15 comes out as "1e+15".
    if (std::floor(value) == value && std::fabs(value) < 1e15) return std::to_string(static_cast<long long>(value));
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

// Parses the text on each call and returns a fresh value. The text must be complete JSON, so a
// Text default carries its own quotes inside the raw string: R"("normal")" gives the string
// normal, while a bare word would throw a parse error. Settings::Read evaluates this before it
// looks the key up, so a malformed default breaks each read of its setting, even when a settings
// file supplies a value.
nlohmann::json SettingDeclaration::Default() const { return nlohmann::json::parse(defaultJson); }

// The declared kind, not the parsed value, picks the conversion, so the two have to agree: a
// K::Text entry whose default is 5 would make get<std::string>() throw a type error here.
std::string SettingDeclaration::DefaultText() const {
    const nlohmann::json value = Default();
    switch (kind) {
        case K::Flag:
            return value.get<bool>() ? "true" : "false";
        // Both number kinds share this form, and the limits are printed with the default.
        // analytics.firstRetrySeconds becomes "2 (0.5 to 3600)", and web.maxBodyBytes becomes
        // "8388608 (0 to 1073741824)".
        case K::WholeNumber:
        case K::Number:
            return Number(value.get<double>()) + " (" + Number(min) + " to " + Number(max) + ")";
        // Backquotes replace the JSON quotes, so that the value shows as code in the Markdown
        // table; controls.palette gives `normal`.
        case K::Text:
            return "`" + value.get<std::string>() + "`";
        // JSON defaults are not printed, not even the short ones such as [] and {}; the reader is
        // pointed to the settings file instead.
        case K::Json:
            return "see `assets/config/settings.json`";
    }
    // Reached only by a kind outside the enumerators. The switch has no default label, so a
    // compiler that checks enum switches can point out a newly added kind that lacks a case.
    return "";
}

// A view of the array itself, not a copy: it costs nothing to call and keeps the order of
// declaration, which MarkdownRows follows too.
std::span<const SettingDeclaration> SettingsTable::All() { return kSettings; }

// Compares whole keys, case included, one entry after another. Only complete settings are
// declared, so "ads.mediation.sdkKey" is found but the group "ads.mediation" gives nullptr. Should
// a key be entered twice, the first entry would answer and the second would have no effect on
// reads.
const SettingDeclaration* SettingsTable::Find(std::string_view key) {
    // The loop variable has to be a reference: its address is returned, and Settings::Declared
    // passes the entry on by reference. The address of a by-value copy would dangle as soon as the
    // function returned.
    for (const SettingDeclaration& setting : kSettings)
        if (setting.key == key) return &setting;
    return nullptr;
}

// These words are used inside a sentence as well as in a table column, so their articles matter.
// Settings::Declared builds messages such as "Setting web.timeoutSeconds is a number, not read as
// a whole number" from them. The results are string literals, which the caller need not free.
const char* SettingsTable::KindName(SettingKind kind) {
    switch (kind) {
        case K::Flag:
            return "true or false";
        case K::WholeNumber:
            return "a whole number";
        case K::Number:
            return "a number";
        case K::Text:
            return "text";
        case K::Json:
            return "JSON";
    }
    return "";
}

// Returns a complete table: the heading, the separator and then one line for each setting, each
// ending in a newline. The four headings and the four cells joined in the loop must stay in the
// same order and number, so a new column has to be added in the heading, the separator and the
// loop together.
std::string SettingsTable::MarkdownRows() {
    std::string rows = "| setting | kind | meaning | default |\n|---|---|---|---|\n";
    for (const SettingDeclaration& setting : kSettings) {
        // For promo.maxPictureSide this appends "| `promo.maxPictureSide` | a whole number |
        // largest side, in pixels, of a promotion picture | 1024 (16 to 8192) |". The help and
        // default texts go in unescaped, so a vertical bar or a line break in one of them would
        // split the row. The key and the help are string views, which are turned into strings
        // first so that they can be joined with +.
        rows += "| `" + std::string(setting.key) + "` | " + KindName(setting.kind) + " | " + std::string(setting.help) +
                " | " + setting.DefaultText() + " |\n";
    }
    return rows;
}

}  // namespace engine

/*
 * Plays the game through its own buttons, from the start scene over the menu and the level grid to
 * the result panels, first in mission mode and then in parking mode. Run drives the sequence and
 * fills result_, which the helpers share. The waits go through RunUntil, which steps frames until
 * a condition holds; a helper that fails calls Stop, which records the reason, and the false it
 * returns travels up to end the run. The levels themselves are played by the two pilots, which
 * take over once a level is chosen or NEXT has led to one.
 */
#include "app/game_autopilot.h"

#include "ads/show_ads_controller.h"
#include "content/game_scenes.h"
#include "content/garage_builder.h"
#include "content/level_panels.h"
#include "content/level_selection_builder.h"
#include "content/main_menu_builder.h"
#include "content/menu_panels_builder.h"
#include "content/promo_builder.h"
#include "content/start_scene_builder.h"
#include "core/ui/button.h"
#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "core/storage/player_prefs.h"
#include "core/storage/preference_store.h"
#include "core/scene/scene_manager.h"
#include "core/ui/text.h"
#include "core/ui/ui_queries.h"
#include "core/system/utf8.h"
#include "core/net/web_requests.h"
#include "gameplay/game_manager.h"
#include "gameplay/game_manager_parking_mode.h"
#include "platform/ads/ad_overlay.h"
#include "progress/preference_keys.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace game {

namespace {

using engine::UiQueries;
using Menu = MenuPanelsBuilder;
using Grid = LevelSelectionBuilder;

const std::string kMenuScene = MainMenuBuilder::kSceneName;

// Gives an empty name while no scene is active, so a comparison with a real scene name fails and
// the wait goes on.
std::string ActiveScene() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene ? scene->name() : "";
}

// Serves the transcript only: a button without a status label gives an empty text, and the choice
// of level does not depend on it.
std::string StatusOf(const engine::Button& button) {
    engine::Transform* status = button.transform()->Find(Grid::kStatusLabel);
    engine::Text* label = status ? status->gameObject()->GetComponentInChildren<engine::Text>(true) : nullptr;
    return label ? label->plainText() : "";
}

}  // namespace

// A run without levels does not count as complete, nor does one with a recorded reason, even if
// each level played was completed. A mode that stopped early does not matter here, since running
// out of further levels is not a failure.
bool GameAutopilot::Result::complete() const {
    if (levels.empty() || !reason.empty()) return false;
    for (const LevelRunResult& level : levels)
        if (!level.complete) return false;
    return true;
}

std::string GameAutopilot::Result::Json() const {
    nlohmann::ordered_json out;
    out["levels"] = nlohmann::ordered_json::array();
    // Each level reports itself as JSON text, so it is parsed again to be nested as an object
    // instead of a quoted string.
    for (const LevelRunResult& level : levels) out["levels"].push_back(nlohmann::ordered_json::parse(level.Json()));
    out["complete"] = complete();
    out["reason"] = reason.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(reason);
    out["stopped_early"] = stoppedEarly;
    out["consent_asked"] = consentAsked;
    out["policy_asked"] = policyAsked;
    out["coins"] = coins;
    out["reward_buttons_refused"] = rewardButtonsRefused;
    out["triple_coins_paid"] = tripleCoinsPaid;
    out["ads"] = {{"interstitial", ads.interstitial}, {"rewarded", ads.rewarded}, {"app_open", ads.app_open},
                  {"banner_loads", ads.banner_loads}, {"rewards_paid", ads.rewards_paid}};
    out["progress_saved"] = progressProblem.empty();
    out["progress_problem"] = progressProblem.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(progressProblem);
    out["data_dir"] = engine::PrintableBytes(dataDir.string());  // paths are bytes, JSON is text
    out["seed"] = seed;
    // An indent of -1 keeps the summary on one line, as Report prints it as the last line of the
    // output. Bytes that are not valid UTF-8 are replaced, where the default handler would throw
    // and lose the whole summary.
    return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The callback given to ads_ captures this, so the object has to stay at its address for as long
// as ads_ may call it.
GameAutopilot::GameAutopilot(engine::Engine& engine, Transcript transcript, int levelsPerMode)
    : engine_(engine),
      driver_(transcript, {}),
      levelsPerMode_(levelsPerMode),
      mission_(engine, transcript),
      parking_(engine, transcript),
      ads_([this](const std::string& line) { driver_.Say(line); }) {}

GameAutopilot::Result GameAutopilot::Run() {
    result_ = Result{};
    result_.dataDir = engine_.dataDir();
    result_.seed = engine_.seed();
    driver_.Say("data folder " + engine::PrintableBytes(result_.dataDir.string()));
    driver_.Say("seed " + std::to_string(result_.seed));
    const int boundSeconds = engine_.settings().Read<int>(kRealTimeBoundSetting);
    // One deadline for the whole run, shared by the level steps and the waits for web requests. It
    // is real time, unlike the bound in RunUntil, which counts frames.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(boundSeconds);
    LevelAutopilot::SetRunDeadline(deadline);
    engine::WebRequests::BoundSettledWaits(deadline);
    driver_.Say(std::string("opening the start scene \"") + kStartSceneName + "\"");
    engine::SceneManager::LoadScene(kStartSceneName);
    const Mode modes[] = {
        {"mission", Menu::kMissionModeButton, false, GameManager::kGamePlayScene, mission_},
        {"parking", Menu::kParkingModeButton, true, GameManagerParkingMode::kParkingScene, parking_},
    };
    // A false from PlayMode ends the run, so parking is then not tried. A failed mission level or
    // an early stop still gives true once the menu is reached, and parking gets its turn.
    if (StartUp() && TryStoresOffline())
        for (const Mode& mode : modes)
            if (!PlayMode(mode)) break;
    if (LevelAutopilot::RunDeadlinePassed()) {
        // The real reason, whatever wait the quit ended.
        result_.reason = "the run's real-time bound of " + std::to_string(boundSeconds) + " s (" +
                         kRealTimeBoundSetting + ") was spent";
        driver_.Say("stopped: " + result_.reason);
    }
    // Both bounds were set through static functions and would outlive this run, so they are lifted
    // before the results are gathered.
    LevelAutopilot::SetRunDeadline(std::nullopt);
    engine::WebRequests::BoundSettledWaits(std::nullopt);
    result_.coins = engine::PlayerPrefs::GetInt(PreferenceKeys::kCoins, 0);
    // Without a controller the ad counts keep the initial values of Result.
    if (ShowAdsController* facade = ShowAdsController::Instance()) {
        const ShowAdsController::ShownAds& shown = facade->shownAds;
        result_.ads = {shown.interstitial, shown.rewarded, shown.app_open, shown.banner_loads, shown.rewards_paid};
    }
    for (const std::string& line : PromoBuilder::Summary()) driver_.Say(line);
    // A save problem is kept apart from reason, so complete() does not see it; Report asks for the
    // problem itself when it chooses the exit status.
    result_.progressProblem = engine_.preferences().SaveProblem();
    if (!result_.progressProblem.empty()) driver_.Say("progress not saved: " + result_.progressProblem);
    driver_.Say((result_.complete() ? "game run complete: " : "game run not complete: ") +
                std::to_string(result_.levels.size()) + " level(s) played, " + std::to_string(result_.coins) + " coins");
    return result_;
}

// Gets from the start scene to a usable main panel. Each question may be missing, for instance
// when it was answered in an earlier run, so each wait accepts either the question or what comes
// after it, and a missing question costs no timeout.
bool GameAutopilot::StartUp() {
    if (!RunUntil([] { return UiQueries::CanPress(StartSceneBuilder::kConsentYesButton) || ActiveScene() == kMenuScene; },
                  "the consent question or the main menu"))
        return false;
    if (ActiveScene() != kMenuScene) {
        result_.consentAsked = true;
        driver_.Say("consent question shown");
        if (!PressWhenShown(StartSceneBuilder::kConsentYesButton)) return false;
    }
    if (!WaitForScene(kMenuScene)) return false;
    driver_.Say("main menu");
    // The play button counts as the sign that no policy is in the way. After an accepted policy
    // the same kind of wait runs again for the reminders.
    if (!RunUntil([] { return UiQueries::CanPress(Menu::kAcceptPolicyButton) || UiQueries::CanPress(Menu::kPlayButton); },
                  "the privacy policy or the main panel"))
        return false;
    if (UiQueries::CanPress(Menu::kAcceptPolicyButton)) {
        result_.policyAsked = true;
        driver_.Say("privacy policy shown");
        if (!PressWhenShown(Menu::kAcceptPolicyButton)) return false;
    }
    // An autoplay is no player to be reminded: it answers no, so it leaves no timer behind.
    if (!RunUntil([] { return UiQueries::CanPress(Menu::kRemindersNoButton) || UiQueries::CanPress(Menu::kPlayButton); },
                  "the reminders question or the main panel"))
        return false;
    if (UiQueries::CanPress(Menu::kRemindersNoButton)) {
        driver_.Say("reminders question shown");
        return PressWhenShown(Menu::kRemindersNoButton);
    }
    return true;
}

// Plays up to levelsPerMode_ levels in a row. True means the run may go on with the next mode,
// which includes a failed level followed by a way home; false means the run is over.
bool GameAutopilot::PlayMode(const Mode& mode) {
    driver_.Say(mode.name + " mode");
    if (!OpenLevelGrid(mode) || !ChooseHighestOpenLevel(mode)) return false;
    // The grid or NEXT has already loaded the level, so the pilot only plays it. With three levels
    // per mode, NEXT is pressed after the first and second, and home after the third. The count
    // has to be at least 1, because played starts there and is compared for equality.
    for (int played = 1;; ++played) {
        const LevelRunResult level = mode.pilot.PlayLoaded();
        result_.levels.push_back(level);
        if (!level.complete) {
            driver_.Say(mode.name + " mode ends with the failed level");
            return GoHome();
        }
        mode.pilot.SettleResult();
        if (!TryResultRewardOffline()) return false;
        // Returns nothing, so it does not end the mode itself. A wait that times out inside it
        // still records a reason through Stop, and the run then counts as not complete although
        // play continues.
        if (!mode.parking) TryTripleCoins();
        if (played == levelsPerMode_) {
            driver_.Say(std::to_string(played) + " " + mode.name + " level(s) played");
            return GoHome();
        }
        const AfterNext after = PressNext(mode);
        if (after == AfterNext::Stopped) return false;
        // The menu is a regular end: with five levels wanted and the third the last one, the mode
        // is noted in stoppedEarly and true is returned. The game is already in the menu, so
        // GoHome is not needed.
        if (after == AfterNext::Menu) {
            result_.stoppedEarly.push_back(mode.name);
            driver_.Say("NEXT led back to the menu: no " + mode.name + " level after " +
                        Grid::ButtonName(mode.parking, level.level) + "; " + mode.name + " mode stops early after " +
                        std::to_string(played) + " of " + std::to_string(levelsPerMode_) + " level(s)");
            return true;
        }
    }
}

bool GameAutopilot::OpenLevelGrid(const Mode& mode) {
    // The order is the path through the menus, and the first step that fails skips the rest. The
    // coin store is tried in mission mode only, before the garage is left.
    if (!PressWhenShown(Menu::kPlayButton) || !PressWhenShown(mode.modeButton) ||
        (!mode.parking && !TryCoinStoreOffline()) || !PressWhenShown(GarageBuilder::kSelectButton))
        return false;
    // The buttons pop in: they are read once they keep their size.
    const std::string first = Grid::ButtonName(mode.parking, 0);
    // The first button stands for the whole grid. The starting scale of -1 differs from that of a
    // normally shown button, so the first sighting counts as 0 still frames; if kSettledFrames
    // were 3, the fourth equal reading in a row would end the wait, and a change of scale starts
    // the count again.
    engine::Vector3 lastScale{-1, -1, -1};
    int still = 0;
    return RunUntil(
        [&] {
            engine::Button* button = UiQueries::FindButton(first);
            if (!button) return false;
            const engine::Vector3 scale = button->transform()->localScale();
            still = scale == lastScale ? still + 1 : 0;
            lastScale = scale;
            return still >= kSettledFrames;
        },
        "the " + mode.name + " level grid");
}

bool GameAutopilot::ChooseHighestOpenLevel(const Mode& mode) {
    const int buttons = mode.parking ? Grid::kParkingButtons : Grid::kMissionButtons;
    // Goes from the last button down, so the first one that can be pressed is the highest open
    // level: with levels 0 to 4 open, 4 is chosen. Once one is found its press decides the result,
    // and no lower level is tried after a failure.
    for (int level = buttons - 1; level >= 0; --level) {
        const std::string name = Grid::ButtonName(mode.parking, level);
        engine::Button* button = UiQueries::FindButton(name);
        if (!button || !button->interactable) continue;
        driver_.Say("highest open " + mode.name + " level: " + name + " \"" + StatusOf(*button) + "\"");
        return PressWhenShown(name.c_str());
    }
    return Stop("no level in the " + mode.name + " grid can be chosen");
}

GameAutopilot::AfterNext GameAutopilot::PressNext(const Mode& mode) {
    if (!PressWhenShown(LevelPanels::kNextButton)) return AfterNext::Stopped;
    // The finished level's button stays until its scene is gone (behind the loading screen);
    // the scene that follows decides.
    const engine::Ref<engine::Button> finished(UiQueries::FindButton(LevelPanels::kNextButton));
    // Two levels of a mode can share one scene name, so the name alone would already match in the
    // finished level. The reference turns false when its button is destroyed, which shows that the
    // old scene is really gone.
    if (!RunUntil([&] { return ActiveScene() == kMenuScene || (!finished && ActiveScene() == mode.scene); },
                  "the next " + mode.name + " level or the menu"))
        return AfterNext::Stopped;
    // A next level is handed on at once, without the extra frame that WaitForScene gives the menu.
    if (ActiveScene() != kMenuScene) return AfterNext::NextLevel;
    return WaitForScene(kMenuScene) ? AfterNext::Menu : AfterNext::Stopped;
}

void GameAutopilot::TryTripleCoins() {
    if (tripleTried_) return;
    // The result panel's interstitial goes first.
    if (!RunUntil([] { return !engine::GameObject::Find(platform::AdOverlay::kObjectName); }, "the interstitial to end") ||
        !UiQueries::CanPress(LevelPanels::kTripleRewardButton))
        return;
    // Set only once the button can be pressed, so a level that does not offer it leaves the try to
    // a later one. After that the press is not repeated, whether or not it paid.
    tripleTried_ = true;
    const int before = engine::PlayerPrefs::GetInt(PreferenceKeys::kCoins, 0);
    if (!PressWhenShown(LevelPanels::kTripleRewardButton)) return;
    // The ad (or the "no ad" panel) comes and goes; the watcher sees the ad to its end.
    RunUntil([] { return !engine::GameObject::Find(platform::AdOverlay::kObjectName); }, "the rewarded ad to end");
    // The coins are read one frame after the overlay has gone, so a payout made in that frame
    // still counts. With 100 coins before and 300 after, 200 are reported as paid; an equal count
    // means no payout.
    LevelAutopilot::StepFrame(engine_, {});
    const int after = engine::PlayerPrefs::GetInt(PreferenceKeys::kCoins, 0);
    result_.tripleCoinsPaid = after > before;
    driver_.Say(result_.tripleCoinsPaid ? "triple coins paid: " + std::to_string(after - before) + " coins"
                                        : "triple coins not paid: no rewarded ad was shown");
}

// The press and the wait both have to succeed, so true means the menu scene is active and has run
// a frame.
bool GameAutopilot::GoHome() { return PressWhenShown(LevelPanels::kHomeButton) && WaitForScene(kMenuScene); }

bool GameAutopilot::PressWhenShown(const char* button) {
    // Waiting first keeps a button that is still hidden or blocked from failing the run. A press
    // that is refused after that is not tried again but stops the run.
    if (!RunUntil([button] { return UiQueries::CanPress(button); }, std::string("the button ") + button)) return false;
    if (!engine::UiQueries::PressButton(button)) return Stop(std::string("pressing ") + button + " did not click it");
    driver_.Say(std::string("pressed ") + button);
    // One frame for what the press shows to start, as a player's next look comes later.
    LevelAutopilot::StepFrame(engine_, {});
    return true;
}

// Steps the game until done holds, and stops the run with what in the reason if it does not. The
// condition runs before each frame, so it should be cheap, and one that already holds costs no
// frame.
bool GameAutopilot::RunUntil(const std::function<bool()>& done, const std::string& what) {
    // Taken once for the whole wait, so the frames share one deadline instead of each getting a
    // new one.
    const auto prepareDeadline = LevelAutopilot::PrepareDeadline();
    // The limit is game time turned into frames, so a slow machine does not shorten it: 30 s at
    // 1/60 s a frame would be 1800 frames.
    const int frames = static_cast<int>(kWaitSeconds / LevelAutopilot::kFrame);
    for (int frame = 0; frame < frames; ++frame) {
        if (done()) return true;
        // Checked after done, so a condition met in the same frame as a quit still counts as
        // reached.
        if (engine_.quitRequested()) return Stop("the game quit while waiting for " + what);
        LevelAutopilot::StepFrame(engine_, prepareDeadline);
    }
    // The last frame of the loop is stepped after its check, so what it brought about is looked at
    // here.
    if (done()) return true;
    return Stop(what + " did not come up within " + std::to_string(kWaitSeconds) + " s of frames");
}

bool GameAutopilot::WaitForScene(const std::string& name) {
    if (!RunUntil([&] { return ActiveScene() == name; }, "the scene \"" + name + "\"")) return false;
    LevelAutopilot::StepFrame(engine_, {});  // its objects' Start has run
    return true;
}

bool GameAutopilot::Stop(const std::string& reason) {
    // The first reason is kept, as later ones tend to follow from it; they still reach the
    // transcript. The false result lets a caller record the reason and give up in one return
    // statement.
    if (result_.reason.empty()) result_.reason = reason;
    driver_.Say("stopped: " + reason);
    return false;
}

}  // namespace game

#include "content/level_panels.h"

#include "ads/ad_caller.h"
#include "content/menu_parts.h"
#include "content/promo_builder.h"
#include "content/world_layers.h"

#include "core/audio/audio_listener.h"
#include "core/graphics/camera.h"
#include "core/scene/game_object.h"
#include "core/ui/image.h"
#include "core/ui/rect_transform.h"
#include "core/ui/text.h"
#include "core/ui/ui_palette.h"
#include "frontend/confetti.h"
#include "frontend/pop_in.h"
#include "frontend/scene_loader.h"
#include "gameplay/goal_arrow.h"
#include "gameplay/level_controller.h"
#include "gameplay/stall_hint.h"
#include "platform/camera/follow_camera.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;

namespace {

using P = UiParts;
constexpr engine::Vector2 kTopLeft = P::kTopLeft, kTop = P::kTop, kTopRight = P::kTopRight;
// The top row of the driving view, below the bar the top banners sit on.
constexpr float kHudTop = -70;
constexpr engine::Vector2 kCentre = P::kCentre, kBottom = P::kBottom;
constexpr Color kPanelColour = P::kPanelColour;
using L = LevelController;
// Metres from a prop's collider the chase camera keeps: a tree's crown spreads this far round
// its trunk.
constexpr float kCrownReach = 2.5f;

// The marker at the screen edge showing the way to a goal out of view.
void GoalMarker(Transform* play) {
    GameObject* holder = P::Panel(play, "GoalArrow", true);
    GameObject* marker = P::Element(holder->transform(), "Marker", kCentre, {}, {190, 64});
    engine::RectTransform::Ensure(marker)->pivot = {0.5f, 0.5f};
    auto* face = marker->AddComponent<engine::Image>();
    face->color = engine::UiPalette::kAccent;
    face->raycastTarget = false;
    engine::Text* caption = P::Label(marker->transform(), "Label", "GOAL", kCentre, {}, {190, 64}, 24);
    caption->bold = true;
    caption->color = engine::UiPalette::kTextOnAccent;
    auto* arrow = holder->AddComponent<GoalArrow>();
    arrow->marker = engine::RectTransform::Ensure(marker);
    arrow->caption = caption;
    marker->SetActive(false);
}

// Time, coins, pause, reset and view, pedals and steering, speed and gear, the way to the
// goal.
Transform* DrivingPanel(L& level, Transform* canvas) {
    GameObject* gameplay = P::Panel(canvas, "GameplayPanel", false);
    Transform* play = gameplay->transform();
    level.gameplayPanel = gameplay;
    // A dark strip behind the time, so white figures read over a bright sky and trees.
    auto* backing = P::Element(play, "TimerBacking", kTop, {0, kHudTop}, {220, 60})->AddComponent<engine::Image>();
    backing->color = engine::UiPalette::kToast;
    backing->raycastTarget = false;
    level.timerText = P::Label(play, "Timer", "0 : 00", kTop, {0, kHudTop}, {240, 60}, 40);
    P::CoinIcon(play, kTopRight, {-470, kHudTop - 5}, 40);
    level.coinsTextGameplay = P::Label(play, "Coins", "0", kTopRight, {-260, kHudTop}, {200, 50}, 32, engine::TextAnchor::MiddleLeft);
    P::IconButtonTo(play, LevelPanels::kPauseButton, engine::Icon::kPause, "PAUSE", kTopLeft, {20, kHudTop}, {80, 80}, &level,
                    &L::Pause)->isCancel = true;
    P::IconButtonTo(play, LevelPanels::kResetButton, engine::Icon::kReset, "RESET", kTopLeft, {120, kHudTop}, {120, 80}, &level,
                    &L::BusRestPos);
    P::ButtonTo(play, LevelPanels::kViewButton, "VIEW", kTopLeft, {260, kHudTop}, {120, 80}, &level, &L::SwitchCameraView);
    P::DrivingControls(play);
    P::DrivingReadout(play);
    GoalMarker(play);
    // Where the driver's warnings show (water ahead, a stall), below the timer and the bar.
    auto* stall = gameplay->AddComponent<StallHint>();
    stall->level = &level;
    stall->banner =
        LevelPanels::Banner(play, "StallHint", StallHint::kText, LevelPanels::kWarningPosition, LevelPanels::kWarningSize);
    return play;
}

// Left of the timer, where the pause, reset and view buttons leave room: how far ahead of
// the best run or behind the player reached a zone. On the canvas rather than the driving
// panel, so that it stays up while a stop's cutscene hides the controls.
void GhostSplit(L& level, Transform* canvas) {
    GameObject* split = P::Element(canvas, "GhostSplit", kTop, {-188, kHudTop}, {124, 60});
    auto* backing = split->AddComponent<engine::Image>();
    backing->color = engine::UiPalette::kToast;
    backing->raycastTarget = false;
    engine::Text* figure = P::Label(split->transform(), "Label", "", kCentre, {}, {124, 60}, 30);
    figure->bold = true;
    level.ghostSplit = split;
    level.ghostSplitText = figure;
    split->SetActive(false);
}

// The typed objective and the start button.
void Briefing(L& level, Transform* canvas) {
    GameObject* objective = P::Panel(canvas, "ObjectivePanel", false, &kPanelColour);
    Transform* brief = objective->transform();
    P::Label(brief, "Title", "OBJECTIVE", kTop, {0, -120}, {600, 60}, 44);
    level.writeText = P::Label(brief, "ObjectiveText", "", kCentre, {0, 40}, {900, 200}, 30, engine::TextAnchor::UpperLeft);
    level.objectivePanel = objective;
    P::ButtonTo(brief, LevelPanels::kStartButton, "START", kBottom, {0, 100}, {260, 90}, &level, &L::StartGame);
}

// A light dimmer over the frozen scene, so the road, the zone and the guidance stay in view
// round a compact card with the buttons; the dimmer still catches presses meant for the
// driving controls below it.
constexpr Color kPauseDimmer{0.02f, 0.03f, 0.05f, 0.35f};
constexpr engine::Vector2 kPauseCardSize{380, 440};

void PauseOverlay(L& level, Transform* canvas) {
    GameObject* pause = P::Panel(canvas, "PausePanel", false, &kPauseDimmer);
    GameObject* card = P::Element(pause->transform(), "Card", kCentre, {}, kPauseCardSize);
    engine::RectTransform::Ensure(card)->pivot = {0.5f, 0.5f};
    // Solid, unlike the other panels: the dimmed scene shows round the card, never through
    // it, however light the pavement behind.
    card->AddComponent<engine::Image>()->color = {kPanelColour.r, kPanelColour.g, kPanelColour.b, 1};
    Transform* at = card->transform();
    P::Label(at, "Title", "PAUSED", kTop, {0, -25}, {340, 60}, 44);
    P::ButtonTo(at, LevelPanels::kResumeButton, "RESUME", kCentre, {0, 40}, {300, 80}, &level, &L::Resume)->isCancel = true;
    P::ButtonTo(at, LevelPanels::kRestartButton, "RESTART", kCentre, {0, -60}, {300, 80}, &level, &L::Restart);
    P::ButtonTo(at, LevelPanels::kHomeButton, "HOME", kCentre, {0, -160}, {300, 80}, &level, &L::Home);
    // Below the card's first button, so the keyboard focus still starts on RESUME.
    PromoBuilder::GameplayPanel(pause->transform(), P::kLeft, {80, -140});
    level.pausePanel = pause;
}

// Three stars over a completed level's heading, the middle one larger and higher, popping
// in one after the other. Pivoted on their middles, so they grow from there. Each lights for
// one thing the run did well; the row under the heading says which.
void Stars(L& level, Transform* won) {
    struct Star {
        float x, y, side;
    };
    // Below the top banners' bar (55 high), above the heading.
    constexpr Star kStars[] = {{-95, -104, 56}, {0, -100, 72}, {95, -104, 56}};
    float delay = 0.3f;
    for (const Star& star : kStars) {
        engine::Icon* icon = P::Icon(won, "Star", engine::Icon::kStar, "", kTop, {star.x, star.y}, {star.side, star.side},
                                     engine::UiPalette::kAccent);
        engine::RectTransform::Ensure(icon->gameObject())->pivot = {0.5f, 0.5f};
        icon->gameObject()->AddComponent<PopIn>()->delay = delay;
        delay += 0.25f;
        level.starsShown.stars.emplace_back(icon);
    }
}

// Under the heading: a small star and the words for each of the three, lit when earned.
void StarReasons(L& level, Transform* won) {
    constexpr float kWidth = 250, kY = 136, kMark = 28;
    for (int k = 0; k < 3; ++k) {
        const float x = (static_cast<float>(k) - 1) * kWidth;
        GameObject* row = P::Element(won, LevelPanels::kStarReason + std::to_string(k + 1), kCentre, {x, kY}, {kWidth - 10, 40});
        engine::Icon* mark = P::Icon(row->transform(), "Mark", engine::Icon::kStar, "*", P::kLeft, {0, 0}, {kMark, kMark},
                                     engine::UiPalette::kAccent);
        engine::Text* words = P::Label(row->transform(), "Reason", "", P::kLeft, {kMark + 8, 0}, {kWidth - kMark - 18, 40}, 24,
                                       engine::TextAnchor::MiddleLeft);
        level.starsShown.marks.emplace_back(mark);
        level.starsShown.reasons.emplace_back(words);
    }
}

// A result row: its caption, the count and a coin after it.
engine::Text* CoinRow(Transform* panel, const char* name, const char* caption, float y) {
    P::Label(panel, std::string(name) + "Caption", caption, kCentre, {-150, y}, {250, 50});
    engine::Text* count = P::Label(panel, name, "0", kCentre, {80, y}, {180, 50}, 28, engine::TextAnchor::MiddleRight);
    P::CoinIcon(panel, kCentre, {196, y}, 36);
    return count;
}

engine::Button* SuccessOverlay(L& level, Transform* canvas, const char* title) {
    GameObject* complete = P::Panel(canvas, "MissionCompletePanel", false, &kPanelColour);
    Transform* won = complete->transform();
    P::Panel(won, "Confetti", true)->AddComponent<Confetti>();  // behind the heading and the buttons
    Stars(level, won);
    StarReasons(level, won);
    engine::Text* heading = P::Label(won, "Title", title, kTop, {0, -148}, {800, 60}, 48);
    heading->bold = true;
    MenuParts::Gradient(*heading, engine::UiPalette::kGold, engine::UiPalette::kWonBottom);
    level.levelCompleteRewardText = CoinRow(won, "Reward", "REWARD", 100);
    level.coinsTextGameComplete = CoinRow(won, "Coins", "COINS", 40);
    level.tripleRewardButton = P::ButtonTo(won, LevelPanels::kTripleRewardButton, "3X REWARD", kCentre, {0, -60},
                                           {320, 80}, &level, &L::WatchVideoFor3xCoins);
    P::ButtonTo(won, LevelPanels::kWatchReplayButton, "WATCH REPLAY", kCentre, {0, -145}, {320, 60}, &level,
                &L::WatchReplay);
    engine::Button* next = P::ButtonTo(won, LevelPanels::kNextButton, "NEXT", kBottom, {220, 80}, {200, 80}, &level, &L::Next);
    // The screen's main action: Return goes on, and the focus comes back here after the
    // 3X REWARD's advertisement rather than to whatever is first on the screen.
    next->startsFocused = true;
    P::ButtonTo(won, LevelPanels::kRestartButton, "RESTART", kBottom, {0, 80}, {200, 80}, &level, &L::Restart);
    P::ButtonTo(won, LevelPanels::kHomeButton, "HOME", kBottom, {-220, 80}, {200, 80}, &level, &L::Home);
    // An interstitial when the result comes up, once the driving is over.
    complete->AddComponent<AdCaller>();
    // Left of the buttons and below the first, where the keyboard focus starts.
    PromoBuilder::SmallPanel(won, CustomPrmotionalListNo::ListNo1, P::kLeft, {40, -180});
    level.missionCompletePanel = complete;
    return next;
}

void FailureOverlay(L& level, Transform* canvas, const char* title) {
    // Quiet: a grey screen, a muted heading, no stars or confetti.
    const Color calm = engine::UiPalette::kCalmPanel;
    GameObject* fail = P::Panel(canvas, "MissionFailPanel", false, &calm);
    Transform* lost = fail->transform();
    MenuParts::Gradient(*P::Label(lost, "Title", title, kTop, {0, -120}, {800, 60}, 44), engine::UiPalette::kLostTop,
                        engine::UiPalette::kLostBottom);
    level.failReasonText = P::Label(lost, "Reason", "", kCentre, {0, 165}, {600, 50}, 32);
    level.failReasonText->color = engine::UiPalette::kTextMuted;
    // Under the heading, which rule ended the run, in the player's words.
    level.failWhyText = P::Label(lost, "Why", "", kCentre, {0, 112}, {760, 44}, 26);
    level.coinsTextGameover = CoinRow(lost, "Coins", "COINS", 40);
    P::ButtonTo(lost, LevelPanels::kSkipLevelButton, "SKIP LEVEL", kCentre, {0, -60}, {320, 80}, &level,
                &L::WatchVideoForSkipLevel);
    P::ButtonTo(lost, LevelPanels::kWatchReplayButton, "WATCH REPLAY", kCentre, {0, -145}, {320, 60}, &level,
                &L::WatchReplay);
    P::ButtonTo(lost, LevelPanels::kRestartButton, "RESTART", kBottom, {110, 80}, {200, 80}, &level, &L::Restart);
    P::ButtonTo(lost, LevelPanels::kHomeButton, "HOME", kBottom, {-110, 80}, {200, 80}, &level, &L::Home);
    fail->AddComponent<AdCaller>();
    PromoBuilder::SmallPanel(lost, CustomPrmotionalListNo::ListNo2, P::kLeft, {40, -180});
    level.missionFailPanel = fail;

    level.failText = P::Label(canvas, "FailText", "", kCentre, {0, 150}, {900, 70}, 46);
    level.failText->color = engine::UiPalette::kDanger;
    level.failText->bold = true;  // over water and sky alike, not thin red letters
    level.failText->gameObject()->SetActive(false);
}

}  // namespace

GameObject* LevelPanels::MainCamera(LevelController& level) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->AddComponent<engine::AudioListener>();
    level.followCamera = cameraObject->AddComponent<platform::FollowCamera>();
    // Never inside a house or a tree's crown: the chase pulls in instead.
    level.followCamera->obstacleMask = 1u << WorldLayers::Props;
    level.followCamera->obstacleClearance = kCrownReach;
    return cameraObject;
}

LevelPanels::Screen LevelPanels::Build(LevelController& level, const Titles& titles) {
    Screen screen{};
    screen.canvas = P::Canvas("Canvas");
    screen.driving = DrivingPanel(level, screen.canvas);
    GhostSplit(level, screen.canvas);
    Briefing(level, screen.canvas);
    PauseOverlay(level, screen.canvas);
    screen.next = SuccessOverlay(level, screen.canvas, titles.complete);
    FailureOverlay(level, screen.canvas, titles.failed);
    return screen;
}

GameObject* LevelPanels::Banner(Transform* parent, std::string name, std::string text, engine::Vector2 position,
                                engine::Vector2 size) {
    GameObject* banner = P::Element(parent, std::move(name), kCentre, position, size);
    auto* backing = banner->AddComponent<engine::Image>();
    backing->color = engine::UiPalette::kToast;
    backing->raycastTarget = false;
    engine::Text* words = P::Label(banner->transform(), "Label", std::move(text), kCentre, {}, size, 34);
    words->bold = true;
    words->color = engine::UiPalette::kAccent;
    words->raycastTarget = false;
    banner->SetActive(false);
    return banner;
}

void LevelPanels::AddLoadingScreen(LevelController& level, Transform* canvas) {
    level.loadingPanel = P::LoadingScreen(canvas, "LoadingPanel", true, kSceneLoadSeconds)->gameObject();
}

}  // namespace game

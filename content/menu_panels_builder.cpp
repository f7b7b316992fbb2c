/*
 * Fills the main, mode, quit, policy and reminders panels and connects their buttons to the menu.
 * Build first hands MainMenu the panels it switches between, then fills them one by one. Most
 * presses call a MainMenu method; the timed rewards, achievements and rating buttons are given
 * their panel directly. The order in which parts are added matters on the main panel, where the
 * drag area has to lie behind the buttons.
 */
#include "content/menu_panels_builder.h"

#include "content/menu_parts.h"
#include "content/promo_builder.h"
#include "content/star_picture.h"
#include "content/ui_parts.h"
#include "core/ui/image.h"
#include "core/ui/text.h"
#include "core/ui/ui_palette.h"
#include "frontend/camera_rotate.h"
#include "frontend/drag_area.h"
#include "frontend/main_menu.h"
#include "frontend/rating_png_setter.h"
#include "frontend/watch_video_store_button_click.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using P = UiParts;
using M = MenuParts;

namespace {

// The side columns step by 90, from 135 down to -135, so buttons 70 high have 20 between them.
constexpr Vector2 kSideButton{270, 70};

// Behind every button of the main panel: a press held on it turns the backdrop camera.
void BackdropDragArea(Transform* panel, CameraRotate* camera) {
    // Added before the panel's other parts, so the buttons lie over it and take their own presses;
    // only presses beside them reach the drag area.
    GameObject* area = P::Panel(panel, MenuPanelsBuilder::kDragArea, true);
    area->AddComponent<engine::Image>()->color = engine::UiPalette::kTouchArea;
    auto* drag = area->AddComponent<game::DragArea>();
    // Without a camera the area stays in place, but a drag on it turns nothing.
    if (!camera) return;
    drag->onBeginDrag.AddListener(camera, &CameraRotate::OnBeginDrag);
    drag->onEndDrag.AddListener(camera, &CameraRotate::OnEndrag);
}

// The rating badge: five stars, lit to the players' rating (a fresh one each time the main
// panel shows), and the rating as a figure beside them.
void RatingBadge(Transform* panel, GameObject* ratingLayer) {
    auto* badge = M::PanelButton(panel, MenuPanelsBuilder::kRatingBadgeButton, "", P::kBottomRight, {-40, 40},
                                 {240, 80}, ratingLayer, true);
    P::Label(badge->transform(), "Caption", "PLAYERS' RATING", P::kTop, {0, -6}, {230, 30}, 20);
    // One texture of five stars serves both rows; only the tint differs.
    const auto stars = StarPicture::Row(5, 48);
    auto starRow = [&](const char* name, Color colour) {
        GameObject* row = P::Element(badge->transform(), name, P::kBottomLeft, {14, 8}, {160, 32});
        auto* image = row->AddComponent<engine::Image>();
        image->texture = stars;
        image->color = colour;
        // Lets a press on the stars go to the badge's button instead of stopping at the picture.
        image->raycastTarget = false;
        return image;
    };
    // The two rows share one position, so the unlit one must be made first to lie underneath.
    starRow("Unlit", engine::UiPalette::kUnlit);
    engine::Image* lit = starRow("Stars", engine::UiPalette::kAccent);
    // Filled from the side, the bright row shows only part of its width, and the unlit stars
    // appear in the rest. A rating can thus light a fraction of a star.
    lit->type = engine::ImageType::Filled;
    lit->fillMethod = engine::FillMethod::Horizontal;
    engine::Text* figure = P::Label(badge->transform(), "Rating", "", P::kBottomRight, {-12, 6}, {56, 36}, 26,
                                    engine::TextAnchor::MiddleRight);
    figure->bold = true;
    badge->gameObject()->SetActive(false);  // it fills the picture when it wakes
    // Added while the badge is inactive, so its picture and text are set by the time it wakes.
    auto* setter = badge->gameObject()->AddComponent<RatingPngSetter>();
    setter->ratingImage = lit;
    setter->ratingText = figure;
    badge->gameObject()->SetActive(true);
}

}  // namespace

// Timed rewards, achievements and rating are not given to the menu here, because their buttons
// open them without it.
void MenuPanelsBuilder::Build(const MenuLayers& layers, MainMenu& menu, CameraRotate* backdropCamera) {
    menu.mainPanel = layers.main;
    menu.modePanel = layers.mode;
    menu.vehicleSelectionPanel = layers.garage;
    menu.dailyRewardPanel = layers.dailyReward;
    menu.settingsPanel = layers.settings;
    menu.quitPanel = layers.quit;
    menu.policyPanel = layers.policy;
    menu.remindersPanel = layers.reminders;
    MainPanel(layers, menu, backdropCamera);
    ModePanel(layers, menu);
    QuitPanel(layers, menu);
    PolicyPanel(layers, menu);
    RemindersPanel(layers, menu);
}

void MenuPanelsBuilder::MainPanel(const MenuLayers& layers, MainMenu& menu, CameraRotate* backdropCamera) {
    Transform* at = layers.main->transform();
    // Must stay the first part added to this panel; made later, it would lie over the buttons and
    // catch their presses.
    BackdropDragArea(at, backdropCamera);
    M::DisplayTitle(at, "SHUTTLE TRAILS");
    // Below the bus beside the title and above the right column, so a long count reaches neither.
    M::CoinLabel(at, P::kTopRight, M::kMainCoinLabelPosition);

    using engine::Icon;
    // Wraps the button calls below, so that each button is made and given its icon in one
    // statement.
    auto with = [](engine::Button* button, uint32_t icon) { P::LeadingIcon(*button, icon); };
    with(P::ButtonTo(at, kDailyRewardButton, "DAILY REWARD", P::kLeft, {40, 135}, kSideButton, &menu, &MainMenu::OpenDailyReward),
         Icon::kGift);
    with(M::PanelButton(at, kTimedRewardsButton, "TIMED REWARDS", P::kLeft, {40, 45}, kSideButton, layers.timedRewards, true),
         Icon::kClock);
    with(M::PanelButton(at, kAchievementsButton, "ACHIEVEMENTS", P::kLeft, {40, -45}, kSideButton, layers.achievements, true),
         Icon::kTrophy);
    auto* freeCoins = P::Face<engine::Button>(at, kFreeCoinsButton, "FREE COINS", P::kLeft, {40, -135}, kSideButton);
    // The component reacts to the press by itself, so this button is bound to no MainMenu method.
    freeCoins->gameObject()->AddComponent<WatchVideoStoreButtonClick>();
    with(freeCoins, Icon::kVideo);
    with(P::ButtonTo(at, kSettingsButton, "SETTINGS", P::kRight, {-40, 135}, kSideButton, &menu, &MainMenu::OpenSettings),
         Icon::kSettings);
    with(P::ButtonTo(at, kRateUsButton, "RATE US", P::kRight, {-40, 45}, kSideButton, &menu, &MainMenu::RateUs), Icon::kStar);
    with(P::ButtonTo(at, kMoreGamesButton, "MORE GAMES", P::kRight, {-40, -45}, kSideButton, &menu, &MainMenu::MoreGame),
         Icon::kGamepad);
    with(P::ButtonTo(at, kPrivacyPolicyButton, "PRIVACY POLICY", P::kRight, {-40, -135}, kSideButton, &menu,
                     &MainMenu::OpenPrivacyPolicy),
         Icon::kShield);
    engine::Button* play = P::ButtonTo(at, kPlayButton, "PLAY", P::kBottom, {0, 50}, {340, 110}, &menu, &MainMenu::Play);
    with(play, Icon::kPlay);
    play->startsFocused = true;  // Return on the main panel plays
    // A button may come without a text, so the caption is looked up and checked first.
    if (auto* caption = play->gameObject()->GetComponentInChildren<engine::Text>()) {  // the screen's main call
        caption->fontSize = 44;
        caption->bold = true;
    }
    engine::Button* quit = P::ButtonTo(at, kQuitButton, "QUIT", P::kBottomLeft, {40, 40}, {180, 70}, &menu, &MainMenu::Quit);
    // The cancel key on the main panel leads to the quit question, not straight out of the game.
    quit->isCancel = true;
    with(quit, Icon::kPower);
    // Beside the left column, clear of the top banners' bar and of the title.
    PromoBuilder::SmallPanel(at, CustomPrmotionalListNo::ListNo1, P::kTopLeft, {310, -72});
    // Built after the drag area, like the buttons, so the badge can be pressed.
    RatingBadge(at, layers.rating);
}

void MenuPanelsBuilder::ModePanel(const MenuLayers& layers, MainMenu& menu) {
    Transform* at = layers.mode->transform();
    M::Title(at, "SELECT MODE");
    // The first mode has the keyboard's focus: Return after PLAY goes on, not back.
    M::ButtonWith(at, kMissionModeButton, "MISSION", P::kCentre, {-220, 0}, {380, 220}, &menu, &MainMenu::SelectMode, 0)
        ->startsFocused = true;
    // The number tells SelectMode what was chosen: 0 for missions, 1 for parking. The buttons are
    // 380 wide and centred at -220 and 220, which leaves 60 between them.
    M::ButtonWith(at, kParkingModeButton, "PARKING", P::kCentre, {220, 0}, {380, 220}, &menu, &MainMenu::SelectMode, 1);
    // Marked as cancel, so the cancel key goes back as this button does.
    P::ButtonTo(at, kModeBackButton, "BACK", P::kTopLeft, M::kBackButtonPosition, M::kBackButtonSize, &menu, &MainMenu::BackFromModeSelection)->isCancel = true;
}

void MenuPanelsBuilder::QuitPanel(const MenuLayers& layers, MainMenu& menu) {
    // The dialog box is the parent of both answers, so their positions count from the box and not
    // from the screen.
    Transform* box = M::DialogBox(*layers.quit, "QUIT", "Do you really want to leave the game?");
    P::ButtonTo(box, kQuitYesButton, "YES", P::kBottom, {-140, 40}, {220, 80}, &menu, &MainMenu::QuitYes);
    // NO takes both the cancel key and the first focus, so leaving the game needs a deliberate
    // move to YES.
    engine::Button* no = P::ButtonTo(box, kQuitNoButton, "NO", P::kBottom, {140, 40}, {220, 80}, &menu, &MainMenu::QuitNo);
    no->isCancel = true;
    no->startsFocused = true;  // Escape then Return keeps the player in the game
}

void MenuPanelsBuilder::PolicyPanel(const MenuLayers& layers, MainMenu& menu) {
    // The box is wider than the quit dialog's default needs to be: three buttons of 240 at -270, 0
    // and 270 span 780, which leaves 40 at each end of the 860.
    Transform* box = M::DialogBox(*layers.policy, "PRIVACY POLICY",
                                  "Please read our privacy policy. Accept it to play the game.", {860, 440});
    // Reading neither agrees to anything nor quits, as DECLINE does.
    P::ButtonTo(box, kReadPolicyButton, "READ POLICY", P::kBottom, {-270, 40}, {240, 80}, &menu,
                &MainMenu::OpenPrivacyPolicy)->startsFocused = true;
    P::ButtonTo(box, kAcceptPolicyButton, "ACCEPT", P::kBottom, {0, 40}, {240, 80}, &menu, &MainMenu::AcceptPolicy);
    // None of the three answers is marked as cancel, unlike in the other dialogs here, so the
    // cancel key does not decline by accident.
    P::ButtonTo(box, kDeclinePolicyButton, "DECLINE", P::kBottom, {270, 40}, {240, 80}, &menu, &MainMenu::DeclinePolicy);
}

void MenuPanelsBuilder::RemindersPanel(const MenuLayers& layers, MainMenu& menu) {
    Transform* box = M::DialogBox(*layers.reminders, "REMINDERS", "Remind you to play? (desktop notifications)", {860, 440});
    P::ButtonTo(box, kRemindersYesButton, "YES", P::kBottom, {-140, 40}, {220, 80}, &menu, &MainMenu::AllowReminders);
    // NO holds both the cancel key and the first focus, so reminders are allowed only by choosing
    // YES.
    engine::Button* no = P::ButtonTo(box, kRemindersNoButton, "NO", P::kBottom, {140, 40}, {220, 80}, &menu, &MainMenu::RefuseReminders);
    no->isCancel = true;
    no->startsFocused = true;  // Return alone asks for nothing
}

}  // namespace game

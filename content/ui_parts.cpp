/*
 * Builds interface pieces as trees of game objects and hands back the component or transform the
 * caller goes on to use. Element pins an object to an anchor, and labels, faces, bars and icons
 * are that object with a component added and set up. The larger pieces are put together from
 * these: a loading screen from a panel, bars and a label, and the driving controls from rimmed
 * faces plus a wheel. The functions keep no state of their own, so a second call makes a second
 * set of objects. Child order matters throughout, because later siblings are drawn over earlier
 * ones.
 */
#include "content/ui_parts.h"

#include "content/gameplay_scene_builder.h"
#include "content/loading_pictures.h"

#include "core/ui/canvas.h"
#include "core/ui/image.h"
#include "core/ui/rect_transform.h"
#include "core/ui/ui_palette.h"
#include "frontend/loading_progress.h"
#include "frontend/scene_loader.h"
#include "gameplay/drive_key_buttons.h"
#include "platform/vehicle/gear_button.h"
#include "platform/vehicle/hold_button.h"
#include "platform/vehicle/speedometer.h"
#include "platform/vehicle/steering_wheel.h"
#include "platform/vehicle/vehicle_controls.h"

#include <algorithm>

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

Transform* UiParts::Canvas(std::string name) {
    GameObject* canvasObject = GameObject::Create(std::move(name));
    canvasObject->AddComponent<engine::Canvas>();
    engine::RectTransform::Ensure(canvasObject);
    return canvasObject->transform();
}

// The offset runs right and up from the anchor whatever the corner, so a control on the right edge
// needs a negative x to come inwards, as GO does with {-40, 40}.
GameObject* UiParts::Element(Transform* parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size) {
    return engine::RectTransform::CreatePinned(parent, std::move(name), anchor, position, size);
}

GameObject* UiParts::Panel(Transform* parent, std::string name, bool active, const Color* background) {
    GameObject* panel = GameObject::Create(std::move(name), parent);
    engine::RectTransform::Ensure(panel)->Stretch();
    // The colour is copied here, so the pointer need only last for the call; LoadingScreen passes
    // the address of a local. With a null background no image is added at all.
    if (background) panel->AddComponent<engine::Image>()->color = *background;
    panel->SetActive(active);
    return panel;
}

engine::Text* UiParts::Label(Transform* parent, std::string name, std::string text, Vector2 anchor, Vector2 position,
                             Vector2 size, int fontSize, engine::TextAnchor align) {
    auto* label = Element(parent, std::move(name), anchor, position, size)->AddComponent<engine::Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->alignment = align;
    label->raycastTarget = false;  // labels never stand between a player and a button
    return label;
}

// The caption must keep the name kCaption and stay a direct child of the face, since LeadingIcon
// finds it that way. The label ignores presses, so they land on the face's own image.
GameObject* UiParts::FaceObject(Transform* parent, std::string name, std::string caption, Vector2 anchor,
                                Vector2 position, Vector2 size, Color colour) {
    GameObject* object = Element(parent, std::move(name), anchor, position, size);
    object->AddComponent<engine::Image>()->color = colour;
    auto* label = Label(object->transform(), kCaption, std::move(caption), kCentre, {}, size, 26);
    // Stretching replaces the fixed size given above, and from then on sizeDelta is relative to
    // the face. LeadingIcon relies on that when it narrows the caption with a negative width.
    engine::RectTransform::Ensure(label->gameObject())->Stretch();
    return object;
}

engine::Image* UiParts::Bar(Transform* parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size,
                           Color colour) {
    auto* bar = Element(parent, std::move(name), anchor, position, size)->AddComponent<engine::Image>();
    bar->color = colour;
    bar->type = engine::ImageType::Filled;
    bar->fillMethod = engine::FillMethod::Horizontal;
    // Empty is only the starting state: LoadingScreen fills its track to 1 straight after making
    // it.
    bar->SetFillAmount(0);
    bar->raycastTarget = false;
    return bar;
}

GameObject* UiParts::Effect(Transform* parent, std::string name, engine::ParticleKind kind, bool loop, bool active) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    auto* effect = object->AddComponent<engine::ParticleEffect>();
    effect->kind = kind;
    effect->loop = loop;
    effect->playOnAwake = true;
    object->SetActive(active);
    return object;
}

// The panel is made inactive and stays so until a caller activates it. The loader and the progress
// read-out both sit on that panel, so they are switched on together with the picture and the bar.
SceneLoader* UiParts::LoadingScreen(Transform* canvas, std::string name, bool executeInStart, float seconds,
                                    float barFrom) {
    const Color black = engine::UiPalette::kBlackout;
    GameObject* panel = Panel(canvas, std::move(name), false, &black);
    auto* loader = panel->AddComponent<SceneLoader>();
    loader->executeInStart = executeInStart;
    loader->waitTimeToLoad = seconds;
    // The player's read-out is the whole way's (LoadingProgress), so the loader's own
    // per-screen bar and label are left out.
    Transform* at = panel->transform();
    auto* picture = Element(at, "Picture", kCentre, {}, {1280, 720})->AddComponent<engine::Image>();
    engine::RectTransform::Ensure(picture->gameObject())->pivot = {0.5f, 0.5f};
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    // Disabled until there is a picture to show, which leaves the panel's black background
    // visible.
    picture->SetEnabled(false);
    Element(at, "Backing", kBottom, {0, 50}, {880, 120})->AddComponent<engine::Image>()->color = engine::UiPalette::kToast;
    // The track and the moving bar share one place and size. The track has to be made first, or
    // its full fill would cover the progress.
    Bar(at, "Track", kBottom, {0, 80}, {800, 24}, engine::UiPalette::kTrack)->SetFillAmount(1);
    auto* progress = panel->AddComponent<LoadingProgress>();
    progress->loader = loader;
    progress->bar = Bar(at, kLoadingBar, kBottom, {0, 80}, {800, 24}, engine::UiPalette::kAccent);
    progress->label = Label(at, "Value", SceneLoader::kLoadingText, kBottom, {0, 120}, {800, 40});
    progress->picture = picture;
    progress->from = barFrom;
    progress->scenesLoadingMore = {GameplaySceneBuilder::kSceneName};
    progress->pictureOf = &LoadingPictures::Of;
    return loader;
}

SceneLoader* UiParts::ShowLoadingScreen(const std::string& sceneName, float seconds) {
    SceneLoader* loader = LoadingScreen(Canvas("LoadingCanvas"), "LoadingPanel", true, seconds);
    // LoadingScreen leaves the panel inactive with executeInStart set, so the scene name has to be
    // in place before the next line activates it.
    loader->sceneName_s = sceneName;
    loader->gameObject()->SetActive(true);
    return loader;
}

namespace {

// Points a reader of the driving buttons at them.
template <class Reader>
void Wire(Reader& reader, const UiParts::DrivingButtons& buttons) {
    // Any type with these five members will do, which lets two unrelated readers share the
    // function. The steering wheel is not among them and is set separately on the vehicle
    // controls.
    reader.raceButton = buttons.race;
    reader.brakeButton = buttons.brake;
    reader.leftButton = buttons.left;
    reader.rightButton = buttons.right;
    reader.gearButton = buttons.gear;
}

}  // namespace

UiParts::DrivingButtons UiParts::DrivingControls(Transform* panel) {
    GameObject* holder = Panel(panel, "Controls", true);
    Transform* at = holder->transform();
    // The pointers start out uninitialised, so every member has to be assigned before the first
    // Wire call or the return; a member added to the struct needs its line here too.
    DrivingButtons c;
    c.left = Pedal<platform::HoldButton>(at, kLeftButton, "<", kBottomLeft, {40, 40}, {150, 150});
    c.right = Pedal<platform::HoldButton>(at, kRightButton, ">", kBottomLeft, {220, 40}, {150, 150});
    c.race = Pedal<platform::HoldButton>(at, kRaceButton, "GO", kBottomRight, {-40, 40}, {140, 200});
    c.brake = Pedal<platform::HoldButton>(at, kBrakeButton, "STOP", kBottomRight, {-210, 40}, {140, 150});
    c.gear = Pedal<platform::GearButton>(at, kGearButton, "D/R", kBottomRight, {-40, 270}, {140, 80});
    c.wheel = SteeringWheel(at);
    auto* controls = holder->AddComponent<platform::VehicleControls>();
    Wire(*controls, c);
    controls->steeringWheel = c.wheel;
    // This object has no parent, so deactivating the driving panel does not deactivate it.
    Wire(*GameObject::Create("DriveKeyButtons")->AddComponent<DriveKeyButtons>(), c);
    return c;
}

platform::SteeringWheel* UiParts::SteeringWheel(Transform* controls) {
    constexpr float kSide = 300;
    GameObject* object = Element(controls, kSteeringWheel, kBottomLeft, {40, 20}, {kSide, kSide});
    object->AddComponent<engine::Image>()->color = Color{0, 0, 0, 0};  // catches the finger over the whole wheel
    Icon(object->transform(), "Rim", engine::Icon::kWheel, "WHEEL", kCentre, {}, {kSide, kSide}, kPedalRimColour);
    auto* wheel = object->AddComponent<platform::SteeringWheel>();
    // A bright knob on the rim goes round as the wheel turns.
    engine::Image* knob = Element(object->transform(), "Knob", kCentre, {}, {34, 34})->AddComponent<engine::Image>();
    knob->color = engine::UiPalette::kCoin;
    knob->raycastTarget = false;
    wheel->rimMark = engine::RectTransform::Ensure(knob->gameObject());
    // With a side of 300 the knob's centre runs at 126 from the middle; half its width of 34 takes
    // it to 143, inside the wheel's 150.
    wheel->rimRadius = kSide * 0.42f;
    // The mark and the radius are set first, so that the angle has a knob to place.
    wheel->SetAngle(0);
    object->SetActive(false);  // the controls show it in wheel mode
    return wheel;
}

// Leaves a rim of kPedalRim on each side, where the control's own lighter image shows: a 150 x 150
// button gets a 142 x 142 face.
void UiParts::InsetFace(GameObject& control, Vector2 size) {
    GameObject* face = Element(control.transform(), "Face", kCentre, {}, {size.x - 2 * kPedalRim, size.y - 2 * kPedalRim});
    auto* image = face->AddComponent<engine::Image>();
    image->color = kPedalColour;
    image->raycastTarget = false;  // the rim's control takes the press
    // The caption already exists by now, so without this move the face would be drawn over it.
    face->transform()->SetSiblingIndex(0);  // under the caption
}

platform::Speedometer* UiParts::DrivingReadout(Transform* panel) {
    // Low and flat, under the chase camera's picture of the bus rather than over it.
    GameObject* box = Element(panel, "Speedometer", kBottom, {0, 6}, {260, 56});
    auto* backing = box->AddComponent<engine::Image>();
    backing->color = kPedalColour;
    backing->raycastTarget = false;
    auto* meter = box->AddComponent<platform::Speedometer>();
    // Zero speed and "D" are opening values, so the read-out is not blank before the meter is
    // given a vehicle.
    meter->speedText = Label(box->transform(), kSpeedLabel, platform::Speedometer::SpeedText(0), kLeft, {10, 0}, {180, 50}, 32);
    meter->gearText = Label(box->transform(), kGearLabel, "D", kRight, {-10, 0}, {60, 50}, 38);
    return meter;
}

engine::Icon* UiParts::CoinIcon(Transform* parent, Vector2 anchor, Vector2 position, float size) {
    engine::Icon* coin = Icon(parent, "CoinIcon", engine::Icon::kCoin, "COINS", anchor, position, {size, size},
                              engine::UiPalette::kCoin);
    // The mark is a child of the coin and so moves and hides with it. Its fallback is empty, so
    // where icons are missing only the word "COINS" is written.
    Icon(coin->transform(), "Mark", engine::Icon::kCoinMark, "", kCentre, {}, {size * 0.6f, size * 0.6f},
         engine::UiPalette::kCoinMark);
    return coin;
}

engine::Icon* UiParts::Icon(Transform* parent, std::string name, uint32_t codePoint, std::string fallback, Vector2 anchor,
                            Vector2 position, Vector2 size, Color colour) {
    auto* icon = Element(parent, std::move(name), anchor, position, size)->AddComponent<engine::Icon>();
    icon->codePoint = codePoint;
    icon->fallback = std::move(fallback);
    icon->color = colour;
    icon->raycastTarget = false;  // the control it sits on takes the press
    return icon;
}

// Made for a button of fixed size, as sizeDelta is read as its real height. Calling it again
// leaves the caption where it is but adds another icon.
engine::Icon* UiParts::LeadingIcon(engine::Button& button, uint32_t codePoint) {
    const Vector2 size = engine::RectTransform::Ensure(button.gameObject())->sizeDelta;
    // The inset is the icon's side plus the half side it stands in from the edge: a button 80 high
    // gives an icon of 44 and an inset of 66.
    const float side = size.y * kIconShare, inset = side * 1.5f;
    // The caption moves over, to sit in the middle of what the icon leaves.
    for (Transform* child : button.transform()->children())
        if (child->gameObject()->name() == kCaption) {
            auto* caption = engine::RectTransform::Ensure(child->gameObject());
            // Narrowing by the whole inset and shifting by half of it keeps the caption's right
            // edge in place and moves only the left: with an inset of 66, the width drops by 66
            // and the centre moves 33 right.
            caption->sizeDelta.x = -inset;
            caption->anchoredPosition.x = inset / 2;
        }
    return Icon(button.transform(), "Icon", codePoint, "", kLeft, {side * 0.5f, 0}, {side, side});
}

}  // namespace game

#include "content/ui_parts.h"

#include "core/canvas.h"
#include "core/image.h"
#include "core/rect_transform.h"
#include "frontend/scene_loader.h"
#include "gameplay/drive_key_buttons.h"
#include "platform/gear_button.h"
#include "platform/hold_button.h"
#include "platform/vehicle_controls.h"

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

GameObject* UiParts::Element(Transform* parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    auto* rect = engine::RectTransform::Ensure(object);
    rect->SetAnchors(anchor, anchor);
    rect->pivot = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return object;
}

GameObject* UiParts::Panel(Transform* parent, std::string name, bool active, const Color* background) {
    GameObject* panel = GameObject::Create(std::move(name), parent);
    engine::RectTransform::Ensure(panel)->Stretch();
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

GameObject* UiParts::FaceObject(Transform* parent, std::string name, std::string caption, Vector2 anchor,
                                Vector2 position, Vector2 size, Color colour) {
    GameObject* object = Element(parent, std::move(name), anchor, position, size);
    object->AddComponent<engine::Image>()->color = colour;
    auto* label = Label(object->transform(), "Label", std::move(caption), kCentre, {}, size, 26);
    engine::RectTransform::Ensure(label->gameObject())->Stretch();
    return object;
}

engine::Image* UiParts::Bar(Transform* parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size,
                           Color colour) {
    auto* bar = Element(parent, std::move(name), anchor, position, size)->AddComponent<engine::Image>();
    bar->color = colour;
    bar->type = engine::ImageType::Filled;
    bar->fillMethod = engine::FillMethod::Horizontal;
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

SceneLoader* UiParts::LoadingScreen(Transform* canvas, std::string name, bool executeInStart, float seconds) {
    const Color black = Color::black();
    GameObject* panel = Panel(canvas, std::move(name), false, &black);
    auto* loader = panel->AddComponent<SceneLoader>();
    loader->executeInStart = executeInStart;
    loader->waitTimeToLoad = seconds;
    loader->loadingBar_I = Bar(panel->transform(), "Bar", kBottom, {0, 80}, {800, 24}, Color::white());
    loader->loadingValue_T = Label(panel->transform(), "Value", SceneLoader::kLoadingText, kBottom, {0, 120}, {800, 40});
    return loader;
}

SceneLoader* UiParts::ShowLoadingScreen(const std::string& sceneName, float seconds) {
    SceneLoader* loader = LoadingScreen(Canvas("LoadingCanvas"), "LoadingPanel", true, seconds);
    loader->sceneName_s = sceneName;
    loader->gameObject()->SetActive(true);
    return loader;
}

namespace {

// Points a reader of the driving buttons at them.
template <class Reader>
void Wire(Reader& reader, const UiParts::DrivingButtons& buttons) {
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
    DrivingButtons c;
    c.left = Face<platform::HoldButton>(at, kLeftButton, "<", kBottomLeft, {40, 40}, {150, 150}, kPedalColour);
    c.right = Face<platform::HoldButton>(at, kRightButton, ">", kBottomLeft, {220, 40}, {150, 150}, kPedalColour);
    c.race = Face<platform::HoldButton>(at, kRaceButton, "GO", kBottomRight, {-40, 40}, {140, 200}, kPedalColour);
    c.brake = Face<platform::HoldButton>(at, kBrakeButton, "STOP", kBottomRight, {-210, 40}, {140, 150}, kPedalColour);
    c.gear = Face<platform::GearButton>(at, kGearButton, "D/R", kBottomRight, {-40, 270}, {140, 80}, kPedalColour);
    Wire(*holder->AddComponent<platform::VehicleControls>(), c);
    Wire(*GameObject::Create("DriveKeyButtons")->AddComponent<DriveKeyButtons>(), c);
    return c;
}

}  // namespace game

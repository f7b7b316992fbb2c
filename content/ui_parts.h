#pragma once

#include "core/ui/button.h"
#include "core/math/color.h"
#include "core/ui/icon.h"
#include "core/scene/game_object.h"
#include "core/ui/image.h"
#include "core/graphics/particle_effect.h"
#include "core/ui/text.h"
#include "core/scene/transform.h"
#include "core/math/vector2.h"
#include "core/ui/ui_palette.h"

#include <cstdint>
#include <algorithm>
#include <string>
#include <utility>

namespace platform {
class HoldButton;
class GearButton;
class Speedometer;
class SteeringWheel;
}  // namespace platform

namespace game {

class SceneLoader;

// The building blocks every scene's interface is made of, on the 1280 x 720 reference canvas.
class UiParts {
public:
    // Anchor points.
    static constexpr engine::Vector2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1};
    static constexpr engine::Vector2 kLeft{0, 0.5f}, kCentre{0.5f, 0.5f}, kRight{1, 0.5f};
    static constexpr engine::Vector2 kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};

    static constexpr engine::Color kPanelColour = engine::UiPalette::kPanel;
    static constexpr engine::Color kButtonColour = engine::UiPalette::kPrimary;
    // The driving controls lie over the world: a dark face inside a light rim reads on a grey
    // lot, a bright sky and at night alike.
    static constexpr engine::Color kPedalColour = engine::UiPalette::kControl;
    static constexpr engine::Color kPedalRimColour = engine::UiPalette::kRim;
    static constexpr float kPedalRim = 4;


    // Names of the on-screen driving controls.
    static constexpr const char* kRaceButton = "RaceButton";
    static constexpr const char* kBrakeButton = "BrakeButton";
    static constexpr const char* kLeftButton = "LeftButton";
    static constexpr const char* kRightButton = "RightButton";
    static constexpr const char* kGearButton = "GearButton";
    static constexpr const char* kSteeringWheel = "SteeringWheel";

    // A root object with a canvas.
    static engine::Transform* Canvas(std::string name);
    // A UI element placed at `anchor`, offset by `position` (canvas units) from it.
    static engine::GameObject* Element(engine::Transform* parent, std::string name, engine::Vector2 anchor,
                                       engine::Vector2 position, engine::Vector2 size);
    // A whole-screen panel; with a background it also catches presses meant for what lies below.
    static engine::GameObject* Panel(engine::Transform* parent, std::string name, bool active,
                                     const engine::Color* background = nullptr);
    static engine::Text* Label(engine::Transform* parent, std::string name, std::string text, engine::Vector2 anchor,
                               engine::Vector2 position, engine::Vector2 size, int fontSize = 28,
                               engine::TextAnchor align = engine::TextAnchor::MiddleCenter);

    // A control with a face that catches presses and a caption.
    template <class Control>
    static Control* Face(engine::Transform* parent, std::string name, std::string caption, engine::Vector2 anchor,
                         engine::Vector2 position, engine::Vector2 size, engine::Color colour = kButtonColour) {
        engine::GameObject* object = FaceObject(parent, std::move(name), std::move(caption), anchor, position, size, colour);
        return object->AddComponent<Control>();
    }

    // A button calling `operation` on `target`.
    template <class Target>
    static engine::Button* ButtonTo(engine::Transform* parent, std::string name, std::string caption,
                                    engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                    Target* target, void (Target::*operation)()) {
        auto* button = Face<engine::Button>(parent, std::move(name), std::move(caption), anchor, position, size);
        button->onClick.AddListener(target, operation);
        return button;
    }

    // A pictogram of the icon font; where that font is missing `fallback` is written instead.
    static engine::Icon* Icon(engine::Transform* parent, std::string name, uint32_t codePoint, std::string fallback,
                              engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                              engine::Color colour = engine::UiPalette::kText);
    // A button that shows an icon alone: its name in words where icons are missing.
    template <class Target>
    static engine::Button* IconButtonTo(engine::Transform* parent, std::string name, uint32_t codePoint,
                                        std::string fallback, engine::Vector2 anchor, engine::Vector2 position,
                                        engine::Vector2 size, Target* target, void (Target::*operation)()) {
        auto* button = ButtonTo(parent, std::move(name), "", anchor, position, size, target, operation);
        const float side = std::min(size.x, size.y) * kIconShare;
        Icon(button->transform(), "Icon", codePoint, std::move(fallback), kCentre, {}, {side, side});
        return button;
    }
    // An icon inside a captioned button, at its left end, the caption moved right of it; the
    // caption says it where icons are missing.
    static engine::Icon* LeadingIcon(engine::Button& button, uint32_t codePoint);
    static constexpr float kIconShare = 0.55f;  // of a button's shorter side
    static constexpr const char* kCaption = "Label";  // a face's caption object

    // A bar that fills from the left with its fill amount (progress, stats), starting empty;
    // it never catches presses.
    static engine::Image* Bar(engine::Transform* parent, std::string name, engine::Vector2 anchor,
                              engine::Vector2 position, engine::Vector2 size, engine::Color colour);

    static engine::GameObject* Effect(engine::Transform* parent, std::string name, engine::ParticleKind kind, bool loop,
                                      bool active);

    // A hidden loading screen over the picture of where its load leads. Its bar starts at `barFrom`
    // of the whole way: a level's second load goes on from where the first left it.
    // Hidden until shown; black where there is no picture.
    static constexpr const char* kLoadingBar = "LoadingBar";
    static SceneLoader* LoadingScreen(engine::Transform* canvas, std::string name, bool executeInStart, float seconds,
                                      float barFrom = 0);
    // A canvas of its own with a loading screen shown at once, which loads `sceneName` after
    // `seconds` of display.
    static SceneLoader* ShowLoadingScreen(const std::string& sceneName, float seconds);

    struct DrivingButtons {
        platform::HoldButton* race;
        platform::HoldButton* brake;
        platform::HoldButton* left;
        platform::HoldButton* right;
        platform::GearButton* gear;
        platform::SteeringWheel* wheel;  // shown in wheel mode in place of the left and right buttons
    };
    // The pedals, steering and gear buttons with the vehicle controls reading them, and the
    // keyboard bridge pressing them.
    static DrivingButtons DrivingControls(engine::Transform* panel);
    // The speed and gear read-out at the foot of the driving panel; the level points it at its vehicle.
    static platform::Speedometer* DrivingReadout(engine::Transform* panel);
    // A gold coin stamped with a dollar, beside a coin balance.
    static engine::Icon* CoinIcon(engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 position,
                                   float size);

    static constexpr const char* kSpeedLabel = "Speed";
    static constexpr const char* kGearLabel = "Gear";

private:
    // A driving control: the rim, the dark face inside it and the caption.
    template <class Control>
    static Control* Pedal(engine::Transform* parent, std::string name, std::string caption, engine::Vector2 anchor,
                          engine::Vector2 position, engine::Vector2 size) {
        auto* control = Face<Control>(parent, std::move(name), std::move(caption), anchor, position, size, kPedalRimColour);
        InsetFace(*control->gameObject(), size);
        return control;
    }
    static void InsetFace(engine::GameObject& control, engine::Vector2 size);
    static platform::SteeringWheel* SteeringWheel(engine::Transform* controls);
    static engine::GameObject* FaceObject(engine::Transform* parent, std::string name, std::string caption,
                                          engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                          engine::Color colour);
};

}  // namespace game

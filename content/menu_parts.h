#pragma once

#include <array>
#include <cstdint>

#include "content/ui_parts.h"
#include "core/button.h"
#include "core/color.h"
#include "core/game_object.h"
#include "core/image.h"
#include "core/ref.h"
#include "core/text.h"
#include "core/transform.h"
#include "core/vector2.h"

#include <string>
#include <utility>

namespace game {

class CoinsUpdater;

// The menu scenes' building blocks, made of the shared interface parts.
class MenuParts {
public:
    // A screen of its own: opaque, so no title or button of the screen below shows through.
    static constexpr engine::Color kScreenColour{0.05f, 0.08f, 0.12f, 1};
    static constexpr engine::Color kDimColour{0, 0, 0, 0.6f};                   // a question over a screen
    static constexpr engine::Color kBoxColour{0.10f, 0.14f, 0.20f, 0.97f};
    static constexpr engine::Color kTileColour{0.15f, 0.35f, 0.55f, 1};
    static constexpr engine::Color kBarBackColour{0.2f, 0.2f, 0.22f, 1};
    static constexpr engine::Color kBarColour{0.2f, 0.8f, 0.3f, 1};
    static constexpr engine::Color kHighlightColour{0.2f, 0.9f, 0.3f, 1};
    static constexpr engine::Color kLockColour{0, 0, 0, 0.55f};
    // A screen's BACK button, top left, below the bar the top banners sit on.
    static constexpr engine::Vector2 kBackButtonPosition{30, -80};
    static constexpr engine::Vector2 kBackButtonSize{160, 70};
    // A screen's coin count, top right, below the same bar.
    static constexpr engine::Vector2 kCoinLabelPosition{-30, -80};

    // Presses of `button` call `operation(value)` on `target`, if it is still alive then.
    template <class Target>
    static void Bind(engine::Button& button, Target* target, void (Target::*operation)(int), int value) {
        button.onClick.AddListener([live = engine::Ref<Target>(target), operation, value] {
            if (live) (live.get()->*operation)(value);
        });
    }

    // A button calling `operation(value)` on `target`.
    template <class Target>
    static engine::Button* ButtonWith(engine::Transform* parent, std::string name, std::string caption,
                                      engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                      Target* target, void (Target::*operation)(int), int value) {
        auto* button = UiParts::Face<engine::Button>(parent, std::move(name), std::move(caption), anchor, position, size);
        Bind(*button, target, operation, value);
        return button;
    }

    // A button that shows (`open`) or hides `panel`, with the click.
    static engine::Button* PanelButton(engine::Transform* parent, std::string name, std::string caption,
                                       engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                       engine::GameObject* panel, bool open);

    static engine::Text* Title(engine::Transform* panel, std::string text);
    // A heading's two-colour gradient, `top` over `bottom`.
    static void Gradient(engine::Text& heading, std::array<uint8_t, 4> top, std::array<uint8_t, 4> bottom);
    static constexpr std::array<uint8_t, 4> kGold{255, 226, 110, 255};
    // The title's, deep enough to stand out against the pale sky behind the menu.
    static constexpr std::array<uint8_t, 4> kTitleTop{255, 185, 30, 255};
    static constexpr std::array<uint8_t, 4> kTitleBottom{170, 55, 0, 255};
    // A box in the middle of a dimmed layer with a title and a message; returns the box.
    static engine::Transform* DialogBox(engine::GameObject& layer, std::string title, std::string message,
                                        engine::Vector2 size = {760, 420});
    // The coin balance, following every change.
    static CoinsUpdater* CoinLabel(engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 position);
    // A captioned horizontal bar; returns the fill.
    static engine::Image* Bar(engine::Transform* parent, std::string name, std::string caption, engine::Vector2 anchor,
                              engine::Vector2 position, engine::Vector2 size);
    // A hidden strip along a button's foot, shown while its choice is the selected one.
    static engine::GameObject* Highlight(engine::Button& button);
};

}  // namespace game

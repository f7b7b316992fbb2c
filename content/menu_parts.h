#pragma once

#include <array>
#include <cstdint>

#include "content/ui_parts.h"
#include "core/ui/button.h"
#include "core/math/color.h"
#include "core/scene/game_object.h"
#include "core/ui/image.h"
#include "core/scene/ref.h"
#include "core/ui/text.h"
#include "core/scene/transform.h"
#include "core/math/vector2.h"
#include "core/ui/ui_palette.h"

#include <string>
#include <utility>

namespace game {

class CoinsUpdater;

// The menu scenes' building blocks, made of the shared interface parts.
class MenuParts {
public:
    // A screen of its own: opaque, so no title or button of the screen below shows through.
    static constexpr engine::Color kScreenColour = engine::UiPalette::kScreen;
    static constexpr engine::Color kDimColour = engine::UiPalette::kDim;  // a question over a screen
    static constexpr engine::Color kBoxColour = engine::UiPalette::kBox;
    static constexpr engine::Color kTileColour = engine::UiPalette::kTile;
    static constexpr engine::Color kBarBackColour = engine::UiPalette::kTrack;
    static constexpr engine::Color kBarColour = engine::UiPalette::kSuccess;
    static constexpr engine::Color kHighlightColour = engine::UiPalette::kSuccess;
    static constexpr engine::Color kLockColour = engine::UiPalette::kLock;
    // A screen's BACK button, top left, below the bar the top banners sit on.
    static constexpr engine::Vector2 kBackButtonPosition{30, -80};
    static constexpr engine::Vector2 kBackButtonSize{160, 70};
    // A screen's coin count, top right, below the same bar.
    static constexpr engine::Vector2 kCoinLabelPosition{-30, -80};
    static constexpr engine::Vector2 kMainCoinLabelPosition{-30, -130};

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
    // The game's name in large display lettering: bold, in the title gradient, with a dark
    // edge and a drop shadow under it so it reads over sky and showroom alike, and a bus at
    // its right. Returns the lettering.
    static engine::Text* DisplayTitle(engine::Transform* panel, std::string text);
    static constexpr int kDisplayTitleSize = 60;
    // A heading's two-colour gradient, `top` over `bottom`.
    static void Gradient(engine::Text& heading, std::array<uint8_t, 4> top, std::array<uint8_t, 4> bottom);
    static constexpr std::array<uint8_t, 4> kGold = engine::UiPalette::kGold;
    static constexpr std::array<uint8_t, 4> kTitleTop = engine::UiPalette::kTitleTop;
    static constexpr std::array<uint8_t, 4> kTitleBottom = engine::UiPalette::kTitleBottom;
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

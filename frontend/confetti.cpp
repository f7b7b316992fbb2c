/*
 * Drops a shower of coloured paper pieces over a screen. OnEnable builds the pieces once and
 * launches them all; Update moves them and sends fallen ones back to the top until `seconds` have
 * passed, then hides each as it leaves. It runs on unscaled time, so the pieces fall even while
 * the game's time scale is zero.
 */
#include "frontend/confetti.h"

#include "core/scene/game_object.h"
#include "core/ui/image.h"
#include "core/flow/time.h"
#include "core/ui/ui_palette.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

namespace {

constexpr float kPieceHeight = 20;
// Positions are piece centres, so at -20 the top edge of a 20-high piece is at -10, fully out of
// sight.
constexpr float kBelow = -kPieceHeight;  // where a piece has left the screen

}  // namespace

void Confetti::OnEnable() {
    // The pieces outlive a disable and are reused, so a later change of `count` adds none.
    if (pieces_.empty()) Create();
    elapsed_ = 0;
    // A burst: the first pieces already over the upper half as the screen opens, the rest
    // above it, so they arrive as a shower, not a line.
    for (Piece& piece : pieces_) Launch(piece, std::uniform_real_distribution<float>(-kArea.y * 0.55f, kArea.y * 0.4f)(random_));
}

void Confetti::Create() {
    const auto& colours = engine::UiPalette::kConfetti;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* object = engine::GameObject::Create("Piece" + std::to_string(i + 1), transform());
        auto* rect = engine::RectTransform::Ensure(object);
        // Anchored to the parent's lower left corner, which makes y = 0 the bottom edge that
        // Update tests against.
        rect->SetAnchors({0, 0}, {0, 0});
        rect->pivot = {0.5f, 0.5f};
        auto* image = object->AddComponent<engine::Image>();
        image->color = colours[static_cast<size_t>(i) % colours.size()];
        // Keeps the falling pieces from catching touches meant for the controls beneath.
        image->raycastTarget = false;
        // The zeros are placeholders; OnEnable launches each piece straight after and fills them
        // in.
        pieces_.push_back({engine::Ref<engine::RectTransform>(rect), {}, 0, 0, 0, 0, 0});
    }
}

void Confetti::Launch(Piece& piece, float above) {
    auto between = [this](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); };
    // A negative `above` starts the piece inside the area: with a height of 1000, -550 gives 1000
    // + 20 - 550 = 470.
    piece.at = {between(0, kArea.x), kArea.y + kPieceHeight + above};
    piece.speed = fallSpeed * between(0.7f, 1.3f);
    piece.sway = between(10, 40);
    // A random point in a full turn (two pi), so the pieces do not flutter in step.
    piece.phase = between(0, 6.2832f);
    piece.turn = between(3, 8);
    piece.width = between(10, 16);
    // Brings back pieces that Update hid at the end of an earlier shower.
    if (piece.rect) piece.rect->gameObject()->SetActive(true);
    Place(piece);
}

void Confetti::Place(const Piece& piece) const {
    if (!piece.rect) return;
    // Sways around a fixed x at half the turning rate; at.x itself does not drift.
    piece.rect->anchoredPosition = {piece.at.x + piece.sway * std::sin(piece.phase * 0.5f), piece.at.y};
    // Turning paper shows its edge now and then.
    piece.rect->sizeDelta = {std::max(2.0f, piece.width * std::abs(std::cos(piece.phase))), kPieceHeight};
}

void Confetti::Update() {
    const float step = engine::Time::unscaledDeltaTime();
    elapsed_ += step;
    for (Piece& piece : pieces_) {
        if (!piece.rect || !piece.rect->gameObject()->activeSelf()) continue;
        piece.at.y -= piece.speed * step;
        piece.phase += piece.turn * step;
        if (piece.at.y < kBelow) {
            // Pieces still in the air when the time runs out finish their fall first.
            if (elapsed_ < seconds) Launch(piece, 0);
            else piece.rect->gameObject()->SetActive(false);
            continue;
        }
        Place(piece);
    }
}

int Confetti::falling() const {
    int shown = 0;
    // The condition adds 1 or 0, and a piece whose rect is gone counts as 0.
    for (const Piece& piece : pieces_) shown += piece.rect && piece.rect->gameObject()->activeSelf();
    return shown;
}

}  // namespace game

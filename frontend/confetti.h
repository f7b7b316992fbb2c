#pragma once

#include "core/scene/behaviour.h"
#include "core/ui/rect_transform.h"
#include "core/scene/ref.h"
#include "core/math/vector2.h"

#include <random>
#include <vector>

namespace game {

// Paper pieces in the palette's bright colours raining down over a completed level's
// screen: each time the screen opens they burst from its upper half and flutter down,
// turning (their width swings) and swaying. Pieces that reach the bottom start again
// from the top for `seconds`, then the rain thins out and stops, so the buttons are calm
// to read. Runs on unscaled time, as the result may come up with the game stopped. Lives
// on a whole-screen holder; the pieces are its children and never catch presses.
class Confetti : public engine::Behaviour {
public:
    int count = 90;
    float seconds = 5;
    float fallSpeed = 190;  // canvas units a second, the mean; each piece varies it
    // The area the pieces fall through: the reference canvas.
    static constexpr engine::Vector2 kArea{1280, 720};

    void OnEnable() override;
    void Update() override;
    // How many pieces are falling now.
    int falling() const;

private:
    struct Piece {
        engine::Ref<engine::RectTransform> rect;
        engine::Vector2 at;
        float speed = 0, sway = 0, phase = 0, turn = 0, width = 0;
    };
    void Create();
    void Launch(Piece& piece, float above);
    void Place(const Piece& piece) const;

    std::vector<Piece> pieces_;
    std::minstd_rand random_{20250617};
    float elapsed_ = 0;
};

}  // namespace game

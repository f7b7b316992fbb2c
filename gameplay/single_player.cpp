/*
 * Puts the figure into its one fixed animation whenever it is enabled.
 */
#include "gameplay/single_player.h"

namespace game {

void SinglePlayer::OnEnable() {
    if (animator) animator->SetInteger("AnimeNum", kStandingAnimation);
}

}  // namespace game

#pragma once

namespace game {

// The size choices of the direct network's banner in single-banner mode.
enum class BannerSize { Banner, AdaptiveBanner, AdaptiveHalfCenter, MediumRectangle, IABBanner, Leaderboard };

}  // namespace game

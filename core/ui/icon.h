#pragma once

#include "core/ui/graphic.h"

#include <cstdint>
#include <string>

namespace engine {

// A pictogram from the interface's icon font, picked by code point and drawn as large as
// its rect allows, centred. Where the icon font is missing the painter writes `fallback`
// in the rect instead (nothing when it is empty, as beside a caption that says it already).
class Icon : public Graphic {
public:
    uint32_t codePoint = 0;
    std::string fallback;

    // The pictograms the game uses (Font Awesome 4 code points).
    static constexpr uint32_t kPause = 0xF04C;
    static constexpr uint32_t kReset = 0xF01E;     // a turning arrow
    static constexpr uint32_t kGear = 0xF085;      // two cogs: the garage
    static constexpr uint32_t kSettings = 0xF013;  // one cog
    static constexpr uint32_t kSound = 0xF028;
    static constexpr uint32_t kCoin = 0xF111;      // a disc ...
    static constexpr uint32_t kCoinMark = 0xF155;  // ... with a dollar on it
    static constexpr uint32_t kHeart = 0xF004;
    static constexpr uint32_t kStar = 0xF005;
    static constexpr uint32_t kStarOutline = 0xF006;  // a star not (yet) given or earned
    static constexpr uint32_t kStarHalf = 0xF123;     // half filled, half outline: a rating's last half star
    static constexpr uint32_t kBus = 0xF207;
    static constexpr uint32_t kPlay = 0xF04B;
    static constexpr uint32_t kGift = 0xF06B;
    static constexpr uint32_t kClock = 0xF017;
    static constexpr uint32_t kTrophy = 0xF091;
    static constexpr uint32_t kVideo = 0xF144;    // a play button in a circle: watch to earn
    static constexpr uint32_t kGamepad = 0xF11B;
    static constexpr uint32_t kShield = 0xF132;
    static constexpr uint32_t kPower = 0xF011;
    static constexpr uint32_t kLock = 0xF023;
    static constexpr uint32_t kMapMarker = 0xF041;  // a pin: where something happened
    static constexpr uint32_t kWheel = 0xF1CD;      // a ring with four spokes: the on-screen steering wheel
    static constexpr uint32_t kAll[] = {kPause, kReset, kGear,  kSettings, kSound,   kCoin,  kCoinMark, kHeart, kStar, kBus,
                                        kStarOutline, kStarHalf,
                                        kPlay,  kGift,  kClock, kTrophy,   kVideo,   kGamepad, kShield, kPower, kLock,
                                        kMapMarker, kWheel};
};

}  // namespace engine

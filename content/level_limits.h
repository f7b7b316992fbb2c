#pragma once

#include "core/storage/json_reader.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// How much a level file may hold: far above any level the game ships (the largest has 184
// props, 22 roads, 11 barriers, 20 route points), low enough that a level that loads also
// plays, tears down and is checked in reasonable time. assets/levels/README.md lists them.
struct LevelLimits {
    static constexpr size_t kRoads = 500;
    static constexpr size_t kWater = 100;
    static constexpr size_t kProps = 5000;
    static constexpr size_t kPedestrians = 200;
    static constexpr size_t kPathPoints = 500;  // of one pedestrian's path
    static constexpr size_t kCoins = 2000;
    static constexpr size_t kTriggers = 500;
    static constexpr size_t kLights = 64;
    static constexpr size_t kRoutePoints = 2000;  // of each leg of a mission's route
    static constexpr size_t kGround = 200;
    static constexpr size_t kBarriers = 2000;

    // The objects of the list `key` of `holder`, at least `minCount` and at most `limit`;
    // absent reads as none when `minCount` is 0. A longer list is refused naming the member.
    static std::vector<engine::JsonReader> Objects(const engine::JsonReader& holder, std::string_view key,
                                                   size_t minCount, size_t limit) {
        if (minCount == 0 && !holder.Has(key)) return {};
        return holder.Objects(key, minCount, limit);
    }
    // The points of `key`, at least `minCount` and at most `limit`.
    static std::vector<engine::Vector3> Points(const engine::JsonReader& holder, std::string_view key, size_t minCount,
                                       size_t limit) {
        std::vector<engine::Vector3> points = holder.Points(key, minCount);
        if (points.size() > limit)
            holder.Fail(key, "has " + std::to_string(points.size()) + " entries, at most " + std::to_string(limit) +
                                 " make sense");
        return points;
    }
};

}  // namespace game

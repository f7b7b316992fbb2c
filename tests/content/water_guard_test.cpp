#include "content/road_embankment.h"
#include "content/water_guard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

namespace game {
namespace {

namespace fs = std::filesystem;
const fs::path kAssets = ST_ASSETS_DIR;

float NearestRoad(const EnvironmentData& data, float x, float z) {
    float nearest = 1e9f;
    for (const VolumeData& road : data.roads) nearest = std::min(nearest, RoadEmbankment::DistanceOutside(road, x, z));
    return nearest;
}

// Every shipped shore a road runs near has its posts: no metre of it beside a road lacks
// one within a post's spacing, and none stands on a road, a bridge or in the water.
TEST(WaterGuard, EveryShoreBesideARoadInTheShippedWorldsIsMarked) {
    int marked = 0;
    for (int number = 1; number <= 3; ++number) {
        SCOPED_TRACE("offroad" + std::to_string(number));
        EnvironmentData data;
        ASSERT_TRUE(LoadEnvironmentData(kAssets / "environments" / ("offroad" + std::to_string(number) + ".json"), data));
        const auto posts = WaterGuard::Posts(data);
        for (const auto& post : posts) {
            EXPECT_GE(NearestRoad(data, post.x, post.z), WaterGuard::kClearOfRoad) << post.x << ", " << post.z;
            for (const VolumeData& water : data.water)
                EXPECT_GT(RoadEmbankment::DistanceOutside(water, post.x, post.z), 0) << water.name;
        }
        for (const VolumeData& water : data.water) {
            const float hx = water.size.x / 2 + WaterGuard::kOffset, hz = water.size.z / 2 + WaterGuard::kOffset;
            // The shore a metre out, walked a metre at a time (the shipped water is not turned).
            for (float x = -hx; x <= hx; x += 1)
                for (float z : {-hz, hz}) {
                    const float wx = water.center.x + x, wz = water.center.z + z;
                    const float road = NearestRoad(data, wx, wz);
                    bool wet = false;
                    for (const VolumeData& other : data.water) wet = wet || RoadEmbankment::DistanceOutside(other, wx, wz) <= 0;
                    if (road > 8 || road < 2 || wet) continue;
                    const bool near = std::any_of(posts.begin(), posts.end(), [&](const engine::Vector3& p) {
                        return std::hypot(p.x - wx, p.z - wz) <= WaterGuard::kSpacing;
                    });
                    EXPECT_TRUE(near) << water.name << " shore at " << wx << ", " << wz;
                    ++marked;
                }
        }
    }
    EXPECT_GT(marked, 50) << "the shipped worlds have shores beside roads";
}

}  // namespace
}  // namespace game

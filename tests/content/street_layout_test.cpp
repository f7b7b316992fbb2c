#include "content/street_layout.h"

#include "content/road_embankment.h"
#include "core/math/quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game {
namespace {

using Span = StreetLayout::Span;

VolumeData Road(const char* name, engine::Vector3 center, float sizeX, float sizeZ) {
    return {name, center, {sizeX, 0.5f, sizeZ}};
}

// A main street along x (z from -4 to 4) and a side street meeting its north side at x = 0.
const std::vector<VolumeData> kTee = {Road("Main", {0, -0.25f, 0}, 100, 8), Road("Side", {0, -0.25f, 30}, 8, 52)};

// The main street's north side: its second long edge turns outward towards +z.
StreetLayout::Edge NorthSide() {
    for (const auto& edge : StreetLayout::EdgesOf(kTee[0]))
        if (edge.outward.z > 0.9f) return edge;
    return {};
}

TEST(StreetLayout, ARoadCoversExactlyTheFootprintItsDistanceGives) {
    // Turned roads, points on a grid through them and on their very edges and corners.
    for (float yaw : {0.0f, 17.0f, 90.0f, 133.0f, -61.0f}) {
        VolumeData road = Road("Turned", {12.5f, 0, -7.25f}, 31, 6);
        road.yaw = yaw;
        int covered = 0;
        for (float along = -20; along <= 20; along += 0.25f)
            for (float across = -5; across <= 5; across += 0.25f) {
                const float r = yaw * engine::Quaternion::kDegToRad;
                // Back from the road's axes (the inverse of the turn DistanceOutside undoes).
                const float x = road.center.x + along * std::cos(r) + across * std::sin(r);
                const float z = road.center.z - along * std::sin(r) + across * std::cos(r);
                const bool expected = RoadEmbankment::DistanceOutside(road, x, z) <= 0;
                ASSERT_EQ(RoadEmbankment::Covers(road, x, z), expected) << yaw << " " << along << " " << across;
                covered += expected;
            }
        EXPECT_GT(covered, 1000) << yaw;
    }
}

TEST(StreetLayout, TheKerbBreaksWhereASideStreetJoins) {
    const auto edge = NorthSide();
    ASSERT_FLOAT_EQ(edge.length, 100);
    const auto spans = StreetLayout::FreeSpans(edge, 0.15f, 0.3f, 0, kTee, {});
    ASSERT_EQ(spans.size(), 2u);
    // The side street covers x from -4 to 4: 46 to 54 metres along the edge from x = -50.
    const bool fromWest = edge.direction.x > 0;
    const Span gap = fromWest ? Span{spans[0].to, spans[1].from} : Span{100 - spans[1].from, 100 - spans[0].to};
    EXPECT_NEAR(gap.from, 46, 0.26f);
    EXPECT_NEAR(gap.to, 54, 0.26f);
    // Both ends of the street are free, so the kerb reaches round its corners.
    EXPECT_FLOAT_EQ(spans.front().from, -0.3f);
    EXPECT_FLOAT_EQ(spans.back().to, 100.3f);
}

TEST(StreetLayout, NothingLinesTheEdgeOverWater) {
    const std::vector<VolumeData> water = {{"Pond", {20, -1, 6}, {10, 2, 4}}};
    const auto edge = NorthSide();
    const auto spans = StreetLayout::FreeSpans(edge, 1.4f, 0, 0, {kTee[0]}, water);
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_NEAR(spans[0].to - spans[0].from + spans[1].to - spans[1].from, 90, 0.5f);
}

struct JunctionCase {
    const char* name;
    std::vector<VolumeData> roads;
    size_t road;
    std::vector<int> headings;  // of the entries, in order along the road
};

class Junctions : public ::testing::TestWithParam<JunctionCase> {};

TEST_P(Junctions, AreFoundWhereARoadMeetsAnother) {
    const auto& c = GetParam();
    const auto entries = StreetLayout::JunctionEntries(c.road, c.roads);
    std::vector<int> headings;
    for (const auto& entry : entries) headings.push_back(entry.heading);
    EXPECT_EQ(headings, c.headings);
}

const JunctionCase kJunctions[] = {
    // The side street ends at the main one: traffic heading back down it (towards -z) arrives.
    {"SideStreetEndsAtTheMainOne", kTee, 1, {-1}},
    {"TheMainStreetRunsOn", kTee, 0, {}},
    {"CrossingRoadsStopBothWays",
     {Road("A", {0, -0.25f, 0}, 100, 8), Road("B", {0, -0.25f, 0}, 8, 100)}, 0, {+1, -1}},
    {"PiecesOfOneRoadAreNoJunction",
     {Road("A", {-45, -0.25f, 0}, 100, 8), Road("A", {45, -0.25f, 0}, 100, 8)}, 0, {}},
    {"NoRoomBeforeTheJunction", {Road("Bay", {0, -0.25f, 9}, 8, 10), kTee[0]}, 0, {}},
};

INSTANTIATE_TEST_SUITE_P(StreetLayout, Junctions, ::testing::ValuesIn(kJunctions),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(StreetLayout, ASideStreetsEntryLiesAtItsEnd) {
    const auto entries = StreetLayout::JunctionEntries(1, kTee);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_NEAR(entries[0].along, -26, 0.3f);  // the side street's south end, at the main street's side
}

TEST(StreetLayout, WhatStandsOnAPavementIsLiftedOntoIt) {
    EnvironmentData town;
    town.roads = kTee;
    const float onTop = StreetLayout::kPavementRise + RoadEmbankment::kTuck;
    EXPECT_FLOAT_EQ(StreetLayout::LiftOntoPavement(town, {20, -0.5f, 5.5f}), onTop) << "a lamp beside the road";
    EXPECT_EQ(StreetLayout::LiftOntoPavement(town, {20, -0.5f, 2}), 0) << "on the road";
    EXPECT_EQ(StreetLayout::LiftOntoPavement(town, {20, -0.5f, 4.1f}), 0) << "on the kerb's line";
    EXPECT_EQ(StreetLayout::LiftOntoPavement(town, {20, -0.5f, 12}), 0) << "out in the grass";
    EnvironmentData country = town;
    country.roadside = Roadside::Verge;
    EXPECT_EQ(StreetLayout::LiftOntoPavement(country, {20, -0.5f, 5.5f}), 0) << "no pavements in the country";
}

}  // namespace
}  // namespace game

/*
 * Covers the state kept by a line renderer, a particle effect, a material and the fog settings,
 * without looking at drawn output. A recurring rule is that a bad value is logged as an error and
 * the earlier value stays. The particle test depends on frames of 1/60 s to place the end of an
 * effect exactly.
 */
#include "core/graphics/line_renderer.h"
#include "core/system/logger.h"
#include "core/graphics/material.h"
#include "core/graphics/particle_effect.h"
#include "core/graphics/render_settings.h"
#include "tests/support/engine_fixture.h"

#include <vector>

namespace engine {
namespace {

using testing::EngineTest;

class RenderComponentsTest : public EngineTest {};

TEST_F(RenderComponentsTest, LineRendererKeepsItsPointsAndRefusesBadIndices) {
    GameObject* object = Make("route");
    object->transform()->SetPosition({10, 0, 0});
    auto* line = object->AddComponent<LineRenderer>();
    // New points start at zero, so point 0 can be left unset and still be checked below.
    line->SetPositionCount(2);
    line->SetPosition(1, {0, 0, 5});
    LogCapture capture;
    line->SetPosition(2, {9, 9, 9});
    line->SetPositionCount(-1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "index 2 is out of range (2 positions)"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "is negative"));
    // Neither refused call resized the list or changed a point.
    EXPECT_EQ(line->positions(), (std::vector<Vector3>{{0, 0, 0}, {0, 0, 5}}));

    line->useWorldSpace = false;  // points follow the object
    // The stored points are now offsets, and the object's x of 10 is added to them.
    EXPECT_EQ(line->WorldPositions(), (std::vector<Vector3>{{10, 0, 0}, {10, 0, 5}}));
    line->SetPositions({{1, 1, 1}});
    EXPECT_EQ(line->positionCount(), 1);
    // Replacing the list shrank it from 2 points to 1. GetPosition gives the point as stored,
    // without the object's offset.
    EXPECT_EQ(line->GetPosition(0), Vector3(1, 1, 1));
}

TEST_F(RenderComponentsTest, ParticleEffectThatDoesNotLoopStopsAfterItsDuration) {
    auto* splash = Make("splash")->AddComponent<ParticleEffect>();
    splash->kind = ParticleKind::Splash;
    splash->loop = false;
    splash->duration = 0.5f;
    splash->Play();
    splash->Play();  // already playing: no restart
    // The duration of 0.5 s is 30 frames, so the effect still plays after 29 and stops in the next
    // one.
    Frames(29);
    EXPECT_TRUE(splash->isPlaying());
    Frames(1);
    EXPECT_FALSE(splash->isPlaying());
    EXPECT_EQ(splash->playCount(), 1);

    splash->loop = true;
    splash->Play();
    Frames(120);
    EXPECT_TRUE(splash->isPlaying());
    // A looping effect has no end of its own, but disabling the component stops it.
    splash->SetEnabled(false);
    EXPECT_FALSE(splash->isPlaying());
}

TEST_F(RenderComponentsTest, MaterialTexturePlacementIsPerPropertyAndSettingsRefuseBadFog) {
    Material road("road");
    road.SetTextureOffset("_MainTex", {0.25f, 0});
    road.SetTextureScale("_DetailTex", {4, 4});
    EXPECT_EQ(road.mainTextureOffset(), Vector2(0.25f, 0));
    // Setting the offset alone leaves the scale at its default of one, and below, setting the
    // scale alone leaves the offset at zero.
    EXPECT_EQ(road.GetTextureScale("_MainTex"), Vector2::one());
    EXPECT_EQ(road.GetTextureOffset("_DetailTex"), Vector2::zero());
    EXPECT_EQ(road.GetTextureScale("_DetailTex"), Vector2(4, 4));

    RenderSettings::SetFogDensity(0.05f);
    LogCapture capture;
    RenderSettings::SetFogDensity(-1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Fog density"));
    // The refused density left the earlier one in place.
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), 0.05f);
}

}  // namespace
}  // namespace engine

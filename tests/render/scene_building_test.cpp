#include "core/graphics/animator.h"
#include "core/graphics/line_renderer.h"
#include "core/graphics/particle_effect.h"
#include "render/frustum.h"
#include "render/line_ribbon.h"
#include "render/particle_simulator.h"
#include "render/primitive_meshes.h"
#include "render/procedural_motion.h"
#include "render/text_layout.h"
#include "tests/support/engine_fixture.h"

#include <cmath>

namespace render::test {
namespace {

using engine::Vector3;

class SceneBuildingTest : public engine::testing::EngineTest {};

TEST_F(SceneBuildingTest, RibbonLiesFlatFacingUpAndNarrowsFromStartToEndWidth) {
    auto* line = Make("route")->AddComponent<engine::LineRenderer>();
    line->SetPositions({{0, 0, 0}, {0, 0, 10}});
    line->startWidth = 2;
    line->endWidth = 0.5f;
    // Two points make one segment, a quad of two triangles.
    MeshData mesh = LineRibbon::Build(*line);
    ASSERT_EQ(mesh.triangleCount(), 2u);
    float startHalf = 0, endHalf = 0;
    // The line runs along z, so its width lies along x and z alone tells the two ends apart. The
    // largest |x| at an end is half its width: 2 gives 1 and 0.5 gives 0.25.
    for (const Vertex& v : mesh.vertices) {
        EXPECT_EQ(v.normal, Vector3::up());
        EXPECT_FLOAT_EQ(v.position.y, LineRibbon::kLift);
        (v.position.z == 0 ? startHalf : endHalf) = std::max(v.position.z == 0 ? startHalf : endHalf, std::fabs(v.position.x));
    }
    EXPECT_FLOAT_EQ(startHalf, 1);
    EXPECT_FLOAT_EQ(endHalf, 0.25f);
    line->SetPositions({{0, 0, 0}});
    EXPECT_TRUE(LineRibbon::Build(*line).vertices.empty());  // one point is no line
}

TEST_F(SceneBuildingTest, PrimitiveFacesPointOutwards) {
    for (auto kind : {engine::PrimitiveKind::Box, engine::PrimitiveKind::Cylinder, engine::PrimitiveKind::Sphere,
                      engine::PrimitiveKind::Capsule, engine::PrimitiveKind::Plane}) {
        MeshData mesh = PrimitiveMeshes::Build(kind);
        ASSERT_GT(mesh.triangleCount(), 0u);
        // The mesh is read as separate triangles, three vertices in a row to each face; the normal
        // of the first stands for the face.
        for (size_t i = 0; i < mesh.vertices.size(); i += 3) {
            Vector3 middle = (mesh.vertices[i].position + mesh.vertices[i + 1].position + mesh.vertices[i + 2].position) / 3;
            // The shapes surround the origin, so the middle of a face also points outwards. The
            // plane passes through the origin, where that direction would lie in the face and give
            // a dot product of 0, so it is compared with up.
            Vector3 outward = kind == engine::PrimitiveKind::Plane ? Vector3::up() : middle;
            ASSERT_GT(Vector3::Dot(mesh.vertices[i].normal, outward), 0) << static_cast<int>(kind) << " face " << i / 3;
        }
    }
}

TEST_F(SceneBuildingTest, AnimatorParametersBecomeBobSitAndHingeMotion) {
    auto* animator = Make("passenger")->AddComponent<engine::Animator>();
    EXPECT_FALSE(ProceduralPose::Of(*animator, 0.3).moved());  // nothing declared: still
    animator->SetBool("Walk", true);
    float highest = 0;
    // Sampling a whole second finds the top of the bob without knowing its phase.
    for (double t = 0; t < 1; t += 0.01) highest = std::max(highest, ProceduralPose::Of(*animator, t).offset.y);
    EXPECT_NEAR(highest, ProceduralPose::kBobHeight, 0.005f);
    // Walking is switched off first so that no bob is added to the sitting height.
    animator->SetBool("Walk", false);
    animator->Play("Sit");
    EXPECT_FLOAT_EQ(ProceduralPose::Of(*animator, 0).offset.y, -ProceduralPose::kSitDrop);

    auto* door = Make("door")->AddComponent<engine::Animator>();
    door->SetFloat("Open", 1);
    // A quarter turn takes (1, 0, 0) to z = 1 or z = -1; the absolute value below accepts either
    // swing direction.
    Vector3 edge = ProceduralPose::Of(*door, 0).rotation * Vector3::right();
    EXPECT_NEAR(edge.x, 0, 1e-5f);  // a quarter turn about the hinge
    EXPECT_NEAR(std::fabs(edge.z), 1, 1e-5f);
}

// A figure's arms and legs, which hang down from their joints.
TEST_F(SceneBuildingTest, FiguresSwingTheirLimbsWalkingSitWithLegsForwardAndLieWhenHit) {
    auto* figure = Make("figure")->AddComponent<engine::Animator>();
    // Turns a limb that points straight down and returns where it points now: z is 0 when it hangs
    // and 1 when it is level and forward.
    auto hanging = [&](const char* limb, double t) { return ProceduralPose::LimbTurn(*figure, limb, t) * Vector3::down(); };
    EXPECT_EQ(ProceduralPose::LimbTurn(*figure, "Head", 0.2), engine::Quaternion::identity());
    EXPECT_NEAR(hanging("LegL", 0.2).z, 0, 1e-5f) << "standing: legs straight down";

    figure->Play("Walk");
    bool apart = false;
    for (double t = 0; t < 1; t += 0.05) {
        const float left = hanging("LegL", t).z, right = hanging("LegR", t).z;
        // Opposite signs give a negative product. The small tolerance covers the moments when both
        // legs pass through the middle.
        EXPECT_LE(left * right, 1e-6f) << "one leg forward while the other is back, t " << t;
        EXPECT_GE(right * hanging("ArmL", t).z, -1e-6f) << "the left arm goes with the right leg, t " << t;
        // Limbs that never moved would pass both sign checks with zeros, so a real swing must be
        // seen at least once.
        apart = apart || std::fabs(left - right) > 0.5f;
    }
    EXPECT_TRUE(apart) << "the legs swing";

    figure->Play("Sittng idle");  // the state seated passengers play
    EXPECT_NEAR(hanging("LegR", 0.2).z, 1, 1e-4f) << "thighs forward, along the seat";
    EXPECT_FLOAT_EQ(ProceduralPose::Of(*figure, 0).offset.y, -ProceduralPose::kSitDrop);

    figure->Play("Idle");
    // Lying down tips the up direction until it is level, so its y drops from 1 to 0.
    figure->SetTrigger("isDead");
    EXPECT_NEAR(std::fabs((ProceduralPose::Of(*figure, 0).rotation * Vector3::up()).y), 0, 1e-5f) << "lying down";
}

TEST_F(SceneBuildingTest, PlayingEffectEmitsAtItsRateAndParticlesOutliveItsStop) {
    auto* effect = Make("confetti")->AddComponent<engine::ParticleEffect>();
    effect->emissionRate = 50;
    effect->Play();
    // The simulator is not handed the effect; it finds playing effects itself.
    ParticleSimulator simulator;
    for (int i = 0; i < 30; ++i) simulator.Step(1.0f / 60);
    // 30 steps of 1/60 s make half a second, and 50 a second then gives 25, with one either way
    // for rounding.
    EXPECT_NEAR(static_cast<double>(simulator.particleCount()), 25, 1);
    effect->Stop();
    simulator.Step(0.1f);
    EXPECT_GT(simulator.particleCount(), 20u);
    // 40 steps of 0.1 s are four seconds, longer than the oldest or youngest particle can last.
    for (int i = 0; i < 40; ++i) simulator.Step(0.1f);  // confetti lives three seconds
    EXPECT_EQ(simulator.particleCount(), 0u);
}

TEST(FrustumTest, SeesSpheresThatReachIntoTheViewOnly) {
    // A camera at the origin looking along +z, 60 degrees up and across, 0.3 to 100 m.
    const Frustum view(Matrix4::Perspective(60, 1, 0.3f, 100) * Matrix4::View(Vector3::zero(), engine::Quaternion::identity()));
    struct Case {
        Vector3 centre;
        float radius;
        bool seen;
    };
    // The sides lean by 30 degrees, so the distance to one is the sideways gap times cos 30. At z
    // = 10, 6.5 is 0.73 outside, 0.63 from the plane and within the radius of 1; 7 is 1.23
    // outside, 1.06 away and just out of reach.
    const Case cases[] = {
        {{0, 0, 10}, 1, true},      // straight ahead
        {{0, 0, -5}, 1, false},     // behind
        {{0, 0, -1}, 2, true},      // behind, but big enough to reach past the near plane
        {{0, 0, 102}, 1, false},    // past the far plane
        {{0, 0, 100.5f}, 1, true},  // straddling it
        {{50, 0, 10}, 1, false},    // far off to the right
        {{6.5f, 0, 10}, 1, true},   // its edge crosses the right side (5.77 m off the axis there)
        {{0, -7, 10}, 1, false},    // below the bottom
    };
    for (const Case& c : cases)
        EXPECT_EQ(view.Sees(c.centre, c.radius), c.seen) << c.centre.x << ", " << c.centre.y << ", " << c.centre.z;
}

TEST(TextLayoutTest, WrapsWordsAtTheRectAndAlignsLines) {
    // Every character is 10 px wide at size 20.
    auto measure = [](const std::string& text, size_t, float size) { return static_cast<float>(text.size()) * size / 2; };
    std::vector<engine::TextRun> runs{{"aaa bbb", {}, false, false, 0}, {" cc\ndd", {}, false, false, 0}};
    auto pieces = TextLayout::Arrange(runs, 20, 1, engine::TextAnchor::LowerRight, 0, 0, 80, 100, measure);
    // The pieces are words, not lines: two on the first line and one on each of the others. The
    // space before "cc" is dropped because the line breaks there.
    ASSERT_EQ(pieces.size(), 4u);
    // "aaa" fits, " bbb" would reach 70 and " cc" 100: lines "aaa bbb", "cc", "dd".
    EXPECT_EQ(pieces[0].text, "aaa");
    EXPECT_EQ(pieces[2].text, "cc");
    EXPECT_FLOAT_EQ(pieces[0].x, 10);  // right-aligned: 70 px of text in 80
    EXPECT_FLOAT_EQ(pieces[2].x, 60);
    // y is the top of a line, and lines are 20 px high here: the last of three starts at 100 - 20
    // = 80 and the first at 100 - 60 = 40.
    EXPECT_FLOAT_EQ(pieces[3].y, 80);  // bottom line ends at the rect's bottom
    EXPECT_FLOAT_EQ(pieces[0].y, 40);
}

TEST(TextLayoutTest, ASingleLineIsCutWithAnEllipsisBetweenCharacters) {
    // Every byte is 10 px wide at size 20, the ellipsis (three bytes) 30 px.
    auto measure = [](const std::string& text, size_t, float size) { return static_cast<float>(text.size()) * size / 2; };
    const struct {
        std::string text;
        float width;
        std::vector<std::string> pieces;
    } cases[] = {
        {"short one", 100, {"short", " one"}},                 // fits: as it is
        {"aaa bbbbbb cc", 100, {"aaa", " bbb\u2026"}},         // cut inside a word
        {"aaaaaa bbb", 90, {"aaaaaa\u2026"}},                  // cut at a space: no space before the ellipsis
        {"two\nlines here", 120, {"two", " ", "lines\u2026"}},  // a line break reads as a space
        {"\u00e9\u00e9\u00e9\u00e9\u00e9", 80, {"\u00e9\u00e9\u2026"}},  // never half a character
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<engine::TextRun> runs{{c.text, {}, false, false, 0}};
        auto pieces = TextLayout::Arrange(runs, 20, 1, engine::TextAnchor::MiddleLeft, 0, 0, c.width, 30, measure, true);
        std::vector<std::string> texts;
        float right = 0;
        for (const auto& piece : pieces) {
            texts.push_back(piece.text);
            EXPECT_FLOAT_EQ(piece.y, pieces.front().y) << "one line";
            right = piece.x + piece.width;
        }
        EXPECT_EQ(texts, c.pieces);
        EXPECT_LE(right, c.width + 0.5f);
    }
}

}  // namespace
}  // namespace render::test

/*
 * Checks how a touch on the screen becomes a click on a 2D box, and how a sprite renderer swaps
 * its picture by resource path. The click test feeds touches into the shared input state, runs
 * frames so that they register, and then asks Utility whether the box was hit. Each answer also
 * lands in the static Utility::status, so that field speaks for the latest query. The sprite test
 * points the static sprite library at a temporary folder and has to point it away again at the
 * end.
 */
#include "core/physics/box_collider_2d.h"
#include "core/graphics/camera.h"
#include "core/input/input_state.h"
#include "core/system/logger.h"
#include "core/assets/sprite_library.h"
#include "core/graphics/sprite_renderer.h"
#include "core/scene/transform.h"
#include "device/app_controller_zentra.h"
#include "device/utility.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/png_writer.h"
#include "tests/support/temporary_folder.h"

#include <fstream>

namespace game {
namespace {

using engine::Vector2;

// An orthographic main camera at the origin: 72 screen pixels a world unit on 1280 x 720,
// the screen's middle (640, 360) at world (0, 0).
class UtilityTest : public engine::testing::EngineTest {
protected:
    // The base SetUp runs first, before anything is made. The closing frame lets the new camera
    // and collider go through one update before a test touches them.
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject* eye = Make("Main Camera");
        eye->tag = "MainCamera";
        eye->transform()->SetPosition({0, 0, -10});
        eye->AddComponent<engine::Camera>()->projection = engine::CameraProjection::Orthographic;
        button_ = Make("Button");
        button_->layer = 5;
        box_ = button_->AddComponent<engine::BoxCollider2D>();
        // Centred on the origin, the box reaches one world unit, or 72 pixels, to each side:
        // screen x from 568 to 712.
        box_->size = {2, 2};
        Frames(1);
    }
    engine::InputState& input() { return engine::InputState::Current(); }

    engine::GameObject* button_ = nullptr;
    engine::BoxCollider2D* box_ = nullptr;
};

TEST_F(UtilityTest, AButtonIsClickedOnlyByASingleTouchThatHasJustBegunOnIt) {
    // Screen y grows upwards here: 324 is 36 pixels below the middle, and -36 / 72 gives -0.5.
    const Vector2 onButton{640 + 36, 360 - 36};  // world (0.5, -0.5)
    const uint32_t buttons = 1u << 5;
    EXPECT_FALSE(Utility::isClicked_2D(box_, buttons)) << "no touch";

    input().BeginTouch(1, onButton);
    Frames(1);
    EXPECT_TRUE(Utility::isClicked_2D(box_, buttons));
    EXPECT_TRUE(Utility::status);
    EXPECT_TRUE(Utility::isClicked_2D(box_));
    EXPECT_EQ(Utility::isClicked_2D(), box_);
    // The mask covers every layer but 5. The touch itself is still valid, so the refusal comes
    // from the layer, and it also overwrites the true left in status.
    EXPECT_FALSE(Utility::isClicked_2D(box_, ~buttons)) << "another layer asked";
    EXPECT_FALSE(Utility::status);
    EXPECT_EQ(Utility::getPositionVector3(false).x, onButton.x);
    EXPECT_NEAR(Utility::getPositionVector2().x, 0.5f, 1e-4f);

    Frames(1);  // held, no longer just begun
    EXPECT_FALSE(Utility::isClicked_2D(box_, buttons));
    EXPECT_EQ(Utility::isClicked_2D(), nullptr);
    EXPECT_EQ(Utility::getPositionVector3(false).x, 0) << "only a touch that has just begun";
    EXPECT_EQ(Utility::getPositionVector3(true).x, onButton.x) << "any single touch";
    // The ended touch needs frames to drop out, or it would count as a second finger in the next
    // step.
    input().EndTouch(1);
    Frames(2);

    // One of the two fingers is on the button, so it is their number that makes the query fail,
    // not their place.
    input().BeginTouch(2, onButton);
    input().BeginTouch(3, {100, 100});
    Frames(1);
    EXPECT_FALSE(Utility::isClicked_2D(box_, buttons)) << "two fingers are not a tap";
    EXPECT_FALSE(Utility::isTouched());
    input().EndTouch(2);
    input().EndTouch(3);
    Frames(2);

    input().BeginTouch(4, {640 + 100, 360});  // world (1.39, 0): beside it
    Frames(1);
    EXPECT_FALSE(Utility::isClicked_2D(box_, buttons));
    EXPECT_EQ(Utility::isClicked_2D(), nullptr);
    input().EndTouch(4);
    Frames(2);

    AppController_Zentra::CollidersOff({button_}, false);
    input().BeginTouch(5, onButton);
    Frames(1);
    EXPECT_FALSE(Utility::isClicked_2D(box_)) << "its collider is off";
    // No frame runs between the two queries, so touch 5 still counts as just begun and the
    // collider switch alone changes the answer.
    AppController_Zentra::CollidersOff({button_}, true);
    EXPECT_TRUE(Utility::isClicked_2D(box_));
}

TEST_F(UtilityTest, ChangeSpriteLoadsAPictureByResourcePathAndKeepsTheOldOneWhenThereIsNone) {
    engine::test::TemporaryFolder data("st-sprites");
    std::filesystem::create_directories(data.path() / "sprites");
    std::vector<uint8_t> rgba(3 * 2 * 4, 255);
    rgba[0] = 10;  // the top-left pixel's red
    const auto png = engine::test::EncodePng(3, 2, rgba);
    // The unnamed stream closes at the end of the statement, so the whole picture is on disk
    // before the library reads it.
    std::ofstream(data.path() / "sprites" / "bus.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                                              static_cast<std::streamsize>(png.size()));
    std::ofstream(data.path() / "sprites" / "broken.png") << "not a picture";
    engine::SpriteLibrary::SetFolder(data.path());

    auto* renderer = Make("Bus")->AddComponent<engine::SpriteRenderer>();
    Utility::ChangeSprite(renderer, "sprites/bus");
    ASSERT_TRUE(renderer->sprite);
    EXPECT_EQ(renderer->sprite->width, 3);
    EXPECT_EQ(renderer->sprite->height, 2);
    // Row 1, column 0, four bytes a pixel: index (1 * 3 + 0) * 4 = 12 is the red byte marked
    // above.
    EXPECT_EQ(renderer->sprite->pixels[(1 * 3 + 0) * 4], 10) << "rows from the bottom: the top row last";
    EXPECT_EQ(renderer->spriteName, "sprites/bus");

    const auto kept = renderer->sprite;
    for (const char* missing : {"sprites/missing", "sprites/broken", "../outside", "/etc/passwd", ""}) {
        // A fresh capture for each name keeps an error logged for an earlier one from satisfying
        // this check.
        engine::LogCapture log;
        Utility::ChangeSprite(renderer, missing);
        EXPECT_EQ(renderer->sprite, kept) << missing;
        EXPECT_EQ(renderer->spriteName, "sprites/bus") << missing;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ChangeSprite: keeping 'sprites/bus'")) << missing;
    }
    // The folder setting is static and outlives the test, while the temporary folder does not.
    engine::SpriteLibrary::SetFolder({});
}

}  // namespace
}  // namespace game

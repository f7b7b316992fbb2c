#include "content/gameplay_scene_builder.h"
#include "core/graphics/camera.h"
#include "core/scene/game_object.h"
#include "core/ui/rect_transform.h"
#include "core/physics/rigidbody.h"
#include "core/ui/text.h"
#include "core/ui/ui_queries.h"
#include "gameplay/game_manager.h"
#include "tests/render/game_window_fixture.h"

#include <string>

namespace render::test {
namespace {

using engine::Color;
using engine::Vector3;
using game::GameManager;

GameManager& Level() { return *GameManager::instance; }

bool Shown(const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    return object && object->activeInHierarchy();
}

// Mission 2 runs beside the town's lake (x 12..48, z -50..-28), south of it the South Road.
class FailReasonWindowTest : public GameWindowTest {
protected:
    void DriveNorthFrom(Vector3 at, float speed, int frames) {
        engine::Transform& bus = *Level().vehicleObj->transform();
        bus.SetPositionAndRotation(at, engine::Quaternion::identity());
        auto* body = bus.gameObject()->GetComponent<engine::Rigidbody>();
        for (int frame = 0; frame < frames; ++frame) {
            if (body && !body->isKinematic()) body->SetVelocity({0, body->velocity().y, speed});
            RunFrames(1);
        }
    }
};

TEST_F(FailReasonWindowTest, TheLakeIsWarnedOfThenTheFailureSaysWhyAndShowsWhere) {
    ASSERT_TRUE(OpenMissionLevel(1));
    ASSERT_TRUE(engine::UiQueries::PressButton(game::GameplaySceneBuilder::kStartButton));
    RunFrames(30);
    // Off the road towards the shore at 30 km/h: the banner comes before the water.
    DriveNorthFrom({30, 0.6f, -60}, 8.5f, 20);
    EXPECT_TRUE(Shown("WaterWarning"));
    EXPECT_FALSE(Level().isGameOver);
    Picture();  // kept with ST_RENDER_TEST_PICTURES: the warning over the driving view

    DriveNorthFrom({30, 0.6f, -47}, 6, 30);
    ASSERT_TRUE(RunUntil([] { return Level().missionFailPanel->activeInHierarchy(); }, 400));
    RunFrames(30);  // the map settles on the spot
    const PixelImage picture = Picture();
    EXPECT_EQ(Level().failReasonText->text, "Level Failed");
    EXPECT_NE(Level().failWhyText->text.find("water"), std::string::npos) << Level().failWhyText->text;
    ASSERT_TRUE(Shown("FailSpot"));
    // The map is centred on the spot: water round the pin in its middle.
    const ScreenBox map = BoxOf(*engine::GameObject::Find("FailSpot")->GetComponent<engine::RectTransform>());
    const int reach = (map.x1 - map.x0) / 6;
    const ScreenBox middle = map.Around((map.x0 + map.x1) / 2, (map.y0 + map.y1) / 2, reach);
    const int blue = Count(picture, middle, [](const Color& c) { return c.b > c.r + 0.15f && c.b > c.g; });
    EXPECT_GT(blue, reach * reach / 2) << "no water on the map of where it ended";
}

}  // namespace
}  // namespace render::test

#include "content/garage_builder.h"
#include "content/menu_panels_builder.h"
#include "core/graphics/camera.h"
#include "core/graphics/mesh.h"
#include "core/graphics/mesh_renderer.h"
#include "core/scene/transform.h"
#include "core/system/screen.h"
#include "core/ui/rect_transform.h"
#include "core/ui/graphic.h"
#include "core/ui/selectable.h"
#include "core/ui/text.h"
#include "tests/content/game_scenes_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace game::testing {
namespace {

using engine::Vector3;
using M = MenuPanelsBuilder;
using G = GarageBuilder;

// The corners of the box each renderer under `root` fills, in world space.
std::vector<Vector3> Corners(const engine::GameObject& root) {
    std::vector<Vector3> corners;
    for (const engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>()) {
        Vector3 low{-0.5f, -0.5f, -0.5f}, high{0.5f, 0.5f, 0.5f};
        if (renderer->primitive == engine::PrimitiveKind::Mesh && renderer->mesh) {
            const engine::Bounds bounds = renderer->mesh->bounds();
            low = bounds.min();
            high = bounds.max();
        }
        for (int i = 0; i < 8; ++i)
            corners.push_back(renderer->transform()->TransformPoint(
                {i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z}));
    }
    return corners;
}

// The garage as a player steps through it: for every vehicle, once the camera has come to
// rest, the vehicle lies clear of every label and control over it, and nothing of the main
// menu's stage (far off in the same world) shows past the hall's floor.
class GarageViewThreads : public GameScenesTest {};

TEST_F(GarageViewThreads, EachVehicleLiesClearOfTheGaragesLabelsAndNothingElseShows) {
    Launch("MainMenu");
    ASSERT_TRUE(Press(M::kAcceptPolicyButton));
    ASSERT_TRUE(Press(M::kRemindersNoButton));
    ASSERT_TRUE(Press(M::kPlayButton));
    ASSERT_TRUE(Press(M::kMissionModeButton));
    engine::GameObject* cameraObject = engine::GameObject::Find("GarageCamera");
    engine::GameObject* stage = engine::GameObject::Find("Backdrop");
    engine::GameObject* hall = engine::GameObject::Find("Showroom");
    ASSERT_TRUE(cameraObject && stage && hall);
    const engine::Camera& camera = *cameraObject->GetComponent<engine::Camera>();
    // The hall's floor, whose top is the ground the garage camera sees.
    float floorX0 = 1e9f, floorX1 = -1e9f, floorZ0 = 1e9f, floorZ1 = -1e9f;
    for (const Vector3& c : Corners(*hall)) {
        floorX0 = std::min(floorX0, c.x), floorX1 = std::max(floorX1, c.x);
        floorZ0 = std::min(floorZ0, c.z), floorZ1 = std::max(floorZ1, c.z);
    }
    const float width = static_cast<float>(engine::Screen::width()), height = static_cast<float>(engine::Screen::height());
    for (size_t shown = 0; shown < content.vehicles.size(); ++shown) {
        SCOPED_TRACE(content.vehicles[shown].name);
        Frames(180);  // the camera has glided to the vehicle
        const Vector3 eye = cameraObject->transform()->position();

        // Where the vehicle shows: the screen box round its corners.
        engine::GameObject* model = engine::GameObject::Find("Display " + content.vehicles[shown].name);
        ASSERT_TRUE(model);
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Vector3& c : Corners(*model)) {
            const Vector3 p = camera.WorldToScreenPoint(c);
            ASSERT_GT(p.z, 0) << "the vehicle is in front of the camera";
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        EXPECT_TRUE(x0 >= 0 && x1 <= width && y0 >= 0 && y1 <= height) << "the whole vehicle is on screen: " << x0 << "," << y0 << " " << x1 << "," << y1;
        auto clear = [&](const engine::Component& element) {
            const engine::Rect r = element.GetComponent<engine::RectTransform>()->GetWorldRect();
            const bool over = r.x < x1 && x0 < r.xMax() && r.y < y1 && y0 < r.yMax();
            EXPECT_FALSE(over) << element.gameObject()->name() << " lies over the vehicle " << x0 << "," << y0 << " " << x1 << "," << y1
                               << " at " << r.x << "," << r.y << " " << r.xMax() << "," << r.yMax();
        };
        // Its labels and its pictures (the stat bars), all but a backdrop as wide as the screen.
        for (const engine::Graphic* graphic : engine::GameObject::Find("GaragePanel")->GetComponentsInChildren<engine::Graphic>()) {
            const auto* label = dynamic_cast<const engine::Text*>(graphic);
            const bool blank = label && label->text.empty();
            if (graphic->gameObject()->activeInHierarchy() && !blank && graphic->worldRect().width < width) clear(*graphic);
        }
        for (const engine::Selectable* control : engine::UiQueries::ShownControls())
            if (control->GetComponent<engine::RectTransform>()->GetWorldRect().width < width) clear(*control);

        // Every corner of the menu's stage in view lies below the hall's floor.
        for (const Vector3& c : Corners(*stage)) {
            const Vector3 v = camera.WorldToViewportPoint(c);
            if (v.z <= 0 || v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) continue;
            const float t = eye.y / (eye.y - c.y);  // where the line of sight meets the floor's top
            const Vector3 ground = eye + (c - eye) * t;
            const bool hidden = c.y < 0 && t > 0 && t < 1 && ground.x >= floorX0 && ground.x <= floorX1 &&
                                ground.z >= floorZ0 && ground.z <= floorZ1;
            EXPECT_TRUE(hidden) << "the menu's stage shows at " << c.x << ", " << c.y << ", " << c.z;
        }
        if (shown + 1 < content.vehicles.size()) {
            ASSERT_TRUE(Press(G::kNextButton));
        }
    }
}

}  // namespace
}  // namespace game::testing

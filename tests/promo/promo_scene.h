/*
 * Builds the promotion's objects for tests, with helpers to make more readers, managers and
 * panels, fill slots with pictures and find the slot on show. SetUp makes two lists, and a list's
 * number is the index of its reader and manager both in the fixture's vectors and in the
 * container's arrays. Tests change the objects through those pointers, then run frames and look at
 * the result. Panels start hidden, so an active one means the code under test opened it.
 */
#pragma once

#include "ads/show_ads_controller.h"
#include "core/scene/game_object.h"
#include "core/ui/image.h"
#include "core/ui/raw_image.h"
#include "core/system/reachability.h"
#include "core/graphics/texture.h"
#include "promo/chartboost_manager.h"
#include "promo/custom_cross_promotional_reference_container.h"
#include "promo/custom_native_ad_auto_loader.h"
#include "promo/custom_native_advance_ad_auto_loader.h"
#include "promo/json_parsing.h"
#include "promo/show_native_chartboost.h"
#include "tests/support/engine_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace game::test {

// The promotion as a scene holds it: the container with a reader and an image promotion per
// list, the large panel with its trigger, and the ad facade carrying the remote switch.
// Readers are made without addresses; the network tests give them theirs.
class PromoSceneTest : public engine::testing::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        // Fixes the answer, so that results don't depend on the network of the machine running the
        // tests. A test that wants to be offline overrides it again.
        engine::Reachability::Override(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        ads = Make("Ads")->AddComponent<ShowAdsController>();
        ads->showCustomNativeAdsFlag = true;
        container = Make("Promotion")->AddComponent<CustomCrossPromotionalReferenceContainer>();
        for (int list = 0; list < 2; ++list) {
            readers.push_back(MakeReader("Reader" + std::to_string(list)));
            managers.push_back(MakeManager("ImagePromotion" + std::to_string(list)));
            container->jsonParsersArray.emplace_back(readers.back());
            container->chartboostManagersArray.emplace_back(managers.back());
        }
        engine::GameObject* panel = Make("LargePanel");
        // Switched off before the component is added, so the panel isn't enabled while its fields
        // are still empty. It stays off until a test turns it on.
        panel->SetActive(false);
        large = panel->AddComponent<CustomNativeAdvanceAdAutoLoader>();
        large->IconObject = Make("Content", panel->transform());
        large->GameImageArray = Slots(*large->IconObject, 5);
        for (int i = 0; i < 5; ++i) {
            large->GameNamesArray.emplace_back(Make("Name", panel->transform())->AddComponent<engine::Text>());
            large->GameDescriptionArray.emplace_back(Make("Description", panel->transform())->AddComponent<engine::Text>());
        }
        engine::GameObject* trigger = Make("Trigger", panel->transform());
        // Has its own switch besides the panel's, so the trigger can be fired separately.
        trigger->SetActive(false);
        trigger->AddComponent<ShowNativeChartboost>();
        container->customNativeAdvanceAdAutoLoader = large;
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The override isn't part of the scene and would carry over into the next test. It is
        // lifted after the base has torn down.
        engine::Reachability::Override(std::nullopt);
    }

    std::vector<engine::Ref<engine::Image>> Slots(engine::GameObject& parent, int count) {
        std::vector<engine::Ref<engine::Image>> slots;
        for (int i = 0; i < count; ++i)
            slots.emplace_back(Make(("Slot" + std::to_string(i)).c_str(), parent.transform())->AddComponent<engine::Image>());
        return slots;
    }

    // The name goes into the links, as in offline.Reader0.game1, so a test can tell from an opened
    // address which reader and which game it came from. Games count from 1 here, slots from 0.
    JsonParsing* MakeReader(const std::string& name) {
        engine::GameObject* object = Make(name.c_str());
        auto* reader = object->AddComponent<JsonParsing>();
        reader->IconObject = Make("Icons", object->transform());
        reader->GameImageArray = Slots(*reader->IconObject, 5);
        for (int game = 1; game <= 5; ++game)
            Link(*reader, game) = "market://details?id=offline." + name + ".game" + std::to_string(game);
        return reader;
    }

    ChartboostManager* MakeManager(const std::string& name) {
        engine::GameObject* object = Make(name.c_str());
        auto* manager = object->AddComponent<ChartboostManager>();
        engine::GameObject* panel = Make("ChartboostBg", object->transform());
        // Just the panel is hidden. The manager sits on the parent object, which stays active and
        // can load while nothing is shown.
        panel->SetActive(false);
        manager->ChartboostBg = panel;
        manager->ChartboostImage = Make("Picture", panel->transform())->AddComponent<engine::RawImage>();
        manager->GameURL = "market://details?id=offline." + name;
        return manager;
    }

    // A small panel of `list`, enabled with its fields set.
    CustomNativeAdAutoLoader* MakeSmallPanel(CustomPrmotionalListNo list) {
        engine::GameObject* object = Make("SmallPanel");
        object->SetActive(false);
        auto* panel = object->AddComponent<CustomNativeAdAutoLoader>();
        panel->customPrmotionalListNo = list;
        panel->IconObject = Make("Icon", object->transform());
        panel->GameImageArray = Slots(*panel->IconObject, 5);
        panel->crossButton = Make("Close", object->transform());
        panel->label = Make("Caption", object->transform());
        // As the scenes leave them: hidden until the panel shows them.
        for (engine::GameObject* part : {panel->IconObject.get(), panel->crossButton.get(), panel->label.get()})
            part->SetActive(false);
        object->SetActive(true);
        return panel;
    }

    // `game` must be from 1 to 5; Link(reader, 3) picks links[2], the third game's field. The
    // reference is to the field itself, so callers can assign through it.
    static std::string& Link(PromotedGames& games, int game) {
        std::string* links[] = {&games.Game1UrlWithoutInternet, &games.Game2UrlWithoutInternet, &games.Game3UrlWithoutInternet,
                                &games.Game4UrlWithoutInternet, &games.Game5UrlWithoutInternet};
        return *links[game - 1];
    }

    static std::shared_ptr<engine::Texture> Picture() {
        auto texture = std::make_shared<engine::Texture>("icon", 2, 2);
        // 2 * 2 pixels of four bytes make 16. A new texture for each call keeps slots from sharing
        // one.
        texture->pixels.assign(16, 200);
        return texture;
    }

    // Gives the reader of `list` a picture in every slot but those in `missing`.
    void FillSlots(int list, std::vector<int> missing = {}) {
        for (int slot = 0; slot < 5; ++slot) {
            // With missing = {1, 3}, slots 0, 2 and 4 get a picture, while 1 and 3 are set to null
            // and lose one they had before.
            const bool skip = std::find(missing.begin(), missing.end(), slot) != missing.end();
            readers[static_cast<size_t>(list)]->GameImageArray[static_cast<size_t>(slot)]->texture = skip ? nullptr : Picture();
        }
    }

    // The one slot on show, -1 when none or several are.
    static int ShownSlotOf(const PromotedGames& games) {
        int shown = -1;
        for (size_t i = 0; i < games.GameImageArray.size(); ++i) {
            if (!games.GameImageArray[i]->gameObject()->activeSelf()) continue;
            // With slots 1 and 3 active, `shown` is 1 when the loop reaches 3, and the answer is
            // -1. Just the slot's own switch counts, not whether its parent is hidden.
            if (shown >= 0) return -1;
            shown = static_cast<int>(i);
        }
        return shown;
    }

    // Adding 0.5 rounds to the nearest frame: 0.33 s is 19.8 frames and runs 20, where the bare
    // cast would run 19.
    void Wait(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    ShowAdsController* ads = nullptr;
    CustomCrossPromotionalReferenceContainer* container = nullptr;
    // Indexed by list number and filled in SetUp. Readers and managers that a test makes itself
    // are not added here.
    std::vector<JsonParsing*> readers;
    std::vector<ChartboostManager*> managers;
    CustomNativeAdvanceAdAutoLoader* large = nullptr;
};

}  // namespace game::test

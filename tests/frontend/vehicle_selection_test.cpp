/*
 * Tests the garage, where the player steps through vehicles, buys them with coins and takes one on
 * to a level selection panel. BuildGarage assembles a hidden garage and OpenGarage activates it,
 * which is when ownership is read from the preferences, so tests store what they need before
 * opening. A purchase changes the coins, the stored ownership and the open garage's own list, and
 * the tests compare all three. One index stands for the same vehicle in every list. The last tests
 * cover the vehicle a new menu load opens on and the camera that follows the vehicle on show.
 */
#include "frontend/vehicle_selection.h"

#include "core/system/logger.h"
#include "core/storage/player_prefs.h"
#include "core/scene/scene_manager.h"
#include "frontend/selection_camera.h"
#include "progress/preference_keys.h"
#include "tests/frontend/menu_test_fixture.h"

#include <cmath>
#include <string>

namespace game {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Ref;

// The price, stat and name lists in BuildGarage are written out with this many entries, so a
// change here means changing them too.
constexpr int kVehicles = 5;

// The garage panel as the menu scene holds it, hidden until the mode is chosen.
VehicleSelection* BuildGarage() {
    GameObject* garage = GameObject::Create("Garage");
    // Hidden before the component is added, so it wakes only when a test opens it, with its lists
    // filled in and the preferences stored.
    garage->SetActive(false);
    auto* selection = garage->AddComponent<VehicleSelection>();
    // Without a parent the object stands at the scene's root. The main and level panels are made
    // that way, so they can show while the garage itself is hidden.
    auto panel = [](const char* name, bool shown, engine::Transform* parent = nullptr) {
        GameObject* object = GameObject::Create(name, parent);
        object->SetActive(shown);
        return object;
    };
    for (int i = 0; i < kVehicles; ++i) {
        GameObject* model = panel(("Vehicle" + std::to_string(i)).c_str(), false);
        // The models stand 10 units apart, so the camera test can tell from x which vehicle is
        // being followed: vehicle 2 is at 20.
        model->transform()->SetPosition({10.0f * i, 0, 0});
        selection->vehicles.push_back(model);
    }
    selection->prices = {0, 100, 250, 400, 1000};
    selection->race = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    selection->brake = {0.5f, 0.5f, 0.7f, 0.9f, 1.0f};
    selection->handling = {0.3f, 0.6f, 0.6f, 0.8f, 0.9f};
    selection->raceFillBar = GameObject::Create("Race", garage->transform())->AddComponent<engine::Image>();
    selection->brakeFillBar = GameObject::Create("Brake", garage->transform())->AddComponent<engine::Image>();
    selection->handlingFillBar = GameObject::Create("Handling", garage->transform())->AddComponent<engine::Image>();
    // Starts the bars empty, so the stat test sees them climb towards the vehicle's values.
    for (auto* bar : {selection->raceFillBar.get(), selection->brakeFillBar.get(), selection->handlingFillBar.get()})
        bar->SetFillAmount(0);
    selection->priceText = GameObject::Create("Price", garage->transform())->AddComponent<engine::Text>();
    selection->selectButton = panel("Select", true, garage->transform());
    selection->buyButton = panel("Buy", false, garage->transform());
    selection->nextButton = panel("Next", true, garage->transform());
    selection->prevButton = panel("Previous", true, garage->transform());
    selection->notEnoughCashPanel = panel("NotEnoughCash", false);
    selection->storePanel = panel("Store", false);
    selection->mainPanel = panel("MainPanel", false);
    selection->levelSelectionPanel = panel("MissionLevels", false);
    selection->levelSelectionPanelParkingMode = panel("ParkingLevels", false);
    selection->selectioncamera = panel("GarageCamera", false);
    selection->env = panel("GarageEnvironment", false);
    selection->names = {"City Bus", "Minibus", "School Bus", "Electric Shuttle", "Touring Coach"};
    selection->confirmPanel = panel("ConfirmPurchase", false);
    selection->confirmText = GameObject::Create("Question", selection->confirmPanel->transform())->AddComponent<engine::Text>();
    selection->celebrationPanel = panel("Celebration", false, garage->transform());
    selection->celebrationText = GameObject::Create("Cheer", selection->celebrationPanel->transform())->AddComponent<engine::Text>();
    return selection;
}

// Keeps the garage under test and gives the tests short ways to open it, step through it and see
// which model shows.
class VehicleSelectionTest : public testing::MenuTest {
protected:
    VehicleSelection* OpenGarage() {
        // Built on the first call only. Later calls reopen the same garage with its current
        // vehicle, unless a test has set the pointer to null to get a new one.
        if (!garage) garage = BuildGarage();
        garage->gameObject()->SetActive(true);
        return garage;
    }
    // Which model is on show, -1 for none or several.
    int ModelShown() const {
        // The loop keeps the last model found, so the count decides whether it was the only one.
        // It reads all the slots, so each must hold a model.
        int shown = -1, count = 0;
        for (int i = 0; i < kVehicles; ++i)
            if (garage->vehicles[i]->activeSelf()) shown = i, ++count;
        return count == 1 ? shown : -1;
    }
    // Steps upwards only and does nothing when the garage is already at or past the index. The
    // index must be one that Next can reach: at the last vehicle Next stays put, so a target of 5
    // would loop for ever.
    void StepTo(int index) {
        while (garage->currentVehicle < index) garage->Next();
    }

    VehicleSelection* garage = nullptr;
};

TEST_F(VehicleSelectionTest, FirstShowingOwnsVehicleZeroWhateverTheStoreHolds) {
    // The store denies vehicle 0 outright instead of leaving it unset, so the garage has to
    // override a stored 0 and not just supply a default.
    PlayerPrefs::SetInt(PreferenceKeys::VehicleOwned(0), 0);
    PlayerPrefs::SetInt(PreferenceKeys::VehicleOwned(2), 1);
    OpenGarage();
    EXPECT_EQ(garage->currentVehicle, 0);
    ASSERT_EQ(garage->vehiclesUnlocked.size(), static_cast<size_t>(kVehicles));
    EXPECT_EQ(garage->vehiclesUnlocked, (std::vector<bool>{true, false, true, false, false}));
    EXPECT_FALSE(garage->prevButton->activeSelf());
    EXPECT_TRUE(garage->selectButton->activeSelf());
    EXPECT_FALSE(garage->buyButton->activeSelf());
    EXPECT_EQ(ModelShown(), 0);
    EXPECT_TRUE(garage->env->activeSelf());
    EXPECT_TRUE(garage->selectioncamera->activeSelf());
}

TEST_F(VehicleSelectionTest, GarageGivenItsPricesAfterCreationStillTracksEveryVehicle) {
    garage = BuildGarage();
    const std::vector<int> prices = garage->prices;
    garage->prices.clear();
    garage->gameObject()->SetActive(true);  // created before the scene filled in its prices
    // Closed and opened again so that ownership is read a second time. The first opening saw no
    // prices and the second sees five, so a list sized only once would not reach vehicle 3.
    garage->gameObject()->SetActive(false);
    garage->prices = prices;
    PlayerPrefs::SetInt(PreferenceKeys::VehicleOwned(3), 1);
    OpenGarage();
    EXPECT_EQ(garage->vehiclesUnlocked, (std::vector<bool>{true, false, false, true, false}));
}

TEST_F(VehicleSelectionTest, SteppingShowsEachVehicleWithItsPriceAndStopsAtTheEnds) {
    PlayerPrefs::SetInt(PreferenceKeys::VehicleOwned(2), 1);
    OpenGarage();
    // A running total: each ++clicks below expects exactly one more click from the call before it,
    // including calls that do not move.
    size_t clicks = Clicks();
    garage->Previous();
    EXPECT_EQ(garage->currentVehicle, 0) << "at vehicle 0 Previous only clicks";
    EXPECT_EQ(Clicks(), ++clicks);
    const struct {
        int index;
        bool owned;
        // Null for an owned vehicle, whose price text is not checked because the buy button is
        // hidden.
        const char* price;
    } shown[] = {{1, false, "Buy: 100"}, {2, true, nullptr}, {3, false, "Buy: 400"}, {4, false, "Buy: 1000"}};
    for (const auto& s : shown) {
        SCOPED_TRACE(s.index);
        garage->Next();
        EXPECT_EQ(Clicks(), ++clicks);
        EXPECT_EQ(garage->currentVehicle, s.index);
        EXPECT_EQ(ModelShown(), s.index);
        EXPECT_EQ(garage->selectButton->activeSelf(), s.owned);
        EXPECT_EQ(garage->buyButton->activeSelf(), !s.owned);
        if (s.price) {
            EXPECT_EQ(garage->priceText->text, s.price);
        }
        EXPECT_TRUE(garage->prevButton->activeSelf());
        // Next goes away on the last vehicle only: at index 4 the test is 4 < 4, which is false.
        EXPECT_EQ(garage->nextButton->activeSelf(), s.index < kVehicles - 1);
    }
    garage->Next();
    EXPECT_EQ(garage->currentVehicle, kVehicles - 1) << "at the last vehicle Next only clicks";
    EXPECT_EQ(Clicks(), ++clicks);
    while (garage->currentVehicle > 0) garage->Previous();
    EXPECT_FALSE(garage->prevButton->activeSelf());
    EXPECT_TRUE(garage->nextButton->activeSelf());
    EXPECT_EQ(ModelShown(), 0);
}

// A vehicle whose file was refused keeps its place but has no model: stepping passes it by
// and every other vehicle keeps its own number, price and ownership.
TEST_F(VehicleSelectionTest, SteppingPassesOverVehiclesWithoutAModelAndKeepsEveryNumber) {
    PlayerPrefs::SetInt(PreferenceKeys::VehicleOwned(3), 1);
    OpenGarage();
    garage->gameObject()->SetActive(false);
    // Vehicle 2 has neighbours on both sides and vehicle 4 is the last, so one run covers passing
    // over a gap and stopping before an empty end.
    for (int refused : {2, 4}) {
        engine::Object::DestroyImmediate(garage->vehicles[refused].get());
        // The slot is emptied, not erased. Erasing it would move vehicle 3 to index 2 and give it
        // another vehicle's price and ownership.
        garage->vehicles[refused] = {};
    }
    garage->gameObject()->SetActive(true);
    garage->Next();
    EXPECT_EQ(garage->currentVehicle, 1);
    EXPECT_EQ(garage->priceText->text, "Buy: 100");
    EXPECT_TRUE(garage->nextButton->activeSelf());
    garage->Next();
    EXPECT_EQ(garage->currentVehicle, 3) << "vehicle 2 has no model";
    // Asks the model directly, because ModelShown would read the two empty slots.
    EXPECT_TRUE(garage->vehicles[3]->activeSelf());
    EXPECT_TRUE(garage->selectButton->activeSelf()) << "vehicle 3 is owned under its own number";
    EXPECT_FALSE(garage->nextButton->activeSelf()) << "nothing to show after vehicle 3";
    garage->Next();
    EXPECT_EQ(garage->currentVehicle, 3);
    garage->Previous();
    EXPECT_EQ(garage->currentVehicle, 1);
    garage->Continue();
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kCurrentVehicle, -1), 1);
}

TEST_F(VehicleSelectionTest, BuyingNeedsTheWholePriceAndAnExactBalanceLeavesZero) {
    struct Case {
        int balance;
        bool bought;
        int left;
    };
    // Vehicle 2 costs 250, so 250 leaves 0, 249 is one coin short and stays untouched, and 600
    // leaves 350.
    const Case cases[] = {{250, true, 0}, {249, false, 249}, {600, true, 350}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        // Clears the ownership that the case before may have bought; otherwise vehicle 2 would
        // already be owned and nothing would be charged.
        PlayerPrefs::DeleteAll();
        garage = nullptr;
        OpenGarage();
        StepTo(2);
        coins->SetCoins(c.balance);
        int announcements = 0;
        // Added after SetCoins, so only an announcement made by the purchase is counted.
        coins->onCoinsUpdate.AddListener([&] { ++announcements; });
        const size_t purchases = Purchases();
        garage->BuyVehicle();
        EXPECT_EQ(coins->Coins(), c.left);
        EXPECT_EQ(announcements, c.bought ? 1 : 0);
        EXPECT_EQ(garage->vehiclesUnlocked[2], c.bought);
        EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::VehicleOwned(2), 0), c.bought ? 1 : 0);
        EXPECT_EQ(garage->notEnoughCashPanel->activeSelf(), !c.bought);
        EXPECT_EQ(garage->selectButton->activeSelf(), c.bought);
        EXPECT_EQ(garage->buyButton->activeSelf(), !c.bought);
        EXPECT_EQ(Purchases(), purchases + (c.bought ? 1 : 0));
        // The listener refers to this pass's local counter, so it has to be gone before the pass
        // ends.
        coins->onCoinsUpdate.RemoveAllListeners();
    }
    garage->CloseNotEnoughCashPanel();
    EXPECT_FALSE(garage->notEnoughCashPanel->activeSelf());
}

TEST_F(VehicleSelectionTest, CoinsEarnedWhileTheGarageIsOpenCountAtOnce) {
    OpenGarage();
    StepTo(1);
    garage->BuyVehicle();
    ASSERT_TRUE(garage->notEnoughCashPanel->activeSelf());
    // Written straight to the preference, not through the coins object. The second attempt
    // succeeds only if the balance is read when buying and not kept from the opening.
    PlayerPrefs::SetInt(PreferenceKeys::kCoins, 100);  // a reward paid elsewhere
    garage->BuyVehicle();
    EXPECT_TRUE(garage->vehiclesUnlocked[1]);
    EXPECT_EQ(coins->Coins(), 0);
}

// Achievement 2 is "Buy a vehicle": any purchase earns it (the Minibus too), once unclaimed.
TEST_F(VehicleSelectionTest, BuyingAnyVehicleFlagsAchievementTwoUnlessClaimed) {
    struct Case {
        int vehicle;
        int claimed;
        bool flagged;
    };
    // The dearest vehicle, a middle one and the cheapest one for sale all flag the achievement;
    // the two cases with a claim of 1 show that a claimed one is not offered again.
    const Case cases[] = {{4, 0, true}, {4, 1, false}, {3, 0, true}, {1, 0, true}, {1, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("vehicle " + std::to_string(c.vehicle) + " claimed " + std::to_string(c.claimed));
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt(PreferenceKeys::AchievementClaimed(2), c.claimed);
        garage = nullptr;
        OpenGarage();
        StepTo(c.vehicle);
        // More than the highest price of 1000, so each of the cases can pay.
        coins->SetCoins(5000);
        // Buys at once, without the question that AskToBuy puts first.
        garage->BuyVehicle();
        ASSERT_TRUE(garage->vehiclesUnlocked[c.vehicle]);
        EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::AchievementAvailable(2), 0), c.flagged ? 1 : 0);
    }
}

TEST_F(VehicleSelectionTest, TheBuyButtonAsksFirstAndAPurchaseIsCelebrated) {
    OpenGarage();
    StepTo(1);
    coins->SetCoins(300);
    garage->AskToBuy();
    ASSERT_TRUE(garage->confirmPanel->activeSelf());
    // Put together from the name and price at the vehicle's own index, here 1.
    EXPECT_EQ(garage->confirmText->text, "Buy Minibus for 100 coins?");
    EXPECT_FALSE(garage->vehiclesUnlocked[1]) << "nothing is bought on one click";
    EXPECT_EQ(coins->Coins(), 300);
    garage->CancelPurchase();
    EXPECT_FALSE(garage->confirmPanel->activeSelf());
    EXPECT_FALSE(garage->vehiclesUnlocked[1]);

    // The cancelled question is closed for good, so buying has to begin with a new one.
    garage->AskToBuy();
    garage->ConfirmPurchase();
    EXPECT_FALSE(garage->confirmPanel->activeSelf());
    EXPECT_TRUE(garage->vehiclesUnlocked[1]);
    // Only the confirmed question is charged: 300 - 100 = 200. A charge on the cancelled one as
    // well would leave 100.
    EXPECT_EQ(coins->Coins(), 200);
    EXPECT_TRUE(garage->celebrationPanel->activeSelf());
    EXPECT_EQ(garage->celebrationText->text, "MINIBUS IS YOURS!");
    // The celebration's length in frames at 60 a second, with five more so that rounding does not
    // leave the check on its last frame.
    Frames(static_cast<int>(VehicleSelection::kCelebrationSeconds * 60) + 5);
    EXPECT_FALSE(garage->celebrationPanel->activeSelf());
}

TEST_F(VehicleSelectionTest, TooFewCoinsSaysSoWithoutAskingAndTheStoreClosesThatMessage) {
    OpenGarage();
    StepTo(4);
    // One coin below vehicle 4's price of 1000, so the refusal comes before the question is shown.
    coins->SetCoins(999);
    garage->AskToBuy();
    EXPECT_FALSE(garage->confirmPanel->activeSelf());
    ASSERT_TRUE(garage->notEnoughCashPanel->activeSelf());
    garage->OpenStore();
    EXPECT_TRUE(garage->storePanel->activeSelf());
    EXPECT_FALSE(garage->notEnoughCashPanel->activeSelf()) << "back from the store with coins, the garage is free";
}

TEST_F(VehicleSelectionTest, AnOwnedVehicleIsNeverChargedAgain) {
    PlayerPrefs::SetInt(PreferenceKeys::VehicleOwned(1), 1);
    OpenGarage();
    StepTo(1);
    // Enough for the price of 100, so ownership alone is what prevents the charge.
    coins->SetCoins(500);
    garage->BuyVehicle();
    EXPECT_EQ(coins->Coins(), 500);
    EXPECT_TRUE(garage->selectButton->activeSelf());
}

TEST_F(VehicleSelectionTest, ReopenedGarageShowsTheSameVehicleWithOwnershipReread) {
    OpenGarage();
    StepTo(3);
    ASSERT_TRUE(garage->buyButton->activeSelf());
    garage->Back();
    EXPECT_FALSE(garage->gameObject()->activeSelf());
    EXPECT_TRUE(garage->mainPanel->activeSelf());
    EXPECT_FALSE(garage->env->activeSelf());
    EXPECT_FALSE(garage->selectioncamera->activeSelf());
    EXPECT_EQ(ModelShown(), -1) << "every model hidden";
    // Stored while the garage is closed, so the open list still says unowned until the next
    // opening reads it again.
    PlayerPrefs::SetInt(PreferenceKeys::VehicleOwned(3), 1);  // granted by a reward meanwhile
    OpenGarage();
    EXPECT_EQ(garage->currentVehicle, 3);
    EXPECT_EQ(ModelShown(), 3);
    EXPECT_TRUE(garage->vehiclesUnlocked[3]);
    EXPECT_TRUE(garage->selectButton->activeSelf());
    EXPECT_FALSE(garage->buyButton->activeSelf());
}

TEST_F(VehicleSelectionTest, StatBarsCloseFivePercentOfTheGapEachFrame) {
    OpenGarage();
    StepTo(4);
    // Read from the bars instead of assumed, so the expected curve starts wherever they stand
    // after the stepping.
    float race = garage->raceFillBar->fillAmount();
    float brake = garage->brakeFillBar->fillAmount();
    for (int frame = 0; frame < 10; ++frame) {
        Frames(1);
        // Vehicle 4's race value is 1.0. From an empty bar the fill goes 0.05, then 0.05 + 0.95 *
        // 0.05 = 0.0975, with ever smaller steps.
        race += (1.0f - race) * 0.05f;
        brake += (1.0f - brake) * 0.05f;
        ASSERT_NEAR(garage->raceFillBar->fillAmount(), race, 1e-5f) << "frame " << frame;
        ASSERT_NEAR(garage->brakeFillBar->fillAmount(), brake, 1e-5f) << "frame " << frame;
    }
    // From empty, ten frames close 1 - 0.95^10, about 40 percent, so the bar stands near 0.36,
    // below the limit of 0.45.
    EXPECT_LT(garage->handlingFillBar->fillAmount(), 0.9f * 0.5f) << "still on its way after ten frames";
    // After some 310 frames the gap left is far below the tolerance. The fill only approaches its
    // target, so the check allows a small difference.
    Frames(300);
    EXPECT_NEAR(garage->handlingFillBar->fillAmount(), 0.9f, 1e-3f);
}

TEST_F(VehicleSelectionTest, ContinueStoresTheVehicleAndOpensTheModesLevelSelection) {
    struct Case {
        int mode;
        bool mission;
        bool parking;
    };
    // Mode 0 opens the mission levels and mode 1 the parking levels. Mode 2 has no panel: the
    // garage still stores the vehicle and closes, but logs an error.
    const Case cases[] = {{0, true, false}, {1, false, true}, {2, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        garage = nullptr;
        database->SetCurrentMode(c.mode);
        OpenGarage();
        StepTo(2);
        const size_t clicks = Clicks();
        // A new capture for each case, so an error is counted only for the mode that caused it.
        engine::LogCapture capture;
        garage->Continue();
        EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kCurrentVehicle, -1), 2);
        EXPECT_FALSE(garage->gameObject()->activeSelf());
        EXPECT_EQ(garage->levelSelectionPanel->activeSelf(), c.mission);
        EXPECT_EQ(garage->levelSelectionPanelParkingMode->activeSelf(), c.parking);
        EXPECT_EQ(Clicks(), clicks + 1);
        EXPECT_EQ(capture.Contains(engine::LogLevel::Error, "mode 2"), c.mode == 2);
    }
    garage->OpenStore();
    EXPECT_TRUE(garage->storePanel->activeSelf());
}

// Each load of the menu opens the garage on the vehicle in use (the City Bus until another
// is chosen), so Return on SELECT keeps the player's vehicle; one no longer owned is not shown.
TEST_F(VehicleSelectionTest, EveryLoadOfTheMenuOpensTheGarageOnTheVehicleInUse) {
    // Refilled by the recipe on each load. As a Ref it can be tested for life, while the fixture's
    // plain pointer still names the garage of the load before.
    Ref<VehicleSelection> built;
    engine().scenes().Register("MainMenu", engine::SceneRecipe{nullptr, [&built](engine::Scene&, const auto&) {
                                                                  built = BuildGarage();
                                                              }});
    struct Load {
        int stored;        // "CurrentVehicle" as the menu loads; -1: never chosen
        bool storedOwned;  // whether the store says it is owned
        int opensOn;
    };
    // The first load has no stored choice, the second an owned vehicle 3, and the third a vehicle
    // 2 that is stored but not owned, which falls back to 0.
    const Load loads[] = {{-1, false, 0}, {3, true, 3}, {2, false, 0}};
    for (const Load& load : loads) {
        SCOPED_TRACE(load.stored);
        if (load.stored >= 0) {
            PlayerPrefs::SetInt(PreferenceKeys::kCurrentVehicle, load.stored);
            PlayerPrefs::SetInt(PreferenceKeys::VehicleOwned(load.stored), load.storedOwned ? 1 : 0);
        }
        engine::SceneManager::LoadScene("MainMenu");
        Frames(2);
        ASSERT_TRUE(built);
        // Has to be set before OpenGarage, which would otherwise reuse the pointer to the previous
        // load's garage.
        garage = built.get();
        OpenGarage();
        EXPECT_EQ(garage->currentVehicle, load.opensOn);
        EXPECT_EQ(ModelShown(), load.opensOn);
        // Holds for all three loads, because the garage opens either on an owned vehicle or on
        // vehicle 0, which is owned from the start.
        EXPECT_TRUE(garage->selectButton->activeSelf());
        EXPECT_EQ(garage->prevButton->activeSelf(), load.opensOn > 0);
        if (load.stored >= 0) {
            EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kCurrentVehicle), load.stored) << "only SELECT stores";
        }
        // Within the menu the garage shows what was left on show.
        garage->Previous();
        // In the second load this is 2 while the store still says 3, so reopening must keep the
        // garage's own position and not go back to the stored vehicle. In the other loads Previous
        // stays at 0.
        const int left = garage->currentVehicle;
        garage->gameObject()->SetActive(false);
        OpenGarage();
        EXPECT_EQ(garage->currentVehicle, left);
    }
}

TEST_F(VehicleSelectionTest, GarageCameraGlidesToTheVehicleOnShow) {
    OpenGarage();
    GameObject* cameraObject = Make("GarageCamera");
    auto* camera = cameraObject->AddComponent<SelectionCamera>();
    camera->characterSelection = garage;
    // Added to the position of the model on show: (20, 0, 0) for vehicle 2 gives the target (20,
    // 2, -6) used below.
    camera->offset = {0, 2, -6};
    camera->Rot = {0.3f, 0, 0};  // radians
    Frames(1);
    StepTo(2);  // the model stands at x = 20
    // Starts from where the first frame left the camera, so the test does not depend on how it is
    // first placed.
    engine::Vector3 expected = cameraObject->transform()->position();
    const engine::Vector3 target{20, 2, -6};
    for (int frame = 0; frame < 5; ++frame) {
        Frames(1);
        // Each frame closes 5/60 of the gap, about 8.3 percent: a gap of 20 shrinks by 1.67, then
        // by 1.53.
        expected = expected + (target - expected) * (5.0f / 60.0f);
        ASSERT_NEAR(cameraObject->transform()->position().x, expected.x, 1e-3f) << "frame " << frame;
        ASSERT_NEAR(cameraObject->transform()->position().y, expected.y, 1e-3f) << "frame " << frame;
    }
    const engine::Vector3 forward = cameraObject->transform()->forward();
    // The forward vector has length 1, so a downward pitch of 0.3 gives y = -sin(0.3), about
    // -0.296, and the arcsine returns the angle.
    EXPECT_NEAR(std::asin(-forward.y), 0.3f, 1e-4f) << "pitched by 0.3 rad, about 17 degrees";
    camera->speed = 1000;  // a step larger than the gap lands exactly
    // The step would be 1000/60, over 16 times the gap. It has to stop at the whole gap, or the
    // camera would shoot far past the vehicle.
    Frames(1);
    EXPECT_NEAR((cameraObject->transform()->position() - target).magnitude(), 0, 1e-4f);
}

}  // namespace
}  // namespace game

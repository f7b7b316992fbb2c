/*
 * Keeps one index, currentVehicle, from which the model, the step buttons, the select or buy
 * button and the stat bars follow. OnEnable reloads ownership from the database, StepTo moves the
 * index, and Continue stores it as the vehicle in use. A purchase goes from AskToBuy, by way of
 * the confirm panel when there is one, to BuyVehicle, which tests ownership, price and balance
 * itself. The lists are indexed by vehicle number but may differ in length, so a lookup checks the
 * range first.
 */
#include "frontend/vehicle_selection.h"

#include "core/system/logger.h"
#include "core/storage/player_prefs.h"
#include "core/ui/panel_switch.h"
#include "frontend/sound_manager.h"
#include "progress/achievement_flags.h"
#include "progress/data_container.h"
#include "progress/database_manager.h"
#include "progress/static_objects.h"

#include <cctype>
#include <string>

namespace game {

namespace {

bool InRange(size_t size, int index) { return index >= 0 && static_cast<size_t>(index) < size; }

// Closes a fixed share of the remaining gap, so the bar slows as it nears the target: from 0
// toward 0.8 it goes to 0.04, then to 0.078.
void ApproachFill(const engine::Ref<engine::Image>& bar, float target) {
    if (!bar) return;
    const float fill = bar->fillAmount();
    bar->SetFillAmount(fill + (target - fill) * VehicleSelection::kStatBarApproach);
}

}  // namespace

void VehicleSelection::Awake() {
    currentVehicle = 0;
    vehiclesUnlocked.assign(prices.size(), false);
    // Vehicle 0 has no lower neighbour, so the previous button starts hidden; StepTo sets both
    // step buttons from then on.
    engine::PanelSwitch::Show(prevButton, false, "prevButton");
}

void VehicleSelection::OnEnable() {
    engine::PanelSwitch::Show(env, true, "env");
    // Runs over the whole list, so one model is left on show whatever state the others were in.
    for (int i = 0; i < static_cast<int>(vehicles.size()); ++i) ShowModel(i, i == currentVehicle);
    engine::PanelSwitch::Show(selectioncamera, true, "selectioncamera");
    // Prices set after creation (a scene built in code) still get one entry each.
    vehiclesUnlocked.resize(prices.size(), false);
    DatabaseManager* database = DatabaseManager::Live("VehicleSelection");
    // With no database each entry becomes false, and the line after the loop still leaves vehicle
    // 0 owned, so the garage has one to select.
    for (size_t i = 0; i < vehiclesUnlocked.size(); ++i)
        vehiclesUnlocked[i] = database && database->GetVehicleUnlocked(static_cast<int>(i)) != 0;
    if (!vehiclesUnlocked.empty()) vehiclesUnlocked[0] = true;
    // The first showing in this menu opens on the vehicle in use, so SELECT (the screen's
    // first focus) keeps the player's choice rather than putting them back in the City Bus.
    if (!shownBefore_) {
        shownBefore_ = true;
        // Ownership has to be loaded by now, since Owned reads it. An index that is unowned, out
        // of range or without a model is ignored, and the garage stays on the vehicle it had.
        const int inUse = database ? database->GetCurrentVehicle() : 0;
        if (inUse != currentVehicle && Owned(inUse) && InRange(vehicles.size(), inUse) && vehicles[static_cast<size_t>(inUse)])
            StepTo(inUse);
    }
    // Ownership may have changed while the garage was hidden (rewards grant vehicles), so
    // the buttons follow it rather than staying as they were left.
    ShowVehicle();
}

void VehicleSelection::Update() {
    ApproachFill(raceFillBar, Stat(race, currentVehicle));
    ApproachFill(brakeFillBar, Stat(brake, currentVehicle));
    ApproachFill(handlingFillBar, Stat(handling, currentVehicle));
}

// A vehicle with no entry reads as 0, so its bar empties.
float VehicleSelection::Stat(const std::vector<float>& stats, int index) {
    return InRange(stats.size(), index) ? stats[static_cast<size_t>(index)] : 0.0f;
}

// An index beyond the price list has no entry and counts as not owned, so a false answer does not
// prove that a price exists. Callers check the range again before reading one.
bool VehicleSelection::Owned(int index) const {
    return InRange(vehiclesUnlocked.size(), index) && vehiclesUnlocked[static_cast<size_t>(index)];
}

void VehicleSelection::ShowModel(int index, bool shown) const {
    if (InRange(vehicles.size(), index))
        engine::PanelSwitch::Show(vehicles[static_cast<size_t>(index)], shown, "vehicle " + std::to_string(index));
}

void VehicleSelection::ShowVehicle() const {
    const bool owned = Owned(currentVehicle);
    engine::PanelSwitch::Show(selectButton, owned, "selectButton");
    engine::PanelSwitch::Show(buyButton, !owned, "buyButton");
    // An owned vehicle needs no price, so a missing one is reported only for a vehicle still on
    // sale.
    if (owned) return;
    if (!InRange(prices.size(), currentVehicle)) {
        engine::Logger::Error("VehicleSelection: no price for vehicle " + std::to_string(currentVehicle));
    } else if (priceText) {
        priceText->text = StaticObjects::BuyText + std::to_string(prices[static_cast<size_t>(currentVehicle)]);
    }
}

// The old model must be hidden before the index changes, and the neighbours looked up after it,
// because Neighbour searches from currentVehicle. The index is taken as given; callers pass one
// that has a model.
void VehicleSelection::StepTo(int index) {
    ShowModel(currentVehicle, false);
    currentVehicle = index;
    ShowModel(currentVehicle, true);
    engine::PanelSwitch::Show(nextButton, Neighbour(+1) >= 0, "nextButton");
    engine::PanelSwitch::Show(prevButton, Neighbour(-1) >= 0, "prevButton");
    ShowVehicle();
}

// Empty slots are passed over: with models at 0 and 2 only, +1 from 0 tries 1 and returns 2, while
// +1 from 2 leaves the range and returns -1. A step of 0 must not be passed, as it would loop
// forever on an empty slot.
int VehicleSelection::Neighbour(int step) const {
    for (int index = currentVehicle + step; InRange(vehicles.size(), index); index += step)
        if (vehicles[static_cast<size_t>(index)]) return index;
    return -1;
}

void VehicleSelection::Next() {
    SoundManager::PlayButtonClick();
    if (const int next = Neighbour(+1); next >= 0) StepTo(next);
}

void VehicleSelection::Previous() {
    SoundManager::PlayButtonClick();
    if (const int previous = Neighbour(-1); previous >= 0) StepTo(previous);
}

void VehicleSelection::AskToBuy() {
    // The order matters: the range test must pass before the price is read, and the instance test
    // before the coins are.
    const bool affordable = !Owned(currentVehicle) && InRange(prices.size(), currentVehicle) && Data_Container::Instance() &&
                            Data_Container::Instance()->Coins() >= prices[static_cast<size_t>(currentVehicle)];
    // A scene without a confirm panel also lands here, and then an affordable vehicle is bought
    // with no question.
    if (!affordable || !confirmPanel) {
        BuyVehicle();  // owned, unpriced or too dear: the purchase itself says so
        return;
    }
    SoundManager::PlayButtonClick();
    if (confirmText)
        confirmText->text = "Buy " + NameOf(currentVehicle) + " for " +
                            std::to_string(prices[static_cast<size_t>(currentVehicle)]) + " coins?";
    engine::PanelSwitch::Show(confirmPanel, true, "confirmPanel");
}

// Carries nothing over from the question: BuyVehicle looks at the vehicle, price and balance
// afresh, and plays the click too.
void VehicleSelection::ConfirmPurchase() {
    engine::PanelSwitch::Show(confirmPanel, false, "confirmPanel");
    BuyVehicle();
}

void VehicleSelection::CancelPurchase() {
    SoundManager::PlayButtonClick();
    engine::PanelSwitch::Show(confirmPanel, false, "confirmPanel");
}

// The fallback fits both sentences that use it: "Buy this vehicle for 1500 coins?" and "THIS
// VEHICLE IS YOURS!".
std::string VehicleSelection::NameOf(int index) const {
    return InRange(names.size(), index) && !names[static_cast<size_t>(index)].empty() ? names[static_cast<size_t>(index)]
                                                                                      : "this vehicle";
}

// The wait suspends only this routine, so the garage keeps updating while the panel is up.
engine::Routine VehicleSelection::CelebrationCoroutine() {
    co_await engine::Seconds(kCelebrationSeconds);
    engine::PanelSwitch::Show(celebrationPanel, false, "celebrationPanel");
}

void VehicleSelection::BuyVehicle() {
    SoundManager::PlayButtonClick();
    // A vehicle already owned is never charged twice.
    if (Owned(currentVehicle)) {
        ShowVehicle();
        return;
    }
    if (!InRange(prices.size(), currentVehicle)) {
        engine::Logger::Error("VehicleSelection.BuyVehicle: no price for vehicle " + std::to_string(currentVehicle));
        return;
    }
    Data_Container* coins = Data_Container::Instance();
    DatabaseManager* database = DatabaseManager::Live("VehicleSelection.BuyVehicle");
    // Both are needed before anything changes, so no vehicle is granted without payment and no
    // coins are taken without the vehicle being recorded.
    if (!coins || !database) {
        if (!coins) engine::Logger::Error("VehicleSelection.BuyVehicle: no Data_Container is alive");
        return;
    }
    const int price = prices[static_cast<size_t>(currentVehicle)];
    const int balance = coins->Coins();
    // A balance equal to the price is enough: 1500 coins buy a vehicle at 1500 and leave 0.
    if (balance < price) {
        engine::PanelSwitch::Show(notEnoughCashPanel, true, "notEnoughCashPanel");
        return;
    }
    // Nothing is changed before this point. The local flag is set along with the stored one
    // because the list is reloaded only in OnEnable; with it, a second press takes the owned path
    // above and costs nothing.
    vehiclesUnlocked[static_cast<size_t>(currentVehicle)] = true;
    database->SetVehicleUnlocked(currentVehicle);
    coins->SetCoins(balance - price);
    engine::PanelSwitch::Show(buyButton, false, "buyButton");
    engine::PanelSwitch::Show(selectButton, true, "selectButton");
    SoundManager::PlayPurchase();
    AchievementFlags::Offer(kPurchaseAchievement);
    if (celebrationPanel) {
        std::string name = NameOf(currentVehicle);
        // The cast to unsigned char is required, since toupper is undefined for a negative char
        // such as a byte of a non-ASCII letter.
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (celebrationText) celebrationText->text = name + " IS YOURS!";
        engine::PanelSwitch::Show(celebrationPanel, true, "celebrationPanel");
        StartCoroutine(CelebrationCoroutine());
    }
}

void VehicleSelection::Continue() {
    DatabaseManager* database = DatabaseManager::Live("VehicleSelection.Continue");
    if (database) database->SetCurrentVehicle(currentVehicle);
    gameObject()->SetActive(false);
    // Without a database the mode is -1, which matches neither panel and ends in the error below.
    const int mode = database ? database->GetCurrentMode() : -1;
    if (mode == 0) {
        engine::PanelSwitch::Show(levelSelectionPanelParkingMode, false, "levelSelectionPanelParkingMode");
        engine::PanelSwitch::Show(levelSelectionPanel, true, "levelSelectionPanel");
    } else if (mode == 1) {
        engine::PanelSwitch::Show(levelSelectionPanel, false, "levelSelectionPanel");
        engine::PanelSwitch::Show(levelSelectionPanelParkingMode, true, "levelSelectionPanelParkingMode");
    } else {
        engine::Logger::Error("VehicleSelection.Continue: no level selection for mode " + std::to_string(mode));
    }
    SoundManager::PlayButtonClick();
}

void VehicleSelection::OpenStore() {
    // The way to coins answers the question: coming back, the player finds the garage, not it.
    engine::PanelSwitch::Show(notEnoughCashPanel, false, "notEnoughCashPanel");
    engine::PanelSwitch::Show(storePanel, true, "storePanel");
    SoundManager::PlayButtonClick();
}

void VehicleSelection::CloseNotEnoughCashPanel() { engine::PanelSwitch::Show(notEnoughCashPanel, false, "notEnoughCashPanel"); }

// Hides what OnEnable put on show: the surroundings, the models and the selection camera.
// currentVehicle is kept, so the next opening returns to the same vehicle. Continue, by contrast,
// leaves those objects as they are.
void VehicleSelection::Back() {
    gameObject()->SetActive(false);
    engine::PanelSwitch::Show(mainPanel, true, "mainPanel");
    engine::PanelSwitch::Show(env, false, "env");
    for (int i = 0; i < static_cast<int>(vehicles.size()); ++i) ShowModel(i, false);
    engine::PanelSwitch::Show(selectioncamera, false, "selectioncamera");
    SoundManager::PlayButtonClick();
}

}  // namespace game

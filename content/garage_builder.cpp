/*
 * Fills the garage panel and connects it to one VehicleSelection component, which the buttons call
 * and which holds the panels, bars and texts built here. Vehicle data goes in as parallel lists
 * that share the vehicle number as index, with the models coming from the showroom and the figures
 * from the vehicle files. The component is created and stocked first, since the buttons and
 * dialogs built after it bind to it. The purchase flow adds two dialogs and a celebration panel.
 */
#include "content/garage_builder.h"

#include "content/menu_parts.h"
#include "content/ui_parts.h"
#include "core/ui/button.h"
#include "core/ui/text.h"
#include "core/ui/ui_palette.h"
#include "frontend/confetti.h"
#include "frontend/pop_in.h"
#include "frontend/selection_camera.h"
#include "frontend/vehicle_name_label.h"
#include "frontend/vehicle_selection.h"

#include <algorithm>

namespace game {

using engine::Transform;
using P = UiParts;
using M = MenuParts;

namespace {

// Index i must mean the same vehicle in all the lists, so the showroom's models have to stand in
// the order of the files. Refused files are stocked too; skipping one would shift the prices and
// stats of those behind it.
void Stock(VehicleSelection& garage, const Showroom& showroom, const std::vector<VehicleFile>& vehicles) {
    for (engine::GameObject* model : showroom.models) garage.vehicles.push_back(model);
    for (const VehicleFile& vehicle : vehicles) {
        garage.prices.push_back(vehicle.data.garage.price);
        garage.race.push_back(vehicle.data.garage.speed);
        garage.brake.push_back(vehicle.data.garage.braking);
        garage.handling.push_back(vehicle.data.garage.handling);
    }
    garage.env = showroom.env;
    garage.selectioncamera = showroom.camera;
    // A showroom without a camera, or a camera without a SelectionCamera, is accepted; there is
    // then no link back to the garage.
    if (auto* glide = showroom.camera ? showroom.camera->GetComponent<SelectionCamera>() : nullptr)
        glide->characterSelection = &garage;
}

void NotEnoughCoins(const MenuLayers& layers, VehicleSelection* garage) {
    Transform* box = M::DialogBox(*layers.notEnoughCoins, "NOT ENOUGH COINS",
                                  "This vehicle costs more coins than you have. Watch a video to earn some.");
    // The two buttons are 240 wide and their centres 280 apart, which leaves 40 between them.
    P::ButtonTo(box, GarageBuilder::kNotEnoughCoinsStoreButton, "GET COINS", P::kBottom, {-140, 40}, {240, 80}, garage,
                &VehicleSelection::OpenStore);
    // As the cancel button, OK also answers Escape.
    P::ButtonTo(box, GarageBuilder::kNotEnoughCoinsOkButton, "OK", P::kBottom, {140, 40}, {240, 80}, garage,
                &VehicleSelection::CloseNotEnoughCashPanel)->isCancel = true;
}

// The question before a purchase, NO first (Escape says it too), and the moment after one:
// confetti over the showroom and the vehicle's name popping in.
void PurchaseDialogs(const MenuLayers& layers, VehicleSelection* garage) {
    Transform* box = M::DialogBox(*layers.confirmPurchase, "BUY VEHICLE", "");
    // The dialog is made with an empty message and its text is kept, so the garage can word the
    // question for the vehicle at hand. The lookup depends on the dialog's text object being
    // called "Message".
    garage->confirmText = box->Find("Message")->gameObject()->GetComponent<engine::Text>();
    P::ButtonTo(box, GarageBuilder::kConfirmBuyButton, "YES", P::kBottom, {-140, 40}, {240, 80}, garage,
                &VehicleSelection::ConfirmPurchase);
    engine::Button* no = P::ButtonTo(box, GarageBuilder::kCancelBuyButton, "NO", P::kBottom, {140, 40}, {240, 80}, garage,
                                     &VehicleSelection::CancelPurchase);
    no->isCancel = true;
    // The keyboard starts on NO, so agreeing to spend coins takes a deliberate move to YES.
    no->startsFocused = true;
    garage->confirmPanel = layers.confirmPurchase;

    // The parent starts hidden while the confetti inside is active in itself, so switching on this
    // one panel shows the whole celebration.
    engine::GameObject* party = P::Panel(layers.garage->transform(), "PurchaseCelebration", false);
    P::Panel(party->transform(), "Confetti", true)->AddComponent<Confetti>();
    engine::Text* cheer = P::Label(party->transform(), "Cheer", "", P::kCentre, {0, 120}, {900, 80}, 54);
    cheer->bold = true;
    cheer->color = engine::UiPalette::kAccent;
    // The cheer lies across the middle of the garage and must not catch presses meant for what is
    // under it.
    cheer->raycastTarget = false;
    cheer->gameObject()->AddComponent<PopIn>();
    // The label is created empty; the garage gets it to write the text, and the panel to show it.
    garage->celebrationText = cheer;
    garage->celebrationPanel = party;
}

}  // namespace

// The component is added to the garage layer itself and returned, so the caller gets the same
// object the buttons are bound to.
VehicleSelection* GarageBuilder::Build(const MenuLayers& layers, const Showroom& showroom,
                                       const std::vector<VehicleFile>& vehicles) {
    auto* garage = layers.garage->AddComponent<VehicleSelection>();
    Stock(*garage, showroom, vehicles);
    garage->mainPanel = layers.main;
    garage->levelSelectionPanel = layers.missionLevels;
    garage->levelSelectionPanelParkingMode = layers.parkingLevels;
    garage->storePanel = layers.coinStore;
    garage->notEnoughCashPanel = layers.notEnoughCoins;

    Transform* at = layers.garage->transform();
    M::Title(at, "GARAGE");
    P::Icon(at, "GarageIcon", engine::Icon::kGear, "", P::kTop, {-165, -71}, {44, 44}, engine::UiPalette::kAccent);
    M::CoinLabel(at, P::kTopRight, M::kCoinLabelPosition);
    P::ButtonTo(at, kBackButton, "BACK", P::kTopLeft, M::kBackButtonPosition, M::kBackButtonSize, garage, &VehicleSelection::Back)->isCancel = true;
    P::ButtonTo(at, kStoreButton, "FREE COINS", P::kTopRight, {-30, -150}, {240, 70}, garage, &VehicleSelection::OpenStore);
    // Low on the left, beside SELECT: the vehicle's roof and a long coach's front reach the
    // top-left corner, where the bars used to be drawn over them.
    garage->raceFillBar = M::Bar(at, "SpeedBar", "SPEED", P::kBottomLeft, {240, 130}, {210, 26});
    // The three bars step down by 42, from 130 to 88 to 46, and are 26 high, leaving 16 between
    // neighbours.
    garage->brakeFillBar = M::Bar(at, "BrakingBar", "BRAKING", P::kBottomLeft, {240, 88}, {210, 26});
    garage->handlingFillBar = M::Bar(at, "HandlingBar", "HANDLING", P::kBottomLeft, {240, 46}, {210, 26});
    auto* name = layers.garage->AddComponent<VehicleNameLabel>();
    name->garage = garage;
    name->label = P::Label(at, kVehicleNameLabel, "", P::kBottom, {0, 175}, {700, 60}, 40);
    // Names go in by vehicle number, refused files included, so the label can use the garage's
    // index directly.
    for (const VehicleFile& vehicle : vehicles) name->names.push_back(vehicle.data.name);

    garage->prevButton =
        P::ButtonTo(at, kPreviousButton, "<", P::kLeft, {40, 0}, {110, 110}, garage, &VehicleSelection::Previous)->gameObject();
    garage->nextButton =
        P::ButtonTo(at, kNextButton, ">", P::kRight, {-40, 0}, {110, 110}, garage, &VehicleSelection::Next)->gameObject();
    // The arrow shows only if some vehicle after the first was not refused. With five files of
    // which 1 to 4 are refused it stays hidden. An empty list starts the search at its end and
    // also hides it; stepping one past the start there would leave the vector's range.
    garage->nextButton->SetActive(
        std::any_of(vehicles.begin() + (vehicles.empty() ? 0 : 1), vehicles.end(), [](const VehicleFile& v) { return !v.refused; }));
    // The main action, SELECT or BUY where SELECT stands, has the keyboard's focus first.
    engine::Button* select = P::ButtonTo(at, kSelectButton, "SELECT", P::kBottom, {0, 50}, {340, 110}, garage,
                                         &VehicleSelection::Continue);
    // Both this button and BUY ask for the first focus; they share one place and size, and BUY
    // starts inactive.
    select->startsFocused = true;
    garage->selectButton = select->gameObject();
    auto* buy = P::ButtonTo(at, kBuyButton, "", P::kBottom, {0, 50}, {340, 110}, garage, &VehicleSelection::AskToBuy);
    buy->startsFocused = true;
    // The button is made without a caption, and its child text is handed to the garage as the
    // price to fill in.
    garage->priceText = buy->gameObject()->GetComponentInChildren<engine::Text>(true);
    buy->gameObject()->SetActive(false);  // vehicle 0 is owned: the select button shows first
    garage->buyButton = buy->gameObject();

    NotEnoughCoins(layers, garage);
    PurchaseDialogs(layers, garage);
    // The garage keeps its own list of names beside the label's, in the same order as the prices
    // and stats stocked earlier.
    for (const VehicleFile& vehicle : vehicles) garage->names.push_back(vehicle.data.name);
    return garage;
}

}  // namespace game

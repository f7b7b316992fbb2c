#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/game_object.h"
#include "core/ui/image.h"
#include "core/scene/ref.h"
#include "core/flow/routine.h"
#include "core/ui/text.h"

#include <string>
#include <vector>

namespace game {

// The garage: steps through the vehicles, shows their stats and either the select or the
// buy button, sells vehicles for coins and moves on to the level selection of the mode.
// Each menu opens it on the vehicle in use; within the menu it shows the one left on show.
class VehicleSelection : public engine::Behaviour {
public:
    // One model per vehicle number; an empty one (its file was refused) is passed over.
    std::vector<engine::Ref<engine::GameObject>> vehicles;
    std::vector<int> prices;
    std::vector<float> race;
    std::vector<float> brake;
    std::vector<float> handling;
    engine::Ref<engine::Image> raceFillBar;
    engine::Ref<engine::Image> brakeFillBar;
    engine::Ref<engine::Image> handlingFillBar;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::GameObject> selectButton;
    engine::Ref<engine::GameObject> buyButton;
    engine::Ref<engine::GameObject> nextButton;
    engine::Ref<engine::GameObject> prevButton;
    engine::Ref<engine::GameObject> notEnoughCashPanel;
    engine::Ref<engine::GameObject> storePanel;
    engine::Ref<engine::GameObject> mainPanel;
    engine::Ref<engine::GameObject> levelSelectionPanel;
    engine::Ref<engine::GameObject> levelSelectionPanelParkingMode;
    engine::Ref<engine::GameObject> selectioncamera;
    engine::Ref<engine::GameObject> env;
    // The question before a purchase ("Buy Minibus for 1500 coins?") and the moment after it.
    std::vector<std::string> names;  // by vehicle number, for the question and the celebration
    engine::Ref<engine::GameObject> confirmPanel;
    engine::Ref<engine::Text> confirmText;
    engine::Ref<engine::GameObject> celebrationPanel;
    engine::Ref<engine::Text> celebrationText;
    int currentVehicle = 0;
    std::vector<bool> vehiclesUnlocked;  // one entry per price

    static constexpr float kStatBarApproach = 0.05f;  // share of the remaining gap per frame
    static constexpr int kPurchaseAchievement = 2;    // "Buy a vehicle": any purchase earns it
    static constexpr float kCelebrationSeconds = 2.5f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void Next();
    void Previous();
    // The buy button: asks first when the coins suffice, else says they do not.
    void AskToBuy();
    void ConfirmPurchase();  // YES to the question: BuyVehicle
    void CancelPurchase();   // NO
    void BuyVehicle();
    void Continue();
    void OpenStore();
    void CloseNotEnoughCashPanel();
    void Back();

private:
    void ShowModel(int index, bool shown) const;
    // Moves to another vehicle: the model, then the step buttons and select or buy.
    void StepTo(int index);
    // The select button for an owned vehicle, else the buy button with the price.
    void ShowVehicle() const;
    bool Owned(int index) const;
    // The nearest vehicle with a model `step` ways from the one on show; -1 when none.
    int Neighbour(int step) const;
    static float Stat(const std::vector<float>& stats, int index);
    std::string NameOf(int index) const;
    engine::Routine CelebrationCoroutine();

    bool shownBefore_ = false;  // shown since the menu was built
};

}  // namespace game

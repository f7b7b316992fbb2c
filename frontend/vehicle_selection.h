#pragma once

#include "core/behaviour.h"
#include "core/game_object.h"
#include "core/image.h"
#include "core/ref.h"
#include "core/text.h"

#include <vector>

namespace game {

// The garage: steps through the vehicles, shows their stats and either the select or the
// buy button, sells vehicles for coins and moves on to the level selection of the mode.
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
    int currentVehicle = 0;
    std::vector<bool> vehiclesUnlocked;  // one entry per price

    static constexpr float kStatBarApproach = 0.05f;  // share of the remaining gap per frame
    static constexpr int kAchievementVehicle = 4;     // buying it earns kPurchaseAchievement
    static constexpr int kPurchaseAchievement = 2;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void Next();
    void Previous();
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
};

}  // namespace game

/*
 * Creates the main menu's panels as empty layers on one canvas and returns pointers to them for
 * the panel builders. Only the main panel starts visible, and the order of creation decides which
 * panel covers which.
 */
#include "content/menu_layers.h"

#include "content/menu_parts.h"
#include "content/ui_parts.h"
#include "frontend/scene_loader.h"

namespace game {

MenuLayers MenuLayers::Make(engine::Transform* canvas, float loadingSeconds) {
    const engine::Color screen = MenuParts::kScreenColour;
    const engine::Color dim = MenuParts::kDimColour;
    // Makes a hidden panel; a null background leaves it see-through.
    auto layer = [canvas](const char* name, const engine::Color* background) {
        return UiParts::Panel(canvas, name, false, background);
    };
    MenuLayers layers;
    layers.canvas = canvas;
    // Shown from the start and given no background, so the backdrop stays visible behind the menu.
    layers.main = UiParts::Panel(canvas, "MainPanel", true);
    layers.mode = layer("ModePanel", &screen);
    layers.garage = layer("GaragePanel", nullptr);  // the showroom shows through
    layers.missionLevels = layer("MissionLevelsPanel", &screen);
    layers.parkingLevels = layer("ParkingLevelsPanel", &screen);
    layers.settings = layer("SettingsPanel", &screen);
    layers.controls = layer("ControlsPanel", &screen);
    layers.dailyReward = layer("DailyRewardPanel", &screen);
    layers.timedRewards = layer("TimedRewardsPanel", &screen);
    layers.achievements = layer("AchievementsPanel", &screen);
    // The dimmed layers hold dialogs: the screen they open from stays visible underneath.
    layers.rating = layer("RatingPanel", &dim);
    layers.quit = layer("QuitPanel", &dim);
    layers.notEnoughCoins = layer("NotEnoughCoinsPanel", &dim);
    layers.confirmPurchase = layer("ConfirmPurchasePanel", &dim);
    layers.coinStore = layer("CoinStorePanel", &screen);
    layers.store = layer("StorePanel", &screen);
    layers.policy = layer("PolicyPanel", &screen);
    layers.reminders = layer("RemindersPanel", &screen);
    // Opened by choosing a level: it starts the load when first shown.
    layers.loading = UiParts::LoadingScreen(canvas, "LoadingPanel", true, loadingSeconds)->gameObject();
    return layers;
}

}  // namespace game

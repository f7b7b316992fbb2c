#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/game_object.h"
#include "core/scene/ref.h"
#include "core/ui/slider.h"

namespace game {

// The settings panel: graphics quality, steering input, master volume, text size, the
// reminders and the ghost of the best run, each stored so the next start of the menu brings it
// back.
class Settings : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> settingsPanel;
    engine::Ref<engine::GameObject> lowQualityHover;
    engine::Ref<engine::GameObject> mediumQualityHover;
    engine::Ref<engine::GameObject> highQualityHover;
    engine::Ref<engine::GameObject> tiltHover;
    engine::Ref<engine::GameObject> buttonsHover;
    engine::Ref<engine::GameObject> steeringHover;
    engine::Ref<engine::GameObject> textSize100Hover;
    engine::Ref<engine::GameObject> textSize125Hover;
    engine::Ref<engine::GameObject> textSize150Hover;
    engine::Ref<engine::GameObject> remindersOnHover;
    engine::Ref<engine::GameObject> remindersOffHover;
    engine::Ref<engine::GameObject> ghostOnHover;
    engine::Ref<engine::GameObject> ghostOffHover;
    engine::Ref<engine::Slider> soundSlider;  // master volume 0..1
    int qualityLevel = 0;                     // 1 low, 2 medium, 3 high
    bool canPlaySounds = false;               // the start's own selections stay silent

    static constexpr int kLowQuality = 1;
    static constexpr int kMediumQuality = 2;
    static constexpr int kHighQuality = 3;
    static constexpr int kButtonsControl = 0;
    static constexpr int kTiltControl = 1;
    static constexpr const char* kDesktopTiltHint =
        "Tilt: move the mouse left or right of the middle, or use a gamepad stick. Arrow keys steer too.";
    static constexpr int kSteeringControl = 2;

    void Start() override;

    void SetLowQuality();
    void SetMediumQuality();
    void SetHighQuality();
    void DecreaseQuality();
    void IncreaseQuality();
    void SetButtonsControl();
    void SetTiltControl();
    void SetSteeringnsControl();
    void SetSound();
    // The interface's text size, kept for the next start.
    void SetTextSize100();
    void SetTextSize125();
    void SetTextSize150();
    // Desktop reminders while the game is closed: the same answer as the first start's question.
    void SetRemindersOn();
    void SetRemindersOff();
    // The see-through bus of the best run beside the player (GhostChoice).
    void SetGhostOn();
    void SetGhostOff();
    void Back();

private:
    // Selects a quality 1..3: its highlight, the stored key, the engine index level - 1.
    void ApplyQuality(int level);
    // Selects a steering input 0..2: its highlight, the vehicle controller, the stored key.
    void ApplyControls(int mode);
    // Where the chosen steering input reaches the vehicle physics controller.
    static void HandControlModeToVehicle(int mode);
    void ApplyTextSize(int percent);
    void ClickIfAllowed() const;
    void ShowRemindersChoice();
    void ShowGhostChoice(bool shown);
};

}  // namespace game

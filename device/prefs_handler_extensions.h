#pragma once

#include <string>

namespace game {

// Class-wide properties over the device-tier keys: the graphics memory and the native
// screen size are captured on the first start and only read afterwards.
class PrefsHandlerExtensions {
public:
    // Megabytes of graphics memory as the driver reported them on the first start; where
    // no driver answers (headless) the system memory stands in, and the log says so once.
    static int MobileRam();
    // A stood-in value is measured again on the first start a driver answers: true then,
    // and the value is the driver's from then on.
    static bool MeasureAgainIfStoodIn();

    static int CurrentPostProcessingSettings();
    static void SetCurrentPostProcessingSettings(int value);
    static void InitializePostProcessingSettings(int value);
    static int CurrentQualitySettings();
    static void SetCurrentQualitySettings(int value);
    static void InitializeCurrentQualitySettings(int value);
    static int CurrentScriptQualitySettings();
    static void SetCurrentScriptQualitySettings(int value);
    static void InitializeCurrentScriptQualitySettings(int value);

    // The display's size on the first start, so a reduced resolution always starts from it.
    static int ScreenWidth();
    static int ScreenHeight();

    static bool GetBool(const std::string& key);
    static void SetBool(const std::string& key, bool value);

private:
    static void InitializeIfAbsent(const char* key, int value);
    static void CaptureNativeSize();
};

}  // namespace game

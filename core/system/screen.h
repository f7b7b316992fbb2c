#pragma once

namespace engine {

// Sleep timeouts as the platforms define them; a positive value is seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

// The screen of the running engine. The app sets the size when the window opens or
// resizes; headless runs keep the 1280x720 default.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static bool fullScreen();
    static int sleepTimeout();
    static void SetSleepTimeout(int value);
    static void SetDpi(float dpi);
    // Fails (logs, keeps the current size) for sizes that are not positive.
    static bool SetResolution(int width, int height, bool fullscreen);
    static int resolutionChanges();  // successful SetResolution calls, for tests
};

}  // namespace engine

#pragma once

#include <memory>
#include <string>

namespace engine {

// Shows a short on-screen message through the platform. On desktop the message goes to
// the log and to ShownToast, which the window paints; a phone build installs its own bridge. Show may throw on failure.
class ToastBridge {
public:
    virtual ~ToastBridge() = default;
    virtual void Show(const std::string& message) = 0;

    static ToastBridge& Current();
    // Installs a bridge (null: back to the desktop one); returns the previous one.
    static std::unique_ptr<ToastBridge> Install(std::unique_ptr<ToastBridge> bridge);
};

}  // namespace engine

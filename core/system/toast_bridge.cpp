/*
 * Owns the process's one ToastBridge, which starts as a bridge that writes to the log and to
 * ShownToast.
 */
#include "core/system/toast_bridge.h"

#include "core/system/logger.h"
#include "core/system/shown_toast.h"

namespace engine {

namespace {

class LogToastBridge : public ToastBridge {
public:
    void Show(const std::string& message) override {
        Logger::Info("Toast: " + message);
        ShownToast::Show(message);
    }
};

std::unique_ptr<ToastBridge>& Slot() {
    static std::unique_ptr<ToastBridge> bridge = std::make_unique<LogToastBridge>();
    return bridge;
}

}  // namespace

ToastBridge& ToastBridge::Current() { return *Slot(); }

std::unique_ptr<ToastBridge> ToastBridge::Install(std::unique_ptr<ToastBridge> bridge) {
    auto previous = std::move(Slot());
    // The slot is refilled even for a null argument, because Current() dereferences it without a
    // check.
    Slot() = bridge ? std::move(bridge) : std::make_unique<LogToastBridge>();
    return previous;
}

}  // namespace engine

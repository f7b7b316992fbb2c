#pragma once

#include "core/scene/singleton.h"

#include <string>

namespace game {

// Asks the player for the permission to post notifications (bindable to a control). The
// answers only go to the log; nothing else depends on them.
class CrashlyticsInit : public engine::Singleton<CrashlyticsInit> {
public:
    static inline const std::string kPermission = "android.permission.POST_NOTIFICATIONS";

    void AskForNotificationRequest();
};

}  // namespace game

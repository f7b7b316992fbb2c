#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/game_object.h"
#include "core/scene/ref.h"

namespace game {

// A leftover kept for the scenes that still carry it: nothing happens when it is enabled,
// and nothing calls WaitToAdLoad. Unlike its ancestor it never pings an outside address.
class AdsCallingManagerZRDep : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> AdloadP;  // not used

    void WaitToAdLoad() {}
    void InternetResponce(bool /*resp*/, int /*ping*/) {}
};

}  // namespace game

#pragma once

#include "core/scene/behaviour.h"

namespace game {

// A moving carrier (a ferry, a lift) in a parking layout: while it carries the vehicle, the
// vehicle rides along as its child and does not drive.
class SetBUsParent : public engine::Behaviour {
public:
    void setParent();
    void RemoveParent();
};

}  // namespace game

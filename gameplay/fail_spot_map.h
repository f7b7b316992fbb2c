#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace engine {
class RawImage;
}

namespace game {

// The failure overlay's map of where the run ended: shows the corner map's picture through
// the same window as the driving view's map (`source`), which stays centred on the spot the
// bus stopped at once the run is over, so the marker over its middle marks that spot.
class FailSpotMap : public engine::Behaviour {
public:
    engine::Ref<engine::RawImage> source;  // the driving panel's map
    engine::Ref<engine::RawImage> map;     // this overlay's copy

    void LateUpdate() override;
};

}  // namespace game

/*
 * Copies the source map's window every late update, once both references are set.
 */
#include "gameplay/fail_spot_map.h"

#include "core/ui/raw_image.h"

namespace game {

void FailSpotMap::LateUpdate() {
    if (source && map) map->uvRect = source->uvRect;
}

}  // namespace game

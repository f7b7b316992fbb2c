#pragma once

#include "core/flow/routine.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Settings;
class Texture;
class Texture2D;
}  // namespace engine

namespace game {

// What a downloaded promotion picture may be: bytes on the wire, pixels a side (checked
// against the picture's header before it is decoded) and seconds for the whole transfer.
struct PictureLimits {
    size_t maxBytes = 1024 * 1024;
    int maxSide = 1024;
    double timeoutSeconds = 15;

    // The "promo." members (maxPictureBytes, maxPictureSide, timeoutSeconds), each within its
    // range; a value outside it is logged and the default kept.
    static PictureLimits FromSettings(const engine::Settings& settings);
};

// The downloads of the cross-promotion: its documents and its pictures. The routines run
// inside the routines of the component that awaits them and end by themselves; a failure is
// logged with the request's reason and hands nothing on, so what is in place stays. An empty
// address fetches nothing.
class PromoDownload {
public:
    // GETs the document at `url`; `apply` gets it parsed when it arrived and is one JSON object.
    static engine::Routine FetchDocument(std::string url, double timeoutSeconds,
                                         std::function<void(const nlohmann::json&)> apply);
    // Downloads the picture at `url` within `limits` and checks its header and end; `place`
    // gets it as a texture for the interface, its pixels decoded when it is first drawn.
    static engine::Routine FetchPicture(std::string url, PictureLimits limits,
                                        std::function<void(std::shared_ptr<engine::Texture>)> place);
    // The decoded picture as the interface draws it (rows from the bottom).
    static std::shared_ptr<engine::Texture> ToTexture(const engine::Texture2D& picture, std::string name);
    static bool Offline();
};

}  // namespace game

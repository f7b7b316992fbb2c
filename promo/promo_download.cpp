#include "promo/promo_download.h"

#include "core/system/debug_extensions.h"
#include "core/storage/json_reader.h"
#include "core/system/logger.h"
#include "core/system/reachability.h"
#include "core/storage/settings.h"
#include "core/graphics/texture.h"
#include "core/graphics/texture2d.h"
#include "core/net/web_requests.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <exception>

namespace game {

using engine::WebRequest;
using engine::WebRequestResult;

PictureLimits PictureLimits::FromSettings(const engine::Settings& settings) {
    PictureLimits limits;
    limits.maxBytes = settings.Read<size_t>("promo.maxPictureBytes");
    limits.maxSide = settings.Read<int>("promo.maxPictureSide");
    limits.timeoutSeconds = settings.Read<double>("promo.timeoutSeconds");
    return limits;
}

bool PromoDownload::Offline() {
    return engine::Reachability::Current() == engine::NetworkReachability::NotReachable;
}

engine::Routine PromoDownload::FetchDocument(std::string url, double timeoutSeconds,
                                             std::function<void(const nlohmann::json&)> apply) {
    if (url.empty()) co_return;  // no address (one that needs a content server that is off): nothing to fetch
    auto request = WebRequest::Get(url);
    request->timeout = timeoutSeconds;
    co_await engine::WebRequests::Send(request);
    if (request->result() != WebRequestResult::Success) {
        engine::DebugExtensions::Log(request->error());
        co_return;
    }
    std::string problem;
    const nlohmann::json document = engine::JsonReader::ParseUntrusted(request->text(), &problem);
    if (document.is_discarded()) {
        engine::Logger::Warning("Promotion document " + url + " is " + problem + ", nothing taken from it");
        co_return;
    }
    // Every promotion document is one object of named members; an array or a bare value is
    // some other file, and taking it would act on a document that says nothing.
    if (!document.is_object()) {
        engine::Logger::Warning("Promotion document " + url + " is not a JSON object but " +
                                std::string(document.type_name()) + ", nothing taken from it");
        co_return;
    }
    engine::Logger::Info("Promotion document fetched: " + url);
    apply(document);
}

engine::Routine PromoDownload::FetchPicture(std::string url, PictureLimits limits,
                                            std::function<void(std::shared_ptr<engine::Texture>)> place) {
    if (url.empty()) co_return;
    auto request = WebRequest::GetTexture(url);
    request->timeout = limits.timeoutSeconds;
    request->maxBodyBytes = limits.maxBytes;
    request->maxTextureSide = limits.maxSide;
    co_await engine::WebRequests::Send(request);
    // The request has logged why it failed (not a picture, cut short, too large...).
    if (request->result() != WebRequestResult::Success) {
        engine::DebugExtensions::Log(request->error());
        co_return;
    }
    const engine::Texture2D& picture = *request->texture();
    try {
        place(ToTexture(picture, url));
        engine::Logger::Info("Promotion picture decoded: " + url + " (" + std::to_string(picture.width()) + "x" +
                             std::to_string(picture.height()) + ")");
    } catch (const std::exception& error) {
        engine::Logger::Error("Promotion picture " + url + " could not be put in place: " + error.what());
    }
}

// Marked for compression: the renderer keeps them block-compressed where the driver can
// (TextureCache), a quarter of the memory of plain RGBA.
std::shared_ptr<engine::Texture> PromoDownload::ToTexture(const engine::Texture2D& picture, std::string name) {
    auto texture = std::make_shared<engine::Texture>(std::move(name), picture.width(), picture.height());
    const size_t row = static_cast<size_t>(picture.width()) * 4;
    texture->pixels.resize(row * static_cast<size_t>(picture.height()));
    const uint8_t* source = picture.pixels().data();
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(&texture->pixels[static_cast<size_t>(picture.height() - 1 - y) * row],
                    source + static_cast<size_t>(y) * row, row);
    texture->compress = true;
    return texture;
}

}  // namespace game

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
    auto request = WebRequest::Get(url);
    request->timeout = limits.timeoutSeconds;
    request->maxBodyBytes = limits.maxBytes;
    co_await engine::WebRequests::Send(request);
    // The request has logged why it failed (cut short by the server, too large...).
    if (request->result() != WebRequestResult::Success) {
        engine::DebugExtensions::Log(request->error());
        co_return;
    }
    // Only the header and the file's end are read here: the pixels are decoded when a panel
    // first draws the picture, so one that is never shown is never decoded.
    int width = 0, height = 0;
    std::string problem;
    if (!engine::Texture2D::Inspect(request->data(), limits.maxSide, &width, &height, &problem)) {
        engine::Logger::Warning("Promotion picture " + url + ": " + problem);
        co_return;
    }
    try {
        auto texture = engine::Texture::FromFile(url, width, height, request->data());
        texture->compress = true;
        place(std::move(texture));
        engine::Logger::Info("Promotion picture fetched: " + url + " (" + std::to_string(width) + "x" +
                             std::to_string(height) + ")");
    } catch (const std::exception& error) {
        engine::Logger::Error("Promotion picture " + url + " could not be put in place: " + error.what());
    }
}

// Marked for compression: the renderer keeps them block-compressed where the driver can
// (TextureCache), a quarter of the memory of plain RGBA.
std::shared_ptr<engine::Texture> PromoDownload::ToTexture(const engine::Texture2D& picture, std::string name) {
    auto texture = std::make_shared<engine::Texture>(std::move(name), picture.width(), picture.height());
    texture->SetPixels(picture);
    texture->compress = true;
    return texture;
}

}  // namespace game

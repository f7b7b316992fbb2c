/*
 * Holds one request's state from setup to result and leaves the network to WebRequestSystem. A
 * factory creates it, headers are checked and merged, and Send sets sent_ and hands a shared
 * reference to the system, which fills in the status and body and then calls a completion method.
 * Each completion path first tests isDone() and ends in Settle, so the first outcome wins and
 * later ones change nothing.
 */
#include "core/net/web_request.h"

#include <algorithm>
#include <cctype>

#include "core/system/logger.h"
#include "core/system/utf8.h"
#include "core/net/web_request_system.h"

namespace engine {

namespace {

// The four-iterator equal returns false for different lengths; unsigned char keeps bytes above
// 0x7F valid for tolower.
bool SameName(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

bool ValidHeaderName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return c > ' ' && c < 0x7F && c != ':';
    });
}

// A line break would end the header early and start another, and a NUL would cut short the C
// string curl is given.
bool ValidHeaderValue(const std::string& value) {
    return value.find_first_of("\r\n") == std::string::npos && value.find('\0') == std::string::npos;
}

}  // namespace

WebRequest::WebRequest(Kind kind, std::string method, std::string url)
    : kind_(kind), method_(std::move(method)), url_(std::move(url)) {}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    // make_shared cannot reach the private constructor, hence the plain new. Send's
    // shared_from_this relies on this shared ownership.
    return std::shared_ptr<WebRequest>(new WebRequest(Kind::Data, "GET", std::move(url)));
}

std::shared_ptr<WebRequest> WebRequest::GetTexture(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest(Kind::Texture, "GET", std::move(url)));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    std::shared_ptr<WebRequest> request(new WebRequest(Kind::Data, "POST", std::move(url)));
    request->body_ = std::move(body);
    request->hasBody_ = true;
    if (!contentType.empty()) request->SetRequestHeader("Content-Type", std::move(contentType));
    return request;
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    if (sent_) {
        Logger::Warning("Web request header " + name + " ignored, request already sent: " + Describe());
        return;
    }
    if (!ValidHeaderName(name) || !ValidHeaderValue(value)) {
        Logger::Warning("Web request header refused, invalid name or value: " + Describe());
        return;
    }
    // Setting content-type after Content-Type changes the value and keeps the first spelling of
    // the name.
    for (auto& header : headers_) {
        if (SameName(header.first, name)) {
            header.second = std::move(value);
            return;
        }
    }
    headers_.emplace_back(std::move(name), std::move(value));
}

void WebRequest::Send(WebRequestSystem& system) {
    if (sent_) {
        Logger::Warning("Web request sent twice, second send ignored: " + Describe());
        return;
    }
    sent_ = true;
    system.Start(shared_from_this());
}

void WebRequest::Abort() {
    if (isDone()) return;
    // Also marks a request that was never sent, so a later Send is ignored.
    sent_ = true;
    // system_ is null for a request waiting in the failed-at-start list; the system's later
    // Complete then finds it done.
    if (system_) system_->Cancel(*this);
    CompleteAborted();
}

bool WebRequest::HasHeader(const std::string& name) const {
    return std::any_of(headers_.begin(), headers_.end(), [&](const auto& header) { return SameName(header.first, name); });
}

std::string WebRequest::Describe() const { return method_ + " " + url_; }

void WebRequest::CompleteDecoded(std::shared_ptr<Texture2D> texture, std::string decodeError) {
    if (isDone()) return;
    texture_ = std::move(texture);
    if (texture_)
        Complete(WebRequestResult::Success, "");
    else
        Complete(WebRequestResult::DataProcessingError, std::move(decodeError));
}

void WebRequest::Complete(WebRequestResult result, std::string error) {
    if (isDone()) return;
    Settle(result, std::move(error));
    if (result_ != WebRequestResult::Success) Logger::Warning("Web request failed: " + Describe() + ": " + error_);
}

void WebRequest::CompleteAborted() {
    if (isDone()) return;
    Settle(WebRequestResult::ConnectionError, "Request aborted");
    // The caller chose this, so it is no failure worth a warning.
    Logger::Info("Web request aborted: " + Describe());
}

// Does not test isDone() itself; its callers do. data_ must be final here, since text_ is decoded
// from it once, on failures too, which leaves the body of a 404 readable.
void WebRequest::Settle(WebRequestResult result, std::string error) {
    system_ = nullptr;
    result_ = result;
    error_ = std::move(error);
    text_ = SanitizeUtf8(std::string_view(reinterpret_cast<const char*>(data_.data()), data_.size()), &isUtf8_);
}

}  // namespace engine

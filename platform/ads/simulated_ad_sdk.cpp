/*
 * Plays an ad network over web requests: it loads creatives and their pictures, keeps at most one
 * full-screen ad per unit and one view per banner handle, and reports outcomes as events. Load and
 * LoadBanner share LoadRoutine, which reports failures itself and hands its result to FinishLoad
 * or FinishBannerLoad. A slot goes from Loading to Ready to Showing and is erased when its load
 * fails or its overlay closes. Results arrive frames later, so they look up their slot or banner
 * again by key. Events leave through Report and Deliver, which a subclass can move to another
 * thread.
 */
#include "platform/ads/simulated_ad_sdk.h"

#include "core/ui/canvas.h"
#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "core/ui/image.h"
#include "core/system/logger.h"
#include "core/scene/object.h"
#include "core/flow/routine.h"
#include "core/graphics/texture.h"
#include "core/graphics/texture2d.h"
#include "core/net/web_request.h"
#include "core/net/web_requests.h"
#include "platform/ads/ad_overlay.h"
#include "platform/ads/ad_ui.h"

#include <cstdio>

namespace platform {

namespace {

// Percent-encodes bytes outside the URL unreserved set, so a unit name cannot break the query: "a
// b&c" becomes "a%20b%26c". The unsigned char keeps isalnum's argument in its valid range for
// bytes above 127.
std::string Escaped(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", c);
            out += code;
        }
    }
    return out;
}

// Anchors run from 0 at the left and bottom to 1 at the right and top, so TopRight is {1, 1} and
// Bottom is {0.5, 0}.
engine::Vector2 AnchorOf(AdPosition position) {
    switch (position) {
        case AdPosition::Top: return {0.5f, 1};
        case AdPosition::Bottom: return {0.5f, 0};
        case AdPosition::TopLeft: return {0, 1};
        case AdPosition::TopRight: return {1, 1};
        case AdPosition::BottomLeft: return {0, 0};
        case AdPosition::BottomRight: return {1, 0};
        case AdPosition::Center: return {0.5f, 0.5f};
    }
    return {0.5f, 1};
}

}  // namespace

void SimulatedAdSdk::Initialize(std::function<void(const AdapterStates&)> onComplete) {
    // A call made while starting or after completion is dropped, and its onComplete is not called.
    if (initializing_ || IsInitialized()) return;
    initializing_ = true;
    StartCoroutine(InitializeRoutine(std::move(onComplete)));
}

engine::Routine SimulatedAdSdk::InitializeRoutine(std::function<void(const AdapterStates&)> onComplete) {
    co_await engine::Seconds(initialisationSeconds);
    // Set before the completion is delivered, so a callback that asks IsInitialized gets true.
    initialized_ = true;
    initializing_ = false;
    engine::Logger::Info(networkName + " ad network initialised");
    const AdapterStates states = adapterStates.value_or(AdapterStates{{networkName, "Ready"}});
    if (onComplete) Deliver([onComplete, states] { onComplete(states); });
}

bool SimulatedAdSdk::IsLoading(const std::string& unit) const {
    auto slot = slots_.find(unit);
    return slot != slots_.end() && slot->second.state == Slot::State::Loading;
}

bool SimulatedAdSdk::IsReady(const std::string& unit) const {
    auto slot = slots_.find(unit);
    return slot != slots_.end() && slot->second.state == Slot::State::Ready;
}

void SimulatedAdSdk::Load(AdFormat format, const std::string& unit) {
    Slot& slot = slots_[unit];
    if (slot.state == Slot::State::Showing) return;  // the ad on screen stays; it reloads when closed
    slot.format = format;
    // An ad that was ready is given up here: Show fails until the new load finishes, and a failed
    // load removes the slot.
    slot.state = Slot::State::Loading;
    // Loading again while the slot exists raises the generation, say from 1 to 2, so FinishLoad
    // discards the answer still carrying 1.
    const int generation = ++slot.generation;
    StartCoroutine(LoadRoutine(format, unit, [this, format, unit, generation](const Loaded* loaded) {
        FinishLoad(format, unit, generation, loaded);
    }));
}

void SimulatedAdSdk::Forget(const std::string& unit) {
    auto slot = slots_.find(unit);
    if (slot != slots_.end() && slot->second.state != Slot::State::Showing) slots_.erase(slot);
}

// Fetches the creative, then its picture. Each failure calls Fail before onDone(nullptr), so a
// listener called at once may load the unit again from the failure event: that raises the
// generation, and the null that follows no longer erases the slot. The unit is taken by value
// because the coroutine outlives the caller's string.
engine::Routine SimulatedAdSdk::LoadRoutine(AdFormat format, std::string unit,
                                            std::function<void(const Loaded*)> onDone) {
    auto request = engine::WebRequest::Get(endpoint + "/load?unit=" + Escaped(unit) + "&format=" + AdFormatName(format));
    request->timeout = loadTimeoutSeconds;
    co_await engine::WebRequests::SendSettled(request);
    if (request->result() != engine::WebRequestResult::Success) {
        Fail(format, unit, request->error(), request->responseCode() ? static_cast<int>(request->responseCode()) : -1);
        onDone(nullptr);
        co_return;
    }
    if (request->responseCode() == 204) {
        Fail(format, unit, "No fill", 204);
        onDone(nullptr);
        co_return;
    }
    std::string error;
    std::optional<AdCreative> creative = AdCreative::Parse(request->text(), &error);
    if (!creative) {
        // The request itself succeeded, so nothing has said yet what went wrong.
        engine::Logger::Warning(networkName + " ad network: the creative from " + request->url() +
                                " is not usable: " + error);
        Fail(format, unit, "Bad creative: " + error, static_cast<int>(request->responseCode()));
        onDone(nullptr);
        co_return;
    }
    auto picture = engine::WebRequest::GetTexture(PictureUrl(creative->picture));
    picture->timeout = loadTimeoutSeconds;
    picture->maxTextureSide = maxPictureSide;
    picture->maxBodyBytes = maxPictureBytes;
    co_await engine::WebRequests::SendSettled(picture);
    if (picture->result() != engine::WebRequestResult::Success) {
        Fail(format, unit, "Picture not loaded: " + picture->error(), static_cast<int>(picture->responseCode()));
        onDone(nullptr);
        co_return;
    }
    Loaded loaded{std::move(*creative), AdUi::TextureOf(*picture->texture(), "ad:" + unit)};
    // Recorded whether or not the result is still wanted, so the debugger also lists loads that
    // FinishLoad discards.
    lastLoads_[unit] = {AdFormatName(format), "loaded \"" + loaded.creative.title + "\""};
    // The result lives in this coroutine's frame, so receivers must copy what they keep.
    onDone(&loaded);
}

void SimulatedAdSdk::Fail(AdFormat format, const std::string& unit, std::string message, int code) {
    lastLoads_[unit] = {AdFormatName(format), "failed: " + message};
    AdEvent event;
    event.kind = AdEventKind::LoadFailed;
    event.format = format;
    event.unit = unit;
    event.errorMessage = std::move(message);
    event.errorCode = code;
    Report(std::move(event));
}

void SimulatedAdSdk::FinishLoad(AdFormat format, const std::string& unit, int generation, const Loaded* loaded) {
    auto slot = slots_.find(unit);
    if (slot == slots_.end() || slot->second.generation != generation) return;  // forgotten or reloaded
    if (!loaded) {
        slots_.erase(slot);
        return;
    }
    // The slot is complete before the report, because with the direct Deliver a listener runs
    // inside Report and may call Show at once.
    slot->second.state = Slot::State::Ready;
    slot->second.ad = *loaded;
    AdEvent event;
    event.kind = AdEventKind::Loaded;
    event.format = format;
    event.unit = unit;
    event.info = InfoFor(format, unit, loaded->creative);
    Report(std::move(event));
}

AdInfo SimulatedAdSdk::InfoFor(AdFormat format, const std::string& unit, const AdCreative& creative) const {
    return AdInfo{networkName, unit, AdFormatName(format), creative.revenue, creative.currency};
}

std::string SimulatedAdSdk::PictureUrl(const std::string& picture) const {
    if (picture.rfind("http://", 0) == 0 || picture.rfind("https://", 0) == 0) return picture;
    // A path under the content root: the endpoint's scheme, host and port.
    const size_t hostStart = endpoint.find("://");
    // The search starts past the three characters of "://", so the slash it finds begins the path.
    // An endpoint without a path is the origin as it stands.
    const size_t pathStart = hostStart == std::string::npos ? std::string::npos : endpoint.find('/', hostStart + 3);
    const std::string origin = pathStart == std::string::npos ? endpoint : endpoint.substr(0, pathStart);
    // Exactly one slash joins the two parts: "img/a.png" and "/img/a.png" give the same result,
    // and the endpoint's own path is dropped.
    return origin + (picture.rfind('/', 0) == 0 ? "" : "/") + picture;
}

bool SimulatedAdSdk::Show(const std::string& unit) {
    auto found = slots_.find(unit);
    if (found == slots_.end() || found->second.state != Slot::State::Ready || overlay_) {
        AdEvent event;
        event.kind = AdEventKind::DisplayFailed;
        // An unknown unit has no stored format, so its failure is reported as Interstitial.
        event.format = found == slots_.end() ? AdFormat::Interstitial : found->second.format;
        event.unit = unit;
        event.errorMessage = overlay_ ? "Another ad is on screen" : "No ad is ready";
        Report(std::move(event));
        return false;
    }
    Slot& slot = found->second;
    slot.state = Slot::State::Showing;
    const AdFormat format = slot.format;
    const AdInfo info = InfoFor(format, unit, slot.ad.creative);
    // Holds copies of the format, unit and info, because onClosed erases the slot before it
    // reports Hidden.
    auto event = [format, unit, info](AdEventKind kind) {
        AdEvent e;
        e.kind = kind;
        e.format = format;
        e.unit = unit;
        e.info = info;
        return e;
    };
    AdOverlay::Callbacks callbacks;
    callbacks.onClicked = [this, event] { Report(event(AdEventKind::Clicked)); };
    callbacks.onRewardEarned = [this, event] { Report(event(AdEventKind::RewardReceived)); };
    callbacks.onClosed = [this, event, unit] {
        // The slot and overlay_ are cleared before Hidden goes out, so a listener may load or show
        // the next ad from that event. While the slot was still Showing, Load would return without
        // doing anything.
        slots_.erase(unit);
        overlay_ = engine::Ref<AdOverlay>();
        Report(event(AdEventKind::Hidden));
    };
    overlay_ = AdOverlay::Open(slot.ad.creative, slot.ad.picture, std::move(callbacks));
    Report(event(AdEventKind::Displayed));
    Report(event(AdEventKind::RevenuePaid));
    return true;
}

AdOverlay* SimulatedAdSdk::overlay() const { return overlay_; }

engine::GameObject* SimulatedAdSdk::BannerCanvas() {
    if (!bannerCanvas_) bannerCanvas_ = AdUi::RootCanvas(networkName + "BannerCanvas", AdUi::kBannerSortingOrder);
    return bannerCanvas_;
}

int SimulatedAdSdk::CreateBanner(const std::string& unit, AdPosition position, engine::Vector2 size) {
    // Handles count up from 1 and are not reused, so a late load for a destroyed banner cannot
    // reach a newer one.
    const int handle = nextBanner_++;
    banners_[handle] = Banner{unit, position, size, false, {}};
    LoadBanner(handle);
    return handle;
}

void SimulatedAdSdk::LoadBanner(int handle) {
    StartCoroutine(LoadRoutine(AdFormat::Banner, banners_.at(handle).unit, [this, handle](const Loaded* loaded) {
        FinishBannerLoad(handle, loaded);
    }));
}

void SimulatedAdSdk::SetBannerBackgroundColor(int handle, engine::Color colour) {
    auto found = banners_.find(handle);
    if (found == banners_.end()) return;
    // Kept in the record as well as on the view, since each refresh builds a new view from the
    // record.
    found->second.background = colour;
    if (found->second.view) found->second.view->GetComponent<engine::Image>()->color = colour;
}

engine::Color SimulatedAdSdk::BannerBackgroundColor(int handle) const {
    auto found = banners_.find(handle);
    return found == banners_.end() ? engine::Color::clear() : found->second.background;
}

void SimulatedAdSdk::StartBannerAutoRefresh(int handle) {
    auto found = banners_.find(handle);
    if (found == banners_.end() || found->second.refreshing) return;
    found->second.refreshing = true;
    StartCoroutine(RefreshRoutine(handle));
}

engine::Routine SimulatedAdSdk::RefreshRoutine(int handle) {
    for (;;) {
        // Waits first, as CreateBanner has already started a load. A hidden banner misses its turn
        // but the loop goes on: with 30 seconds between turns, a banner hidden at 40 and shown at
        // 70 skips the load at 60 and loads at 90.
        co_await engine::Seconds(bannerRefreshSeconds);
        auto found = banners_.find(handle);
        if (found == banners_.end()) co_return;  // destroyed
        if (!found->second.hidden) LoadBanner(handle);
    }
}

void SimulatedAdSdk::FinishBannerLoad(int handle, const Loaded* loaded) {
    auto found = banners_.find(handle);
    if (found == banners_.end() || !loaded) return;
    Banner& banner = found->second;
    if (banner.hidden && banner.view) return;  // a refresh that came back after a hide: it waits for the next
    if (banner.view) engine::Object::Destroy(banner.view);
    const engine::Vector2 anchor = AnchorOf(banner.position);
    engine::GameObject* view =
        AdUi::Element(BannerCanvas()->transform(), "AdBanner_" + banner.unit, anchor, {}, banner.size);
    auto* background = view->AddComponent<engine::Image>();
    background->color = banner.background;
    background->raycastTarget = false;
    auto* creative = AdUi::Element(view->transform(), "Creative", {0.5f, 0.5f}, {}, banner.size)
                         ->AddComponent<engine::Image>();
    creative->texture = loaded->picture;
    creative->raycastTarget = false;
    // A first load that finishes after HideBanner still builds its view, inactive, so ShowBanner
    // only has to activate it.
    view->SetActive(!banner.hidden);
    banner.view = view;
    AdEvent event;
    event.kind = AdEventKind::Loaded;
    event.format = AdFormat::Banner;
    event.unit = banner.unit;
    event.info = InfoFor(AdFormat::Banner, banner.unit, loaded->creative);
    Report(event);
    // A banner reports revenue when a creative is put in place, so each successful refresh reports
    // it again; full-screen ads report it from Show.
    event.kind = AdEventKind::RevenuePaid;
    Report(std::move(event));
}

void SimulatedAdSdk::ShowBanner(int handle) {
    auto found = banners_.find(handle);
    if (found == banners_.end()) return;
    found->second.hidden = false;
    if (found->second.view) found->second.view->SetActive(true);
}

void SimulatedAdSdk::HideBanner(int handle) {
    auto found = banners_.find(handle);
    if (found == banners_.end()) return;
    found->second.hidden = true;
    if (found->second.view) found->second.view->SetActive(false);
}

void SimulatedAdSdk::DestroyBanner(int handle) {
    auto found = banners_.find(handle);
    if (found == banners_.end()) return;
    if (found->second.view) engine::Object::Destroy(found->second.view);
    // Erasing the record also ends RefreshRoutine at its next turn and makes FinishBannerLoad drop
    // a load still under way.
    banners_.erase(found);
}

float SimulatedAdSdk::BannerHeightPixels(int handle) const {
    auto found = banners_.find(handle);
    if (found == banners_.end()) return 0;
    // The stored size is in density-independent pixels: a height of 50 at a scale factor of 3
    // gives 150 screen pixels. Until a first view has made the canvas, the scale stays 1.
    float scale = 1;
    if (bannerCanvas_) {
        if (auto* canvas = bannerCanvas_->GetComponent<engine::Canvas>()) scale = canvas->scaleFactor();
    }
    return found->second.size.y * scale;
}

engine::GameObject* SimulatedAdSdk::BannerObject(int handle) const {
    auto found = banners_.find(handle);
    return found == banners_.end() ? nullptr : found->second.view.get();
}

void SimulatedAdSdk::Report(AdEvent event) {
    for (const Listener& listener : listeners_) {
        // The listener and event are captured by value, because Deliver may run the call after
        // this method has returned.
        Deliver([listener, event] { listener(event); });
    }
}

void SimulatedAdSdk::OnDestroy() {
    // The banner canvas is a root object kept alive across scene loads, so it would outlast this
    // component if it were not destroyed here.
    if (bannerCanvas_) engine::Object::Destroy(bannerCanvas_);
    if (overlay_) engine::Object::Destroy(overlay_->gameObject());
}

}  // namespace platform

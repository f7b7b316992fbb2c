#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/ref.h"
#include "core/math/color.h"
#include "core/math/vector2.h"
#include "platform/ads/ad_creative.h"
#include "platform/ads/ad_event.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Texture;
}  // namespace engine

namespace platform {

class AdOverlay;

// Screen positions of banners, in the direct SDK's order.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// What both simulated networks do: initialise after a short real-time delay, load creatives
// over HTTP from `endpoint` (GET endpoint/load?unit=&format=), decode their pictures, hold
// one ad per unit, show it as a full-screen overlay, and show banners along the screen's
// edge. Every outcome is reported as an AdEvent to the listeners; how it reaches them is
// the network's own (Deliver).
class SimulatedAdSdk : public engine::Behaviour {
public:
    using Listener = std::function<void(const AdEvent&)>;
    using AdapterStates = std::map<std::string, std::string>;

    std::string networkName = "Simulated";
    std::string endpoint;  // e.g. http://127.0.0.1:PORT/networks/mediation
    float initialisationSeconds = 0.3f;  // game seconds
    float bannerRefreshSeconds = 30;     // game seconds between a refreshing banner's loads
    double loadTimeoutSeconds = 10;
    // What a creative's picture may be: pixels a side (checked in its header before it is
    // decoded, so a small file cannot unpack into gigabytes) and bytes on the wire.
    int maxPictureSide = 2048;
    size_t maxPictureBytes = 4 * 1024 * 1024;
    // What initialisation reports; unset: this network's one adapter, ready. An empty map
    // is an SDK that completes without a status.
    std::optional<AdapterStates> adapterStates;

    // A listener added later does not hear events already on their way.
    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }

    void Initialize(std::function<void(const AdapterStates&)> onComplete);
    bool IsInitialized() const { return initialized_.load(); }

    void Load(AdFormat format, const std::string& unit);
    bool IsLoading(const std::string& unit) const;
    bool IsReady(const std::string& unit) const;
    // Shows the unit's loaded ad; false (and a DisplayFailed event) when none is ready.
    bool Show(const std::string& unit);
    void Forget(const std::string& unit);
    // The full-screen ad on screen, if any.
    AdOverlay* overlay() const;

    // Banners: a view per handle, made for a unit at a position and a size in
    // density-independent pixels; it loads at once and shows when loaded (unless hidden).
    int CreateBanner(const std::string& unit, AdPosition position, engine::Vector2 size);
    void ShowBanner(int handle);
    void HideBanner(int handle);
    void DestroyBanner(int handle);
    // Drawn behind the creative (it shows through the creative's transparent parts); clear unless set.
    void SetBannerBackgroundColor(int handle, engine::Color colour);
    engine::Color BannerBackgroundColor(int handle) const;
    // From now on the banner loads a new creative every bannerRefreshSeconds while it is
    // shown; a failed refresh keeps the creative it has. Starting it twice changes nothing.
    void StartBannerAutoRefresh(int handle);
    bool HasBanner(int handle) const { return banners_.count(handle) > 0; }
    // Height in screen pixels; 0 for an unknown handle.
    float BannerHeightPixels(int handle) const;
    engine::GameObject* BannerObject(int handle) const;

    // The last load result per unit, for the mediation debugger.
    struct LoadRecord {
        std::string format;
        std::string result;
    };
    const std::map<std::string, LoadRecord>& lastLoadResults() const { return lastLoads_; }

    void OnDestroy() override;

protected:
    // Hands a call to the listeners' side. The direct network calls at once on the main thread.
    virtual void Deliver(std::function<void()> call) { call(); }
    void Report(AdEvent event);

private:
    struct Loaded {
        AdCreative creative;
        std::shared_ptr<engine::Texture> picture;
    };
    struct Slot {
        AdFormat format = AdFormat::Interstitial;
        enum class State { Loading, Ready, Showing } state = State::Loading;
        Loaded ad;
        int generation = 0;  // a newer load or a Forget makes an older answer stale
    };
    struct Banner {
        std::string unit;
        AdPosition position = AdPosition::Top;
        engine::Vector2 size;
        bool hidden = false;
        engine::Ref<engine::GameObject> view;
        engine::Color background = engine::Color::clear();
        bool refreshing = false;
    };

    engine::Routine InitializeRoutine(std::function<void(const AdapterStates&)> onComplete);
    engine::Routine LoadRoutine(AdFormat format, std::string unit, std::function<void(const Loaded*)> onDone);
    void FinishLoad(AdFormat format, const std::string& unit, int generation, const Loaded* loaded);
    void FinishBannerLoad(int handle, const Loaded* loaded);
    void LoadBanner(int handle);
    engine::Routine RefreshRoutine(int handle);
    void Fail(AdFormat format, const std::string& unit, std::string message, int code);
    std::string PictureUrl(const std::string& picture) const;
    engine::GameObject* BannerCanvas();
    AdInfo InfoFor(AdFormat format, const std::string& unit, const AdCreative& creative) const;

    std::vector<Listener> listeners_;
    std::atomic<bool> initialized_{false};
    bool initializing_ = false;
    std::map<std::string, Slot> slots_;
    std::map<int, Banner> banners_;
    int nextBanner_ = 1;
    engine::Ref<engine::GameObject> bannerCanvas_;
    engine::Ref<AdOverlay> overlay_;
    std::map<std::string, LoadRecord> lastLoads_;
};

}  // namespace platform

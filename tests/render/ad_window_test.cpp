/*
 * Draws ads in a real window on an X display and checks them by the colour of single pixels and by
 * the keys they answer. Two tests open an interstitial directly on AdOverlay and step the engine
 * through its countdown; the third asks AdmobAdsController for banners, which DirectAdSdk loads
 * from a test ad server. Countdowns are counted in frames of 1/60 s, while the banners also need
 * real time to arrive.
 */
#include "ads/admob_ads_controller.h"
#include "ads/show_ads_controller.h"
#include "content/ad_services.h"
#include "core/flow/main_thread_dispatcher.h"
#include "core/graphics/texture2d.h"
#include "platform/ads/ad_overlay.h"
#include "platform/ads/ad_ui.h"
#include "platform/ads/direct_ad_sdk.h"
#include "tests/platform/ads/ad_network_server.h"
#include "tests/render/xvfb_fixture.h"

#include <chrono>
#include <thread>

namespace render::test {
namespace {

using engine::Color;

// The ads in a 1280x720 window, where canvas units are pixels.
class AdWindowTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    void SetUp() override {
        // A failure here leaves SetUp with engine_ still null. GoogleTest then skips the test body
        // but still runs TearDown, where resetting a null pointer does nothing.
        ASSERT_TRUE(PrepareDisplay()) << "no X display for the window";
        engine::EngineOptions options;
        options.headless = false;
        engine_ = std::make_unique<engine::Engine>(options);
        windowSystem_ = &InstallTestWindowSystem(*engine_, kWidth, kHeight);
    }
    void TearDown() override { engine_.reset(); }
    PixelImage Frame() {
        engine_->Frame(1.0 / 60.0);
        return CaptureForTest(*windowSystem_, pictures_);
    }

    std::unique_ptr<engine::Engine> engine_;
    WindowSystem* windowSystem_ = nullptr;
    int pictures_ = 0;
};

TEST_F(AdWindowTest, AnInterstitialShowsItsPictureAndOffersCloseOnlyAfterItsCountdown) {
    auto picture = engine::Texture2D::LoadFromFile(ST_ASSETS_DIR "/remote/ads/canyon_coach.png", nullptr);
    ASSERT_TRUE(picture);
    platform::AdCreative creative{"Canyon Coach - play free", "ads/canyon_coach.png", "https://shuttletrails.example/x",
                                  0.01, "USD", platform::AdFormat::Interstitial};
    platform::AdOverlay::Open(creative, platform::AdUi::TextureOf(*picture, "ad"), {});
    // The picture is 960x540 in the middle (10 up); the bus's red body sits at 68% of its height.
    const int pictureTop = kHeight / 2 - 270 - 10;
    // With pictureTop = 360 - 270 - 10 = 80, the point is x = 640, y = 80 + 367 = 447.
    const int busX = kWidth / 2, busY = pictureTop + static_cast<int>(0.68f * 540);
    // The close button's face, away from its caption: 140x50, 20 in from the right, 10 down.
    const int closeX = kWidth - 20 - 130, closeY = 10 + 5;

    PixelImage counting = Frame();
    EXPECT_TRUE(LooksLike(counting, busX, busY, Color(200 / 255.0f, 60 / 255.0f, 40 / 255.0f), 0.1f));
    // The point (1130, 15) lies inside the button's place, so backdrop colour there means the
    // button is not on show yet, rather than shown but disabled.
    EXPECT_TRUE(LooksLike(counting, closeX, closeY, platform::AdOverlay::kBackdropColour));

    // The cast drops any part of a frame, but the Frame() calls before and after the loop add two
    // more, so the second picture comes after the countdown.
    for (int i = 0; i < static_cast<int>(platform::AdOverlay::kInterstitialClosableAfter * 60); ++i) {
        engine_->Frame(1.0 / 60.0);
    }
    PixelImage closable = Frame();
    EXPECT_TRUE(LooksLike(closable, closeX, closeY, platform::AdOverlay::kCloseColour));
    EXPECT_TRUE(LooksLike(closable, busX, busY, Color(200 / 255.0f, 60 / 255.0f, 40 / 255.0f), 0.1f));
}

// The keyboard never reaches the picture (Return would leave the game for the advertiser's
// page), and Escape closes the interstitial as soon as it may be closed, not before.
TEST_F(AdWindowTest, EscapeClosesAnInterstitialOnceItMayBeClosedAndReturnNeverOpensTheAd) {
    auto picture = engine::Texture2D::LoadFromFile(ST_ASSETS_DIR "/remote/ads/canyon_coach.png", nullptr);
    ASSERT_TRUE(picture);
    platform::AdCreative creative{"Canyon Coach - play free", "ads/canyon_coach.png", "https://shuttletrails.example/x",
                                  0.01, "USD", platform::AdFormat::Interstitial};
    int clicked = 0, closed = 0;
    platform::AdOverlay::Open(creative, platform::AdUi::TextureOf(*picture, "ad"),
                              {.onClicked = [&] { ++clicked; }, .onRewardEarned = {}, .onClosed = [&] { ++closed; }});
    // Press and release each get a frame of their own. The ASSERT inside leaves only the lambda,
    // not the test.
    auto tap = [&](SDL_Scancode key) {
        for (bool down : {true, false}) {
            SDL_Event event{};
            event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            event.key.windowID = SDL_GetWindowID(windowSystem_->window().handle());
            event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.scancode = key;
            event.key.keysym.sym = SDL_GetKeyFromScancode(key);
            ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
            engine_->Frame(1.0 / 60.0);
        }
    };
    engine_->Frame(1.0 / 60.0);
    // Down comes before the second Return so that focus would move to the picture if it could take
    // it. The four taps use eight frames, about 0.13 s of the countdown.
    for (SDL_Scancode key : {SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE, SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN}) tap(key);
    EXPECT_EQ(clicked, 0) << "the picture never has the keyboard's focus";
    EXPECT_EQ(closed, 0) << "the countdown is not over";
    for (int i = 0; i < static_cast<int>(platform::AdOverlay::kInterstitialClosableAfter * 60); ++i) engine_->Frame(1.0 / 60.0);
    tap(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(clicked, 0);
    Frame();
}

TEST_F(AdWindowTest, DualBannersSitInTheTopCornersOverTheirBlackBar) {
    platform::test::ShippedAdNetworks networks;
    // The game's own screen below, in grey.
    engine::GameObject* game = platform::AdUi::RootCanvas("GameCanvas", 0);
    platform::AdUi::Backdrop(game->transform(), "GameScreen", Color(0.5f, 0.5f, 0.5f, 1));
    engine::GameObject* services = engine::GameObject::Create("Services");
    // Held inactive until its components are added and wired, so none starts half set up; the
    // Direct object below gets its endpoint and banner ids in the same way.
    services->SetActive(false);
    services->AddComponent<engine::MainThreadDispatcher>();
    auto* facade = services->AddComponent<game::ShowAdsController>();
    game::AdServices::AddTo(*services, *facade);
    services->SetActive(true);
    engine::GameObject* directObject = engine::GameObject::Create("Direct");
    directObject->SetActive(false);
    auto* sdk = directObject->AddComponent<platform::DirectAdSdk>();
    sdk->endpoint = networks.Endpoint("direct");
    auto* direct = directObject->AddComponent<game::AdmobAdsController>();
    direct->_bannerID = "banner-1";
    direct->_bannerID_2 = "banner-2";
    directObject->SetActive(true);
    engine_->Frame(1.0 / 60.0);  // the adapter finds its SDK
    direct->RequestBannerAd();
    // Stepping game time does not by itself bring the server's answer, so each round also sleeps 2
    // ms: 600 rounds allow at least 1.2 s of real time, and the loop ends early once both banners
    // exist.
    for (int i = 0; i < 600 && !(sdk->BannerObject(1) && sdk->BannerObject(2)); ++i) {
        engine_->Frame(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(sdk->BannerObject(1) && sdk->BannerObject(2))
        << (sdk->lastLoadResults().empty() ? "no load answered" : sdk->lastLoadResults().begin()->second.result);
    PixelImage image = Frame();
    // Each banner is 320x50 in its corner; its picture's sky is not black.
    for (int x : {10, kWidth - 10}) {
        const Color sky = ColorAt(image, x, 4);
        EXPECT_GT(sky.r + sky.g + sky.b, 0.3f) << x;
    }
    // Between and below the banners: the bar, 5 taller than the banners.
    EXPECT_TRUE(LooksLike(image, kWidth / 2, 25, Color::black()));
    // The bar is 55 tall, so y = 52 falls in the strip under the 50 of the banner, and y = 120 is
    // well below the bar.
    EXPECT_TRUE(LooksLike(image, 100, 52, Color::black()));
    EXPECT_TRUE(LooksLike(image, kWidth / 2, 120, Color(0.5f, 0.5f, 0.5f)));
    // The engine goes here, not in TearDown, because networks is a local of this test: the SDK is
    // torn down while its server still exists. The static isAdmobInitialized outlives the engine,
    // so it is cleared separately to keep it from reaching the next test.
    engine_.reset();
    game::AdmobAdsController::isAdmobInitialized.reset();
}

}  // namespace
}  // namespace render::test

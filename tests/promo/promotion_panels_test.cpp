/*
 * Takes the promotion panels through their timed steps and checks which game is on show, which
 * link it opens and when the timers stop. PromoSceneTest supplies the scene: readers hold the
 * pictures and links of each list, and a panel copies from the reader its list number picks. A
 * small panel starts as soon as it is made, so whatever it reads on enabling, such as the remote
 * switch, has to be set first.
 */
#include "core/system/application.h"
#include "core/flow/time.h"
#include "promo/should_game_play_native_be_shown.h"
#include "tests/promo/promo_scene.h"

namespace game::test {
namespace {

using engine::Application;

class PromotionPanelTest : public PromoSceneTest {};

// The slot on show and the link it opens, sampled right after each step of the rotation.
struct Shown {
    double atSeconds;
    // Slots count from 0 and games from 1, so slot 2 goes with game 3.
    int slot;
    int game;  // whose link GenaricURL holds
};

// Samples 0.05 s after each step, when a timer due on the step has fired. Keeping the same 0.05 s
// in now stops the offset from adding up: for steps at 0 and 4 the waits are 0.05 and 4.0. Steps
// must be in rising order, counted from the call, and the rotation must start just before it.
void ExpectRotation(PromoSceneTest& test, const PromotedGames& display, const std::vector<Shown>& expected) {
    double now = 0;
    for (const Shown& step : expected) {
        SCOPED_TRACE("at " + std::to_string(step.atSeconds) + " s");
        test.Wait(step.atSeconds - now + 0.05);
        now = step.atSeconds + 0.05;
        EXPECT_EQ(PromoSceneTest::ShownSlotOf(display), step.slot);
        EXPECT_EQ(display.GenaricURL, display.GameLink(step.game));
    }
}

TEST_F(PromotionPanelTest, TheRotationShowsEachGameForFourSecondsAndHaltsWithTime) {
    FillSlots(0);
    CustomNativeAdAutoLoader* panel = MakeSmallPanel(CustomPrmotionalListNo::ListNo1);
    const std::vector<Shown> rotation = {{0, 0, 1}, {4, 1, 2}, {8, 2, 3}, {12, 3, 4}, {16, 4, 5}, {20, 0, 1}};
    ExpectRotation(*this, *panel, rotation);
    EXPECT_EQ(panel->Game3UrlWithoutInternet, readers[0]->Game3UrlWithoutInternet) << "links come from the reader";

    readers[1]->showIcons();  // the reader's own display turns the same way, pictures or not
    ExpectRotation(*this, *readers[1], rotation);

    const int panelSlot = ShownSlotOf(*panel), readerSlot = ShownSlotOf(*readers[1]);
    engine::Time::SetTimeScale(0);
    // Thirty seconds hold seven steps of 4 s, not a multiple of the five slots: a rotation still
    // running would move from slot 0 to slot 2, where a wait of 20 s would bring it back
    // unnoticed.
    Wait(30);
    EXPECT_EQ(ShownSlotOf(*panel), panelSlot) << "the small panel stays on its game while time stands";
    EXPECT_EQ(ShownSlotOf(*readers[1]), readerSlot);
    engine::Time::SetTimeScale(1);
}

TEST_F(PromotionPanelTest, AGameWithoutItsPictureIsPassedAfterAFifthOfASecond) {
    FillSlots(0, {2});
    CustomNativeAdAutoLoader* panel = MakeSmallPanel(CustomPrmotionalListNo::ListNo1);
    // Slot 2 comes due at 8 s without a picture and gives way 0.2 s later, which shifts the later
    // steps to 12.2, 16.2 and 20.2.
    ExpectRotation(*this, *panel, {{0, 0, 1}, {4, 1, 2}, {8.2, 3, 4}, {12.2, 4, 5}, {16.2, 0, 1}, {20.2, 1, 2}});
}

TEST_F(PromotionPanelTest, WithTheRemoteSwitchOffTheSmallPanelShowsAndSchedulesNothing) {
    FillSlots(0);
    // Set before the panel is made, since an enabled panel schedules its rotation at once.
    ads->showCustomNativeAdsFlag = false;
    CustomNativeAdAutoLoader* panel = MakeSmallPanel(CustomPrmotionalListNo::ListNo1);
    EXPECT_FALSE(panel->IsInvoking());
    EXPECT_TRUE(panel->GenaricURL.empty());
    EXPECT_TRUE(panel->SlotHasPicture(0)) << "the copy is made all the same";
}

TEST_F(PromotionPanelTest, PicturesThatArriveLaterAreTakenUpByTheQuickCycle) {
    CustomNativeAdAutoLoader* panel = MakeSmallPanel(CustomPrmotionalListNo::ListNo1);
    // With all slots empty the panel moves on every 0.2 s. The pictures come at 1 s, the next copy
    // is at 1.6 s, slot 4 shows from 1.8 s, and the check at 2.1 s falls within its four seconds.
    Wait(1);
    EXPECT_TRUE(panel->GenaricURL.empty()) << "nothing to show yet";
    FillSlots(0);
    // Step 4 of the quick cycle (at 1.6 s) copies the reader again; step 5 then shows game 5.
    Wait(1.1);
    EXPECT_EQ(ShownSlotOf(*panel), 4);
    EXPECT_EQ(panel->GenaricURL, readers[0]->Game5UrlWithoutInternet);
}

TEST_F(PromotionPanelTest, AListNumberOutsideTheListsKeepsThePreviousOne) {
    FillSlots(1);
    CustomNativeAdAutoLoader* panel = MakeSmallPanel(static_cast<CustomPrmotionalListNo>(7));
    EXPECT_EQ(panel->listNoToGo, 0) << "a fresh panel reads the first list";
    panel->gameObject()->SetActive(false);
    panel->customPrmotionalListNo = CustomPrmotionalListNo::ListNo2;
    panel->gameObject()->SetActive(true);
    EXPECT_EQ(panel->listNoToGo, 1);
    panel->gameObject()->SetActive(false);
    // List 2 is current here, so a result of 1 tells keeping the old list apart from falling back
    // to the first.
    panel->customPrmotionalListNo = static_cast<CustomPrmotionalListNo>(-1);
    panel->gameObject()->SetActive(true);
    EXPECT_EQ(panel->listNoToGo, 1);
    EXPECT_EQ(panel->Game2UrlWithoutInternet, readers[1]->Game2UrlWithoutInternet);
}

TEST_F(PromotionPanelTest, OnlyTheIdsOfTheFirstFourGamesOpenALink) {
    CustomNativeAdAutoLoader* panel = MakeSmallPanel(CustomPrmotionalListNo::ListNo2);
    for (int id : {-1, 0, 1, 2, 3, 4, 5}) {
        SCOPED_TRACE(id);
        const size_t before = Application::openedUrls().size();
        panel->ShowGameWithId(id);
        if (id >= 0 && id <= 3) {
            ASSERT_EQ(Application::openedUrls().size(), before + 1);
            EXPECT_EQ(Application::openedUrls().back(), readers[1]->GameLink(id + 1));
        } else {
            EXPECT_EQ(Application::openedUrls().size(), before);
        }
    }
}

TEST_F(PromotionPanelTest, TheLargePanelPollsUntilTheFirstFourIconsAreIn) {
    FillSlots(0, {3, 4});
    readers[0]->gameNames = {"Road Rally", "Harbour Ferry", "Sky Taxi", "Snow Plough"};
    container->ShowCustomNativePanel(CustomPrmotionalListNo::ListNo1);
    EXPECT_EQ(large->GameNamesArray[2]->text, "Sky Taxi");
    EXPECT_TRUE(large->SlotHasPicture(2));
    EXPECT_FALSE(large->SlotHasPicture(3));
    Wait(3);
    EXPECT_TRUE(large->IsInvoking("CheckForAllImagesToDownload")) << "slot 3 is still missing";

    readers[0]->GameImageArray[3]->texture = Picture();
    // Long enough for another poll, which copies the new picture and, with slots 0 to 3 filled,
    // ends the polling.
    Wait(2.1);
    EXPECT_TRUE(large->SlotHasPicture(3));
    EXPECT_FALSE(large->IsInvoking("CheckForAllImagesToDownload")) << "game 5's slot is not waited for";
    EXPECT_FALSE(large->SlotHasPicture(4));
}

TEST_F(PromotionPanelTest, TappingTheSmallIconOpensTheLargePanelAndTheImagePromotionOfItsList) {
    managers[1]->isImageDownloaded = true;
    CustomNativeAdAutoLoader* panel = MakeSmallPanel(CustomPrmotionalListNo::ListNo2);
    panel->CustomNativeIconClicked();
    EXPECT_TRUE(large->gameObject()->activeSelf());
    EXPECT_EQ(large->listNoToGo, 1);
    EXPECT_TRUE(managers[1]->ChartboostBg->activeSelf()) << "the picture of list 2 is shown with the panel";
    EXPECT_FALSE(managers[0]->ChartboostBg->activeSelf());

    large->gameObject()->SetActive(false);
    // No pictures were filled in, so the polls would still be running if closing had not stopped
    // them.
    EXPECT_FALSE(large->IsInvoking()) << "closing the panel stops its polls";
}

TEST_F(PromotionPanelTest, DisablingTheSmallPanelStopsItsRotation) {
    FillSlots(0);
    CustomNativeAdAutoLoader* panel = MakeSmallPanel(CustomPrmotionalListNo::ListNo1);
    // Goes past the step at 4 s to slot 1, so a rotation that merely resumed would not show slot 0
    // below.
    Wait(5);
    panel->gameObject()->SetActive(false);
    EXPECT_FALSE(panel->IsInvoking());
    EXPECT_FALSE(panel->IconObject->activeSelf());
    panel->gameObject()->SetActive(true);
    EXPECT_EQ(ShownSlotOf(*panel), 0) << "shown again, it starts over";
}

TEST_F(PromotionPanelTest, TheGameplayPanelShowsWithItsOverlayOnlyWhileTheRemoteSwitchIsOn) {
    engine::GameObject* overlay = Make("PausePanel");
    // Inactive while the gate is added and given its panel, so the gate is first enabled inside
    // the loop, with the switch already set.
    overlay->SetActive(false);
    auto* gate = overlay->AddComponent<ShouldGamePlayNativeBeShown>();
    gate->customGamePlayNativePanel = Make("GameplayPromotion", overlay->transform());
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "switch on" : "switch off");
        ads->showCustomNativeAdsFlag = on;
        overlay->SetActive(true);
        EXPECT_EQ(gate->customGamePlayNativePanel->activeSelf(), on);
        gate->HideIcons();
        EXPECT_FALSE(gate->customGamePlayNativePanel->activeSelf());
        overlay->SetActive(false);
    }
}

}  // namespace
}  // namespace game::test

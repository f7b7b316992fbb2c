// The end of a level run: success, failure, play time, coins and the rewarded ads.
#include "gameplay/level_controller.h"

#include "ads/show_ads_controller.h"
#include "ads/show_ads_periodically_game_play.h"
#include "core/system/logger.h"
#include "core/storage/player_prefs.h"
#include "core/ui/ui_palette.h"
#include "core/flow/time.h"
#include "gameplay/run_tally.h"
#include "progress/achievement_flags.h"
#include "progress/data_container.h"
#include "progress/preference_keys.h"

namespace game {

using engine::PlayerPrefs;

namespace {

constexpr int kEarningsAchievement = 5;
constexpr int kEarningsAchievementTotal = 50000;
// Total seconds of play over all runs: ten minutes for the first, twenty for the second.
constexpr int kFirstPlayTimeAchievement = 600;
constexpr int kSecondPlayTimeAchievement = 1200;

void EndInGameAds() {
    if (ShowAdsPeriodicallyGamePlay* inGameAds = ShowAdsPeriodicallyGamePlay::Instance()) inGameAds->StopForLevelEnd();
}

}  // namespace

void LevelController::ZoneReached() {
    if (isGameOver) return;
    zonesReachedAt_.push_back(engine::Time::timeAsDouble());
}

// Setting isGameOver first shuts out a later MissionFail, ExplainFailure or second call. The coins
// and the unlock are stored here at once; MissionCompleteRoutine afterwards just shows them, so
// leaving during the overlay loses nothing of the reward.
void LevelController::MissionComplete() {
    if (isGameOver) return;
    isGameOver = true;
    EndInGameAds();
    const int unlocked = PayLevelReward();
    CalculateGameTime();
    PlaySound(&SoundManager::levelCompleteClip);
    // StarsOfTheRun reads timeLeft next, so the countdown is stopped before the stars are worked
    // out.
    if (timerCoroutine) StopCoroutine(timerCoroutine);
    ShowStars(StarsOfTheRun());

    if (PlayingOwnLevel()) {
        // Nothing to earn on a level of one's own: the coins button would pay nothing.
        if (tripleRewardButton) tripleRewardButton->interactable = false;
    } else if (unlocked == 14) {
        // The counter is compared, not the level played: replaying an earlier level while it
        // stands at 14 makes the offer again.
        AchievementFlags::Offer(6);
    } else if (unlocked == 4) {
        AchievementFlags::Offer(4);
    }

    Celebrate();
    StartCoroutine(MissionCompleteRoutine());
    SendGameAnalyticsEvent(Complete);
}

// A vehicle without a RunTally, or no vehicle at all, counts as zero hits and zero metres off the
// road.
RunStars LevelController::StarsOfTheRun() const {
    RunStars::Run run{timeLeft, levelInfo ? levelInfo->levelTime : 0, 0, 0};
    if (const RunTally* tally = vehicleObj ? vehicleObj->GetComponent<RunTally>() : nullptr) {
        run.hits = tally->hits();
        run.offRoadMetres = tally->offRoadMetres();
    }
    return RunStars::Of(run);
}

void LevelController::ShowStars(const RunStars& stars) {
    const int earned = stars.count();
    std::string said = std::to_string(earned) + " of 3 stars:";
    for (const RunStars::Reason& reason : stars.reasons) said += (reason.earned ? " * " : " - ") + reason.text;
    engine::Logger::Info(said);
    auto light = [](const engine::Ref<engine::Icon>& icon, bool lit) {
        if (!icon) return;
        icon->codePoint = lit ? engine::Icon::kStar : engine::Icon::kStarOutline;
        icon->color = lit ? engine::UiPalette::kAccent : engine::UiPalette::kUnlit;
    };
    // The big stars light from the left by number, whichever reasons earned them: with two earned,
    // 0 and 1 are lit. The small marks below follow their own reason instead.
    for (size_t k = 0; k < starsShown.stars.size(); ++k) light(starsShown.stars[k], static_cast<int>(k) < earned);
    for (size_t k = 0; k < stars.reasons.size(); ++k) {
        // The scene may have fewer marks or labels than there are reasons; the surplus reasons
        // still reach the log line above.
        if (k < starsShown.marks.size()) light(starsShown.marks[k], stars.reasons[k].earned);
        if (k < starsShown.reasons.size()) SetLabel(starsShown.reasons[k], stars.reasons[k].text);
    }
}

int LevelController::UnlockedAfterThisLevel() const {
    const LevelMode& mode = Mode();
    const int unlocked = PlayerPrefs::GetInt(mode.unlockedKey, 0);
    if (PlayingOwnLevel()) return unlocked;
    // Rises by one at most, and not for a level below the counter. With the counter at 4 and a
    // higher limit, finishing level 4 gives 5, while replaying level 2 leaves 4.
    return unlocked < mode.highestUnlockable && currentLevel >= unlocked ? unlocked + 1 : unlocked;
}

// For the skip reward; a completed level stores its counter through PayLevelReward. Skipping after
// a completion changes nothing here, since the counter has already passed currentLevel.
int LevelController::UnlockNextLevel() {
    const int unlocked = UnlockedAfterThisLevel();
    if (unlocked != PlayerPrefs::GetInt(Mode().unlockedKey, 0)) PlayerPrefs::SetInt(Mode().unlockedKey, unlocked);
    return unlocked;
}

// Needs levelInfo to be set. Without a coin hub the unlock is still stored, but neither coins nor
// earnings are.
int LevelController::PayLevelReward() {
    const int unlocked = UnlockedAfterThisLevel();
    std::vector<std::pair<std::string_view, int>> together{{Mode().unlockedKey, unlocked}};
    Data_Container* data = Data_Container::Instance();
    if (!data) {
        engine::Logger::Error("No coin hub in the running game; " + std::to_string(levelInfo->levelReward) +
                              " coins not paid");
        PlayerPrefs::SetInts(together);
        return unlocked;
    }
    const int balance = Data_Container::CappedSum(data->Coins(), levelInfo->levelReward);
    if (!AchievementFlags::IsClaimed(kEarningsAchievement)) {
        const int earnings = PlayerPrefs::GetInt(PreferenceKeys::kGameEarnings, 0);
        // The difference takes in coins gained during the run as well as the reward: starting at
        // 100, holding 150 and paid 200, the balance is 350 and the earnings grow by 250.
        together.push_back({PreferenceKeys::kGameEarnings, Data_Container::CappedSum(earnings, balance - startCoins)});
    }
    data->SetCoins(balance, together);
    startCoins = balance;  // counted: the end of the count-up adds only what comes after
    return unlocked;
}

engine::Routine LevelController::MissionCompleteRoutine() {
    co_await engine::Seconds(1);
    SetShown(gameplayPanel, false);
    co_await SuccessPause();
    SetShown(missionCompletePanel, true);
    SetShown(vehicleObj, false);

    levelReward = levelInfo->levelReward;
    co_await CountUp(levelCompleteRewardText.get(), levelReward);
    SetLabel(levelCompleteRewardText, std::to_string(levelReward));
    // Cuts the counting sound of the first count-up before the second one starts it again.
    if (SoundManager::instance) SoundManager::instance->StopOneShotClip();

    const int balance = CoinBalance();
    co_await CountUp(coinsTextGameComplete.get(), balance);
    SetLabel(coinsTextGameComplete, std::to_string(balance));
    AddEarnings(balance);
}

engine::Routine LevelController::CountUp(engine::Text* label, int figure) {
    // The label can be destroyed during one of the waits, which a raw pointer could not tell.
    engine::Ref<engine::Text> shown(label);
    PlaySound(&SoundManager::coinsCounting);
    const bool small = figure < kCountUpSteps;
    // Whole division, so the last step may fall short: 1234 counts in 50 steps of 24 up to 1200,
    // and the caller then sets the exact figure. A figure of 30 takes 30 steps of 1, and zero
    // takes none.
    const int step = small ? 1 : figure / kCountUpSteps;
    const int steps = small ? figure : kCountUpSteps;
    for (int k = 1; k <= steps; ++k) {
        SetLabel(shown, std::to_string(k * step));
        co_await engine::Seconds(kCountUpInterval);
    }
}

// Moving startCoins up to the balance keeps the same coins from being counted twice.
void LevelController::AddEarnings(int balance) {
    if (AchievementFlags::IsClaimed(kEarningsAchievement)) return;
    const int earnings =
        Data_Container::CappedSum(PlayerPrefs::GetInt(PreferenceKeys::kGameEarnings, 0), balance - startCoins);
    if (balance != startCoins) PlayerPrefs::SetInt(PreferenceKeys::kGameEarnings, earnings);
    startCoins = balance;
    // Tested even when the balance has not moved, because PayLevelReward stores earnings without
    // offering the achievement.
    if (earnings >= kEarningsAchievementTotal) AchievementFlags::Offer(kEarningsAchievement);
}

void LevelController::MissionFail(int reason) {
    if (isGameOver) return;
    CalculateGameTime();
    const int balance = CoinBalance();
    SetLabel(coinsTextGameover, std::to_string(balance));
    isGameOver = true;
    EndInGameAds();
    SetShown(gameplayPanel, false);
    if (timerCoroutine) StopCoroutine(timerCoroutine);
    SetLabel(failReasonText, reason == kGeneralFailure ? kLevelFailedText : kTimeUpText);
    // The clock overrides a cause explained earlier, and the place becomes where the vehicle is
    // now.
    if (reason != kGeneralFailure) {
        failCause_ = FailCause::TimeUp;
        if (vehicleObj) failWhere_ = vehicleObj->transform()->position();
    } else if (failCause_ == FailCause::None && vehicleObj) {
        // No rule was explained: the place is noted but the cause stays None, so
        // MissionFailRoutine keeps failSpot hidden.
        failWhere_ = vehicleObj->transform()->position();
    }
    SetLabel(failWhyText, FailCauseText(failCause_));
    StartCoroutine(MissionFailRoutine());
    // A failed run pays no reward, yet coins gained during it still count towards the earnings.
    AddEarnings(balance);
    SendGameAnalyticsEvent(Fail);
}

// Must come before MissionFail, which sets isGameOver and so closes the explanation.
void LevelController::ExplainFailure(FailCause cause, const engine::Vector3& where) {
    if (isGameOver || failCause_ != FailCause::None) return;
    failCause_ = cause;
    failWhere_ = where;
    SetLabel(failWhyText, FailCauseText(cause));
}

engine::Routine LevelController::MissionFailRoutine() {
    co_await engine::Seconds(1);
    if (failText) failText->gameObject()->SetActive(false);
    // Where the run ended matters when a place ended it, not the clock.
    SetShown(failSpot, failCause_ != FailCause::None && failCause_ != FailCause::TimeUp);
    SetShown(missionFailPanel, true);
    SetShown(vehicleObj, false);
}

// The run is not over during the three seconds: if something else ends it meanwhile, the
// MissionFail at the end does nothing.
engine::Routine LevelController::CallMissionFail(int reason) {
    if (followCamera) followCamera->SetEnabled(false);
    for (int second = 0; second < 3; ++second) co_await engine::Seconds(1);
    MissionFail(reason);
}

void LevelController::CalculateGameTime() {
    const int now = static_cast<int>(engine::Time::time());
    // With startTime 100 and the clock at 160, 60 seconds are added; a second call at 165 adds 5
    // more.
    const int total = PlayerPrefs::GetInt(PreferenceKeys::kGameTime, 0) + (now - startTime);
    // Counted up to now: a run that ends and is then left does not count its time twice.
    startTime = now;
    PlayerPrefs::SetInt(PreferenceKeys::kGameTime, total);
    if (total >= kFirstPlayTimeAchievement) AchievementFlags::Offer(1);
    if (total >= kSecondPlayTimeAchievement) AchievementFlags::Offer(3);
}

void LevelController::WatchVideoFor3xCoins() { RequestRewardedAd(TripleCoins); }

void LevelController::WatchVideoForSkipLevel() { RequestRewardedAd(SkipLevel); }

void LevelController::RequestRewardedAd(RewardKind kind) {
    // RewardUser has no parameter and tells the rewards apart by this field, so it is set before
    // the ad is asked for.
    currentReward = kind;
    ShowAdsController* ads = ShowAdsController::Instance();
    if (!ads) {
        engine::Logger::Warning("No ad service in the running game; the rewarded ad was not asked for");
        return;
    }
    // Granted only if this request's ad is watched to the end, and only while the level runs.
    engine::Ref<LevelController> self(this);
    ads->ShowRewardedAd(false, [self] {
        if (self) self->RewardUser();
    });
}

void LevelController::RewardUser() {
    if (!levelInfo) return;
    switch (currentReward) {
        case TripleCoins:
            // The single reward was paid at completion, so two more make three: for 200, 400 is
            // added and the label reads 600. Disabling the button below prevents another claim.
            AddCoins(2 * levelInfo->levelReward);
            SetLabel(levelCompleteRewardText, std::to_string(3 * levelInfo->levelReward));
            SetLabel(coinsTextGameComplete, std::to_string(CoinBalance()));
            if (tripleRewardButton) tripleRewardButton->interactable = false;
            break;
        case SkipLevel:
            // The skip is the mode's own: its unlock counter, its stored level, its scene.
            UnlockNextLevel();
            // AdvanceLevel stores the next level before the scene is loaded again; on the last
            // level it returns false and the player goes to the menu.
            LeaveLevel(AdvanceLevel() ? Mode().scene : kMenuScene);
            break;
        default:
            break;
    }
}

}  // namespace game

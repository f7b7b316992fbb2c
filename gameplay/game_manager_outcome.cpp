// The end of a mission run: success, failure, water, play time, coins and the rewarded ads.
#include "gameplay/game_manager.h"

#include "ads/show_ads_controller.h"
#include "core/logger.h"
#include "core/player_prefs.h"
#include "core/time.h"

namespace game {

using engine::PlayerPrefs;

namespace {

// Sets an achievement's availability flag while it has not been claimed.
void OfferAchievement(int number) {
    const std::string key = "Achievement" + std::to_string(number);
    if (PlayerPrefs::GetInt(key + "Claimed", 0) == 0) PlayerPrefs::SetInt(key + "Available", 1);
}

constexpr int kEarningsAchievementTotal = 50000;
constexpr int kFirstPlayTimeAchievement = 600;
constexpr int kSecondPlayTimeAchievement = 1200;

}  // namespace

void GameManager::MissionComplete() {
    if (isGameOver) return;
    isGameOver = true;
    AddCoins(levelInfo->levelReward);
    CalculateGameTime();
    PlaySound(&SoundManager::levelCompleteClip);
    if (timerCoroutine) StopCoroutine(timerCoroutine);

    const int unlocked = UnlockNextLevel();
    if (unlocked == 14)
        OfferAchievement(6);
    else if (unlocked == 4)
        OfferAchievement(4);

    if (followCamera) {
        followCamera->SetEnabled(false);
        if (auto* circling = followCamera->GetComponent<LevelSlowMoCamera>()) circling->SetEnabled(true);
    }
    SetShown(confettiObj, true);
    StartCoroutine(MissionCompleteRoutine());
    SendGameAnalyticsEvent(Complete);
}

int GameManager::UnlockNextLevel() {
    int unlocked = PlayerPrefs::GetInt("LevelsUnlocked", 0);
    if (unlocked < kHighestUnlockableLevel && currentLevel >= unlocked) PlayerPrefs::SetInt("LevelsUnlocked", ++unlocked);
    return unlocked;
}

engine::Routine GameManager::MissionCompleteRoutine() {
    co_await engine::Seconds(1);
    SetShown(gameplayPanel, false);
    co_await engine::Seconds(1);
    if (parkingFillBar) parkingFillBar->gameObject()->SetActive(false);
    co_await engine::Seconds(1);
    co_await engine::Seconds(1);
    SetShown(missionCompletePanel, true);
    SetShown(vehicleObj, false);

    levelReward = levelInfo->levelReward;
    co_await CountUp(levelCompleteRewardText.get(), levelReward);
    SetLabel(levelCompleteRewardText, std::to_string(levelReward));
    if (SoundManager::instance) SoundManager::instance->StopOneShotClip();

    const int balance = CoinBalance();
    co_await CountUp(coinsTextGameComplete.get(), balance);
    SetLabel(coinsTextGameComplete, std::to_string(balance));
    AddEarnings(balance);
}

engine::Routine GameManager::CountUp(engine::Text* label, int figure) {
    engine::Ref<engine::Text> shown(label);
    PlaySound(&SoundManager::coinsCounting);
    const bool small = figure < kCountUpSteps;
    const int step = small ? 1 : figure / kCountUpSteps;
    const int steps = small ? figure : kCountUpSteps;
    for (int k = 1; k <= steps; ++k) {
        SetLabel(shown, std::to_string(k * step));
        co_await engine::Seconds(kCountUpInterval);
    }
}

void GameManager::AddEarnings(int balance) {
    if (PlayerPrefs::GetInt("Achievement5Claimed", 0) != 0) return;
    const int earnings = PlayerPrefs::GetInt("GameEarnings", 0) + (balance - startCoins);
    PlayerPrefs::SetInt("GameEarnings", earnings);
    if (earnings >= kEarningsAchievementTotal) PlayerPrefs::SetInt("Achievement5Available", 1);
}

void GameManager::MissionFail(int reason) {
    if (isGameOver) return;
    CalculateGameTime();
    const int balance = CoinBalance();
    SetLabel(coinsTextGameover, std::to_string(balance));
    isGameOver = true;
    SetShown(gameplayPanel, false);
    if (timerCoroutine) StopCoroutine(timerCoroutine);
    SetLabel(failReasonText, reason == kGeneralFailure ? kLevelFailedText : kTimeUpText);
    StartCoroutine(MissionFailRoutine());
    AddEarnings(balance);
    SendGameAnalyticsEvent(Fail);
}

engine::Routine GameManager::MissionFailRoutine() {
    co_await engine::Seconds(1);
    if (failText) failText->gameObject()->SetActive(false);
    SetShown(missionFailPanel, true);
    SetShown(vehicleObj, false);
}

void GameManager::WaterEnter() {
    // Once the run is over (the bus circling after a success) water changes nothing.
    if (isGameOver) return;
    if (failText) {
        failText->text = kWaterText;
        failText->gameObject()->SetActive(true);
    }
    SetShown(gameplayPanel, false);
    if (waterSplash && vehicleObj) {
        waterSplash->transform()->SetPosition(vehicleObj->transform()->position());
        waterSplash->SetActive(true);
    }
    PlaySound(&SoundManager::waterSplash);
    StartCoroutine(CallMissionFail(kGeneralFailure));
}

engine::Routine GameManager::CallMissionFail(int reason) {
    if (followCamera) followCamera->SetEnabled(false);
    for (int second = 0; second < 3; ++second) co_await engine::Seconds(1);
    MissionFail(reason);
}

void GameManager::CalculateGameTime() {
    const int now = static_cast<int>(engine::Time::time());
    const int total = PlayerPrefs::GetInt("GameTime", 0) + (now - startTime);
    // Counted up to now: a run that ends and is then left does not count its time twice.
    startTime = now;
    PlayerPrefs::SetInt("GameTime", total);
    if (total >= kFirstPlayTimeAchievement) OfferAchievement(1);
    if (total >= kSecondPlayTimeAchievement) OfferAchievement(3);
}

void GameManager::WatchVideoFor3xCoins() { RequestRewardedAd(TripleCoins); }

void GameManager::WatchVideoForSkipLevel() { RequestRewardedAd(SkipLevel); }

void GameManager::RequestRewardedAd(RewardKind kind) {
    currentReward = kind;
    ShowAdsController* ads = ShowAdsController::Instance();
    if (!ads) {
        engine::Logger::Warning("No ad service in the running game; the rewarded ad was not asked for");
        return;
    }
    // Granted only if this request's ad is watched to the end, and only while the level runs.
    engine::Ref<GameManager> self(this);
    ads->ShowRewardedAd(false, [self] {
        if (self) self->RewardUser();
    });
}

void GameManager::RewardUser() {
    if (!levelInfo) return;
    switch (currentReward) {
        case TripleCoins:
            AddCoins(2 * levelInfo->levelReward);
            SetLabel(levelCompleteRewardText, std::to_string(3 * levelInfo->levelReward));
            SetLabel(coinsTextGameComplete, std::to_string(CoinBalance()));
            if (tripleRewardButton) tripleRewardButton->interactable = false;
            break;
        case SkipLevel:
            UnlockNextLevel();
            LeaveLevel(AdvanceLevel() ? kGamePlayScene : kMenuScene);
            break;
        default:
            break;
    }
}

}  // namespace game

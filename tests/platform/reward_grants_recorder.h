/*
 * Gives reward tests a fixture that notes each payment in a list instead of paying it, and that
 * hands components a clock the test can move.
 */
#pragma once

#include "platform/rewards/reward_grants.h"
#include "tests/support/reward_calendar.h"

#include <utility>
#include <vector>

namespace platform::testing {

// A restartable engine whose reward grants record what they were asked to pay.
class RewardComponentTest : public RestartableEngineTest {
protected:
    void SetUp() override {
        RestartableEngineTest::SetUp();
        RewardGrants::daily = [this](int day, int reward) { dailyPaid.emplace_back(day, reward); };
        RewardGrants::timed = [this](int index) { timedPaid.push_back(index); };
        RewardGrants::achievement = [this](int id) { achievementsPaid.push_back(id); };
    }
    void TearDown() override {
        // The grants hold callbacks that point to this fixture, so they are cut before it is
        // destroyed.
        RewardGrants::Disconnect();
        RestartableEngineTest::TearDown();
    }

    template <class T>
    T* Add() {
        T* component = engine::GameObject::Create("rewards")->AddComponent<T>();
        // Components without a clock field compile too; those with one follow the test's calendar
        // instead of real time.
        if constexpr (requires { component->clock; }) component->clock = calendar.clock();
        return component;
    }

    MovableClock calendar;
    std::vector<std::pair<int, int>> dailyPaid;
    std::vector<int> timedPaid;
    std::vector<int> achievementsPaid;
};

}  // namespace platform::testing

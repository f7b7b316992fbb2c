#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/first_instance_wins.h"

namespace game {

// Schedules the three "We miss you!" reminders, counted from this start, once the
// notification service has activated it (after the manager cleared earlier runs' ones).
class DailyRetentionCaller : public engine::Behaviour, public engine::FirstInstanceWins<DailyRetentionCaller> {
public:
    using FirstInstanceWins::instance;
    static DailyRetentionCaller* Instance() { return instance.get(); }

    struct Reminder {
        int id;
        double delaySeconds;
        const char* body;
    };
    static constexpr const char* kTitle = "We miss you!";
    // 23 hours and 6 days 22 h 40 min: a little before the day and the week are full.
    static constexpr Reminder kReminders[] = {
        {3, 43200, "You've been away for 12 hours"},
        {4, 82800, "You've been away for 1 day"},
        {5, 600000, "You've been away for 7 day"},
    };

    void Awake() override;
    void Start() override;
};

}  // namespace game

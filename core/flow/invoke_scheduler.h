/*
 * A queue of named calls whose entries are allocated singly, so pointers to them survive growth of
 * entries_.
 */
#pragma once

#include "core/flow/time.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;

// Delayed calls by name ("Invoke"), measured in game time, run after the routines.
class InvokeScheduler {
public:
    explicit InvokeScheduler(const TimeState& time) : time_(time) {}

    void Add(Behaviour* owner, std::string_view name, float delay, float repeatRate);
    void Cancel(Behaviour* owner);
    void Cancel(Behaviour* owner, std::string_view name);
    bool IsInvoking(const Behaviour* owner, std::string_view name) const;
    bool IsInvoking(const Behaviour* owner) const;
    void Run();

private:
    struct Entry {
        Behaviour* owner;
        std::string name;
        // Absolute game time; a repeating entry moves it on by repeatRate at each firing.
        double due;
        float repeatRate;  // 0: once
        // Breaks ties between equal due times, the earlier added running first.
        uint64_t order;
        bool cancelled = false;
    };

    // Held by reference, so the TimeState must outlive the scheduler.
    const TimeState& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<Entry*> due_;
    uint64_t nextOrder_ = 0;
};

}  // namespace engine

/*
 * Stores each delayed call with an absolute due time and fires the due ones in Run. Cancel only
 * flags entries, and Run erases flagged ones at its end, so the pointers in due_ stay valid while
 * calls add or cancel entries. Owners are raw pointers, so their entries must be cancelled before
 * they go away.
 */
#include "core/flow/invoke_scheduler.h"

#include "core/scene/behaviour.h"
#include "core/scene/game_object.h"
#include "core/system/logger.h"

#include <algorithm>
#include <exception>

namespace engine {

namespace {
// Absorbs rounding: a call due at 2.0 fires at 1.9999995 instead of waiting for another pass.
constexpr double kTimeEpsilon = 1e-6;
}

void InvokeScheduler::Add(Behaviour* owner, std::string_view name, float delay, float repeatRate) {
    auto entry = std::make_unique<Entry>();
    entry->owner = owner;
    entry->name = std::string(name);
    entry->due = time_.time + std::max(0.0f, delay);
    entry->repeatRate = std::max(0.0f, repeatRate);
    entry->order = nextOrder_++;
    entries_.push_back(std::move(entry));
}

void InvokeScheduler::Cancel(Behaviour* owner) {
    for (auto& entry : entries_)
        if (entry->owner == owner) entry->cancelled = true;
}

void InvokeScheduler::Cancel(Behaviour* owner, std::string_view name) {
    for (auto& entry : entries_)
        if (entry->owner == owner && entry->name == name) entry->cancelled = true;
}

bool InvokeScheduler::IsInvoking(const Behaviour* owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& entry) {
        return !entry->cancelled && entry->owner == owner && entry->name == name;
    });
}

bool InvokeScheduler::IsInvoking(const Behaviour* owner) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& entry) { return !entry->cancelled && entry->owner == owner; });
}

void InvokeScheduler::Run() {
    if (entries_.empty()) return;
    due_.clear();
    // Due entries are collected first, so one added by a call waits for a later Run even with zero
    // delay.
    for (auto& entry : entries_)
        if (!entry->cancelled && time_.time + kTimeEpsilon >= entry->due) due_.push_back(entry.get());
    std::sort(due_.begin(), due_.end(), [](const Entry* a, const Entry* b) {
        return a->due != b->due ? a->due < b->due : a->order < b->order;
    });
    for (Entry* entry : due_) {
        if (entry->cancelled) continue;  // cancelled by an earlier call of this pass
        const std::function<void()>* call = entry->owner->FindInvokable(entry->name);
        // Settled before the call, so a repeating call can cancel itself. Counting from the old
        // due time avoids drift: due 1.0 with rate 0.5 gives 1.5, even if run at 1.02.
        if (entry->repeatRate > 0) {
            entry->due += entry->repeatRate;
        } else {
            entry->cancelled = true;
        }
        if (!call) continue;
        try {
            (*call)();
        } catch (const std::exception& error) {
            Logger::Error("Delayed call '" + entry->name + "' failed: " + error.what());
        }
    }
    std::erase_if(entries_, [](const auto& entry) { return entry->cancelled; });
}

}  // namespace engine

/*
 * Keeps the hold names in an ordered set, whose insert and erase results tell callers whether
 * anything changed.
 */
#include "core/flow/time_holds.h"

namespace engine {

bool TimeHolds::Take(const std::string& name) { return names_.insert(name).second; }

bool TimeHolds::GiveBack(const std::string& name) { return names_.erase(name) > 0; }

bool TimeHolds::Holds(const std::string& name) const { return names_.contains(name); }

std::vector<std::string> TimeHolds::Names() const { return {names_.begin(), names_.end()}; }

}  // namespace engine

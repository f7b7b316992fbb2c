/*
 * Keeps the quality level names, the current level and counts of level changes in a system of the
 * current engine. Both setters refuse input that would leave the level without a name, so it stays
 * a valid index into the names. Choosing a level only records it here.
 */
#include "core/system/quality_settings.h"

#include "core/scene/engine.h"
#include "core/system/logger.h"

#include <algorithm>

namespace engine {

namespace {

struct QualityState : EngineSystem {
    static constexpr SystemOrder kOrder = SystemOrder::kService;
    std::vector<std::string> names{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    int level = 3;
    int applications = 0;
    int expensiveApplications = 0;
};

QualityState& State() { return Engine::Current().GetOrAddSystem<QualityState>(); }

}  // namespace

const std::vector<std::string>& QualitySettings::names() { return State().names; }

bool QualitySettings::SetNames(std::vector<std::string> names) {
    if (names.empty()) {
        Logger::Error("QualitySettings needs at least one quality level");
        return false;
    }
    QualityState& s = State();
    s.names = std::move(names);
    // Level 3 drops to 2 when three names remain. The empty list was refused above, so the result
    // cannot become -1.
    s.level = std::min(s.level, static_cast<int>(s.names.size()) - 1);
    return true;
}

int QualitySettings::GetQualityLevel() { return State().level; }

bool QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    QualityState& s = State();
    if (index < 0 || index >= static_cast<int>(s.names.size())) {
        Logger::Error("Quality level " + std::to_string(index) + " does not exist; there are " +
                      std::to_string(s.names.size()));
        return false;
    }
    s.level = index;
    // Choosing the current level again counts as well; clamping in SetNames does not.
    ++s.applications;
    if (applyExpensiveChanges) ++s.expensiveApplications;
    return true;
}

int QualitySettings::applicationCount() { return State().applications; }
int QualitySettings::expensiveApplicationCount() { return State().expensiveApplications; }

}  // namespace engine

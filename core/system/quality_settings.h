#pragma once

#include <string>
#include <vector>

namespace engine {

// The graphics quality levels of the running engine, lowest first.
class QualitySettings {
public:
    static const std::vector<std::string>& names();
    // Replaces the levels (content may define its own); the level is clamped into range.
    static bool SetNames(std::vector<std::string> names);
    static int GetQualityLevel();
    // Fails (logs, keeps the level) for an index out of range. Expensive changes (anti-aliasing,
    // shadow maps) are left for the renderer to apply when asked for.
    static bool SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static int applicationCount();           // successful SetQualityLevel calls
    static int expensiveApplicationCount();  // ... of them with applyExpensiveChanges
};

}  // namespace engine

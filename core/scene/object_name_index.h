#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;

// Every live game object by name, so a look-up by name costs what carries that name rather
// than what the scenes hold (the autopilot asks for its buttons every frame). Which of them
// counts (active, not leaving, in hierarchy order) is the caller's business.
class ObjectNameIndex {
public:
    void Add(GameObject* object);
    void Remove(GameObject* object);
    // Call before the object takes its new name.
    void Rename(GameObject* object, std::string_view newName);
    // The objects named so, in no particular order; empty when there is none.
    const std::vector<GameObject*>& Named(std::string_view name) const;

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    void Erase(GameObject* object, std::string_view name);

    std::unordered_map<std::string, std::vector<GameObject*>, Hash, std::equal_to<>> byName_;
};

}  // namespace engine

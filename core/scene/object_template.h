#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;

// A recipe for an object tree, loaded by path and instantiated as often as needed.
// `build` adds the components and children to a root that is still inactive, so their
// Awake runs once the root is placed and shown.
struct ObjectTemplate {
    std::string name;
    std::function<void(GameObject& root)> build;
    bool active = true;
};

}  // namespace engine

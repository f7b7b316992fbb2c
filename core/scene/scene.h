/*
 * Holds a scene's name, handle and root objects as plain pointers; the friend classes edit the
 * root list, other code reads it through GetRootGameObjects.
 */
#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: a named set of root objects.
class Scene {
public:
    Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}

    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    friend class SceneSystem;

    void AddRoot(GameObject* object);
    void RemoveRoot(GameObject* object);

    std::string name_;
    int handle_;
    // Starts true; SceneSystem::UnloadScene clears it just before the scene is erased from the
    // loaded list.
    bool loaded_ = true;
    std::vector<GameObject*> roots_;
};

}  // namespace engine

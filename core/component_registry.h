#pragma once

#include "core/engine.h"

#include <algorithm>
#include <vector>

namespace engine {

// The enabled components of one type, in the order they were enabled. Components add
// themselves in OnEnable and leave in OnDisable, which the engine always calls before a
// component goes away, so the raw pointers stay valid.
template <class T>
class ComponentRegistry : public EngineSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::kService;
    void Add(T* component) {
        if (std::find(items_.begin(), items_.end(), component) == items_.end()) items_.push_back(component);
    }
    void Remove(T* component) { std::erase(items_, component); }
    const std::vector<T*>& items() const { return items_; }

    // Leaving never creates the registry (the engine may be shutting down).
    template <class Registry = ComponentRegistry>
    static void Leave(T* component) {
        if (Engine* engine = Engine::CurrentOrNull())
            if (auto* registry = engine->GetSystem<Registry>()) registry->Remove(component);
    }

private:
    std::vector<T*> items_;
};

}  // namespace engine

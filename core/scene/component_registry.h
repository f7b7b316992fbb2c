#pragma once

#include "core/scene/engine.h"
#include "core/scene/hierarchy_order.h"

#include <algorithm>
#include <cstdint>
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
        if (std::find(items_.begin(), items_.end(), component) != items_.end()) return;
        items_.push_back(component);
        ++changes_;
    }
    void Remove(T* component) {
        if (std::erase(items_, component) > 0) ++changes_;
    }
    const std::vector<T*>& items() const { return items_; }

    // The same components in the order a walk of the scenes meets them (HierarchyOrder),
    // sorted again only after the list or the hierarchy changed.
    const std::vector<T*>& inHierarchyOrder() {
        if (sortedChanges_ != changes_ || sortedHierarchy_ != HierarchyOrder::version()) {
            sorted_ = items_;
            HierarchyOrder::Sort(sorted_);
            sortedChanges_ = changes_;
            sortedHierarchy_ = HierarchyOrder::version();
        }
        return sorted_;
    }

    // Joins the running engine's registry, made on first use.
    template <class Registry = ComponentRegistry>
    static void Join(T* component) {
        Engine::Current().GetOrAddSystem<Registry>().Add(component);
    }
    // Leaving never creates the registry (the engine may be shutting down).
    template <class Registry = ComponentRegistry>
    static void Leave(T* component) {
        if (Engine* engine = Engine::CurrentOrNull())
            if (auto* registry = engine->GetSystem<Registry>()) registry->Remove(component);
    }
    // Visits the running engine's enabled components of this type that a walk of the scenes
    // would meet this frame (not those whose destroy is pending), in its order.
    template <class F>
    static void ForEachInHierarchy(F&& visit) {
        Engine* engine = Engine::CurrentOrNull();
        auto* registry = engine ? engine->GetSystem<ComponentRegistry>() : nullptr;
        if (!registry) return;
        for (T* component : registry->inHierarchyOrder())
            if (!HierarchyOrder::Leaving(component)) visit(component);
    }

    // The first of them a walk of the scenes would meet; null when there is none. Costs what
    // the list holds, not what the scenes hold.
    static T* First() {
        T* first = nullptr;
        ForEachInHierarchy([&first](T* component) {
            if (!first) first = component;
        });
        return first;
    }

private:
    std::vector<T*> items_;
    std::vector<T*> sorted_;
    uint64_t changes_ = 0;
    uint64_t sortedChanges_ = ~uint64_t{0};
    uint64_t sortedHierarchy_ = 0;
};

}  // namespace engine

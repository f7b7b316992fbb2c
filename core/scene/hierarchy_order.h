#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Component;

// The order Engine::ForEachObject meets components in: scene by scene (the kept-alive scene
// last), each root and then its children depth first, and on one object in component order.
// Lists kept by enabling order (what the renderer draws) are put back in this order, so what
// they drive comes out as if the scenes had been walked.
class HierarchyOrder {
public:
    // Where the component stands, compared lexicographically.
    static std::vector<int> KeyOf(const Component* component);

    // Destroy was requested for it, its object or an object above: it goes at the end of the
    // frame and a walk of the scenes no longer meets it.
    static bool Leaving(const Component* component);

    // Changes whenever an object changes parent, place among its siblings or scene.
    static uint64_t version();

    template <class T>
    static void Sort(std::vector<T*>& components) {
        std::vector<std::pair<std::vector<int>, T*>> keyed;
        keyed.reserve(components.size());
        for (T* component : components) keyed.emplace_back(KeyOf(component), component);
        std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < keyed.size(); ++i) components[i] = keyed[i].second;
    }
};

}  // namespace engine

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// The components visited each frame, one list per hook, holding only enabled components
// of active objects that override the hook. Removal leaves a hole that is closed after the
// pass, so the lists can change while they run and a steady frame allocates nothing.
class FrameLists {
public:
    enum List { kFixed = 0, kUpdate = 1, kLate = 2 };

    void Add(Component* component);
    void Remove(Component* component);
    void AddPendingStart(Component* component);
    void RemovePendingStart(Component* component);

    template <class F>
    void Run(List list, F&& call) {
        auto& entries = lists_[list];
        running_[list] = true;
        const size_t count = entries.size();  // components added during the pass wait a frame
        for (size_t i = 0; i < count; ++i)
            if (Component* component = entries[i]) call(component);
        running_[list] = false;
        Compact(list);
    }

    // Start for every component that became active since the last call.
    template <class F>
    void RunStarts(F&& call) {
        while (!pendingStart_.empty()) {
            std::vector<Component*> batch;
            batch.swap(pendingStart_);
            for (Component* component : batch)
                if (component) SetStartIndex(component, -1);
            for (Component* component : batch)
                if (component) call(component);
        }
    }

    size_t size(List list) const;

private:
    void Compact(List list);
    static void SetStartIndex(Component* component, int32_t index);

    std::vector<Component*> lists_[3];
    bool running_[3] = {false, false, false};
    size_t holes_[3] = {0, 0, 0};
    std::vector<Component*> pendingStart_;
};

}  // namespace engine

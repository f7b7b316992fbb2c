/*
 * Keeps one list per hook and a queue of pending starts, with each component storing its own slot
 * so that adding and removing need no search. A removal nulls the slot; the list is compacted at
 * once, or by Run when its pass ends. A stored index of -1 means not listed.
 */
#include "core/scene/frame_lists.h"

#include "core/scene/component.h"

namespace engine {

namespace {
constexpr uint8_t kListHook[3] = {kHookFixedUpdate, kHookUpdate, kHookLateUpdate};
}

void FrameLists::Add(Component* component) {
    for (int list = 0; list < 3; ++list) {
        if (!(component->frameHooks_ & kListHook[list]) || component->listIndex_[list] >= 0) continue;
        component->listIndex_[list] = static_cast<int32_t>(lists_[list].size());
        lists_[list].push_back(component);
    }
}

void FrameLists::Remove(Component* component) {
    for (int list = 0; list < 3; ++list) {
        int32_t index = component->listIndex_[list];
        if (index < 0) continue;
        lists_[list][static_cast<size_t>(index)] = nullptr;
        component->listIndex_[list] = -1;
        ++holes_[list];
        // Compacting in the middle of a pass would shift entries under Run's loop index and skip
        // one, so Run compacts afterwards.
        if (!running_[list]) Compact(static_cast<List>(list));
    }
    RemovePendingStart(component);
}

void FrameLists::AddPendingStart(Component* component) {
    if (component->startIndex_ >= 0) return;
    component->startIndex_ = static_cast<int32_t>(pendingStart_.size());
    pendingStart_.push_back(component);
}

void FrameLists::RemovePendingStart(Component* component) {
    if (component->startIndex_ < 0) return;
    // The slot is nulled, not erased, so the indices held by later entries stay right.
    pendingStart_[static_cast<size_t>(component->startIndex_)] = nullptr;
    component->startIndex_ = -1;
}

void FrameLists::SetStartIndex(Component* component, int32_t index) { component->startIndex_ = index; }

size_t FrameLists::size(List list) const { return lists_[list].size() - holes_[list]; }

void FrameLists::Compact(List list) {
    if (holes_[list] == 0) return;
    auto& entries = lists_[list];
    size_t out = 0;
    // Live entries slide down in order: [A, null, C] becomes [A, C], and C's index goes from 2 to
    // 1.
    for (size_t i = 0; i < entries.size(); ++i) {
        Component* component = entries[i];
        if (!component) continue;
        component->listIndex_[list] = static_cast<int32_t>(out);
        entries[out++] = component;
    }
    entries.resize(out);
    holes_[list] = 0;
}

}  // namespace engine

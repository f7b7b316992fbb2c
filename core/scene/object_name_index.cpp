/*
 * Groups objects by name in a hash map, where each object must sit under the name it currently
 * reports, since Remove and Rename look it up by that.
 */
#include "core/scene/object_name_index.h"

#include "core/scene/game_object.h"

#include <algorithm>

namespace engine {

void ObjectNameIndex::Add(GameObject* object) { byName_[object->name()].push_back(object); }

void ObjectNameIndex::Remove(GameObject* object) { Erase(object, object->name()); }

void ObjectNameIndex::Rename(GameObject* object, std::string_view newName) {
    Erase(object, object->name());
    auto it = byName_.find(newName);
    if (it == byName_.end()) it = byName_.emplace(std::string(newName), std::vector<GameObject*>{}).first;
    it->second.push_back(object);
}

const std::vector<GameObject*>& ObjectNameIndex::Named(std::string_view name) const {
    // Shared empty result, so that a miss can return a reference too.
    static const std::vector<GameObject*> none;
    auto it = byName_.find(name);
    return it == byName_.end() ? none : it->second;
}

void ObjectNameIndex::Erase(GameObject* object, std::string_view name) {
    auto it = byName_.find(name);
    if (it == byName_.end()) return;
    std::erase(it->second, object);
    // Dropping the emptied entry keeps unused names from piling up, and ends any reference Named
    // gave out for it.
    if (it->second.empty()) byName_.erase(it);
}

}  // namespace engine

/*
 * Answers a component's questions about its place in the scene through its game object; without
 * one the transform is null, the tag reads "Untagged" and the component counts as inactive.
 */
#include "core/scene/component.h"

#include "core/scene/game_object.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::tag() const {
    static const std::string untagged = "Untagged";
    return gameObject_ ? gameObject_->tag : untagged;
}

bool Component::CompareTag(std::string_view other) const { return tag() == other; }

bool Component::isActiveAndEnabled() const {
    return gameObject_ && gameObject_->activeInHierarchy() && IsEnabledFlag();
}

}  // namespace engine

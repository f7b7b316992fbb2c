/*
 * Stores animation parameters and the state played on each layer, and logs both for later reading.
 * The typed setters and getters all pass through Set and Get, which check the type fixed by a
 * parameter's first Set. Enabling adds the animator to the AnimatorSystem, which calls RunIKPass
 * on it after Update; disabling takes it out again.
 */
#include "core/graphics/animator.h"

#include "core/graphics/animator_system.h"
#include "core/scene/game_object.h"
#include "core/system/logger.h"
#include "core/flow/time.h"

#include <exception>

namespace engine {

namespace {

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "Float";
        case AnimatorParameterType::Int: return "Int";
        case AnimatorParameterType::Bool: return "Bool";
        case AnimatorParameterType::Trigger: return "Trigger";
    }
    return "?";
}

}  // namespace

void Animator::Set(std::string_view name, AnimatorParameterType type, double value) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) {
        it = parameters_.emplace(std::string(name), Parameter{type, 0.0}).first;  // declared at its default
    } else if (it->second.type != type) {
        Logger::Warning("Animator on '" + gameObject()->name() + "': parameter '" + std::string(name) + "' is a " +
                        TypeName(it->second.type) + ", not a " + TypeName(type));
        return;
    }
    // Only real changes are recorded. A first Set to 0 declares the parameter but logs nothing,
    // and setting a trigger that is still at 1 adds no second entry.
    if (it->second.value == value) return;
    it->second.value = value;
    changes_.push_back({std::string(name), type, value, Time::frameCount()});
}

double Animator::Get(std::string_view name, AnimatorParameterType type) const {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) {
        Logger::Warning("Animator on '" + gameObject()->name() + "': parameter '" + std::string(name) + "' does not exist");
        return 0;
    }
    // The allowance runs one way: a trigger can be read as a bool, but a float or int must be read
    // as its own type.
    bool readable = it->second.type == type ||
                    (type == AnimatorParameterType::Bool && it->second.type == AnimatorParameterType::Trigger);
    if (!readable) {
        Logger::Warning("Animator on '" + gameObject()->name() + "': parameter '" + std::string(name) + "' is a " +
                        TypeName(it->second.type) + ", not a " + TypeName(type));
        return 0;
    }
    return it->second.value;
}

void Animator::Play(std::string_view stateName, int layer) {
    if (layer < 0 || layer >= layerCount) {
        Logger::Error("Animator on '" + gameObject()->name() + "': layer " + std::to_string(layer) + " does not exist");
        return;
    }
    // The state name is not checked. Playing the same state again leaves this entry as it was but
    // still adds to played_.
    states_[layer] = std::string(stateName);
    played_.emplace_back(stateName);
}

const std::string& Animator::currentState(int layer) const {
    // Static because a reference is returned, which must outlive the call when the layer has
    // played nothing.
    static const std::string none;
    auto it = states_.find(layer);
    return it == states_.end() ? none : it->second;
}

void Animator::OnEnable() { Engine::Current().GetOrAddSystem<AnimatorSystem>().Add(this); }
void Animator::OnDisable() { ComponentRegistry<Animator>::Leave<AnimatorSystem>(this); }

void Animator::RunIKPass() {
    GameObject* object = gameObject();
    // Layers form the outer loop, so all components finish layer 0 before any gets layer 1.
    for (int layer = 0; layer < layerCount; ++layer) {
        object->ForEachComponent([&](Component* component) {
            // Caught per component, so one that throws a standard exception does not keep the rest
            // from their call.
            try {
                component->OnAnimatorIK(layer);
            } catch (const std::exception& error) {
                Logger::Error("OnAnimatorIK of '" + object->name() + "' failed: " + error.what());
            }
        });
    }
}

}  // namespace engine

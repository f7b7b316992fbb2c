/*
 * Connects a behaviour to the engine's coroutines and delayed calls. Handles of started coroutines
 * are kept in routines_ so they can be stopped together, while delayed calls live in the engine's
 * invokes(), filed under this behaviour and a name that must be found in invokables_.
 */
#include "core/scene/behaviour.h"

#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "core/system/logger.h"

namespace engine {

Behaviour::~Behaviour() {
    // The engine may already be gone, and Engine::Current() is used only once it is known to
    // exist.
    if (Engine* engine = Engine::CurrentOrNull()) {
        StopAllCoroutines();
        engine->invokes().Cancel(this);
    }
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Engine::Current().OnEnabledChanged(this, enabled);
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    if (!gameObject() || !gameObject()->activeInHierarchy() || IsDestroyRequested()) {
        Logger::Error("Coroutine couldn't be started because the game object '" +
                      (gameObject() ? gameObject()->name() : std::string("?")) + "' is inactive");
        return {};
    }
    // Clears out finished handles only when the next push_back would have to grow the list, which
    // spares a scan on every start.
    if (routines_.size() >= 16 && routines_.size() == routines_.capacity()) ForgetStoppedRoutines();
    Coroutine handle = Engine::Current().routines().Start(this, std::move(routine));
    // A routine that is no longer running when Start returns needs no handle.
    if (handle.running()) routines_.push_back(handle);
    return handle;
}

void Behaviour::StopCoroutine(const Coroutine& routine) { Engine::Current().routines().Stop(routine); }

void Behaviour::StopAllCoroutines() {
    if (routines_.empty()) return;
    // Moved out first, so the loop stays valid if stopping a routine changes routines_.
    auto routines = std::move(routines_);
    routines_.clear();
    for (const Coroutine& routine : routines) Engine::Current().routines().Stop(routine);
}

void Behaviour::ForgetStoppedRoutines() {
    std::erase_if(routines_, [](const Coroutine& routine) { return !routine.running(); });
}

const std::function<void()>* Behaviour::FindInvokable(std::string_view name) const {
    for (const auto& [key, call] : invokables_)
        if (key == name) return &call;
    return nullptr;
}

// A repeat rate of 0 stands for a single call.
void Behaviour::Invoke(std::string_view name, float delay) { InvokeRepeating(name, delay, 0.0f); }

void Behaviour::InvokeRepeating(std::string_view name, float delay, float repeatRate) {
    if (!FindInvokable(name)) {
        Logger::Error("Trying to invoke '" + std::string(name) + "' on '" +
                      (gameObject() ? gameObject()->name() : std::string("?")) + "', which has no such method");
        return;
    }
    Engine::Current().invokes().Add(this, name, delay, repeatRate);
}

void Behaviour::CancelInvoke() { Engine::Current().invokes().Cancel(this); }
void Behaviour::CancelInvoke(std::string_view name) { Engine::Current().invokes().Cancel(this, name); }
bool Behaviour::IsInvoking(std::string_view name) const { return Engine::Current().invokes().IsInvoking(this, name); }
bool Behaviour::IsInvoking() const { return Engine::Current().invokes().IsInvoking(this); }

}  // namespace engine

#pragma once

#include "core/scene/component.h"
#include "core/flow/routine.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A component with an enabled flag, timed routines and delayed calls by name.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsEnabledFlag() const override { return enabled_; }

    // Runs the routine until its first wait, then from the engine's frame loop.
    // Fails (logs, returns an empty handle) when the game object is inactive.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

    // Delayed calls by name, in seconds of game time.
    void Invoke(std::string_view name, float delay);
    void InvokeRepeating(std::string_view name, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

protected:
    // Makes a member callable by name through Invoke.
    template <class T>
    void RegisterInvokable(std::string name, void (T::*method)()) {
        T* self = static_cast<T*>(this);
        invokables_.emplace_back(std::move(name), [self, method] { (self->*method)(); });
    }
    void RegisterInvokable(std::string name, std::function<void()> call) {
        invokables_.emplace_back(std::move(name), std::move(call));
    }

private:
    friend class Engine;
    friend class InvokeScheduler;
    friend class RoutineScheduler;

    const std::function<void()>* FindInvokable(std::string_view name) const;
    void ForgetStoppedRoutines();

    bool enabled_ = true;
    std::vector<std::pair<std::string, std::function<void()>>> invokables_;
    std::vector<Coroutine> routines_;
};

}  // namespace engine

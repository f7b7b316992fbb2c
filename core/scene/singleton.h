#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/dont_destroy_on_load_instance.h"
#include "core/scene/find_objects.h"
#include "core/scene/first_instance_wins.h"
#include "core/scene/ref.h"

namespace engine {

// Base of the single-instance components. The first live instance is `instance`; a later
// duplicate removes itself (the component only; its object stays). Derived components that
// override Awake or OnDestroy call SetUp / TearDown from them.
template <class T>
class Singleton : public Behaviour, public FirstInstanceWins<T> {
public:
    using FirstInstanceWins<T>::instance;

    bool dontDestroyOnLoad = false;

    static T* Instance() {
        if (!instance) instance = FindObjectOfType<T>();
        return instance.get();
    }

    void Awake() override { SetUp(); }
    void OnDestroy() override { TearDown(); }

protected:
    virtual void SetUp() {
        this->ClaimInstance(Duplicate::RemovesComponent);
        // The duplicate's object is kept as well: only its component goes.
        if (dontDestroyOnLoad) DontDestroyOnLoadInstance::KeepObjectAlive(*this);
    }

    // Clears the shared instance whenever one is destroyed, the duplicate too; the next
    // Instance() looks it up again among the active components.
    virtual void TearDown() { instance.reset(); }
};

}  // namespace engine

#pragma once

#include "core/behaviour.h"
#include "core/engine.h"
#include "core/find_objects.h"
#include "core/game_object.h"
#include "core/ref.h"

namespace engine {

// Base of the single-instance components. The first live instance is `instance`; a later
// duplicate removes itself (the component only; its object stays). Derived components that
// override Awake or OnDestroy call SetUp / TearDown from them.
template <class T>
class Singleton : public Behaviour {
public:
    bool dontDestroyOnLoad = false;
    static inline Ref<T> instance;

    static T* Instance() {
        if (!instance) instance = FindObjectOfType<T>();
        return instance.get();
    }

    void Awake() override { SetUp(); }
    void OnDestroy() override { TearDown(); }

protected:
    // False for a duplicate that is removing itself: its set-up should stop there.
    bool IsSharedInstance() const { return instance.get() == static_cast<const T*>(this); }

    virtual void SetUp() {
        if (!instance) {
            instance = static_cast<T*>(this);
        } else if (instance.get() != static_cast<T*>(this)) {
            Object::Destroy(this);
        }
        if (dontDestroyOnLoad) {
            transform()->SetParent(nullptr);
            Engine::Current().DontDestroyOnLoad(gameObject());
        }
    }

    // Clears the shared instance whenever one is destroyed, the duplicate too; the next
    // Instance() looks it up again among the active components.
    virtual void TearDown() {
        if (instance) instance.reset();
    }
};

}  // namespace engine

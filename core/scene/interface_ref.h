#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

#include <concepts>

namespace engine {

// A weak handle to a component seen through an interface it implements. A lower layer holds
// a higher one this way (the coin hub and the watch-video store, the consent panel and the
// loading screen) without including it: empty from the moment the component is destroyed,
// like a Ref.
template <class Interface, class Base = Behaviour>
class InterfaceRef {
public:
    InterfaceRef() = default;
    InterfaceRef(std::nullptr_t) {}
    template <class T>
        requires std::derived_from<T, Base> && std::derived_from<T, Interface>
    InterfaceRef(T* object) : object_(object), interface_(object) {}

    Interface* get() const { return object_ ? interface_ : nullptr; }
    Interface* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    // The component itself, for what every component offers (enabled, its object...).
    Base* object() const { return object_.get(); }

    void reset() {
        object_.reset();
        interface_ = nullptr;
    }

private:
    Ref<Base> object_;
    Interface* interface_ = nullptr;  // valid while object_ is not empty
};

}  // namespace engine

#pragma once

#include "core/scene/object.h"

#include <concepts>
#include <memory>

namespace engine {

// A weak handle to an engine object: empty from the moment the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : life_(object ? object->Life() : nullptr) {}
    template <class U>
        requires std::derived_from<U, T>
    Ref(const Ref<U>& other) : life_(other.life_) {}

    T* get() const { return life_ && life_->object ? static_cast<T*>(life_->object) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    void reset() { life_.reset(); }
    template <class U>
    bool operator==(const Ref<U>& other) const { return get() == other.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }

private:
    template <class U>
    friend class Ref;
    std::shared_ptr<ObjectLife> life_;
};

// A Ref of a type known only at run time (dynamic_cast on access).
template <class T>
T* RefCast(Object* object) {
    return dynamic_cast<T*>(object);
}

}  // namespace engine

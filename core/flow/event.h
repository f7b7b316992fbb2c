#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace engine {

// A multicast event. Listeners run in the order added; a member-function listener is
// removed by its identity (owner and member), as delegates are. Listeners may add or
// remove listeners while the event runs; such changes apply from the next Invoke.
template <class... Args>
class Event {
public:
    using ListenerId = uint64_t;

    ListenerId AddListener(std::function<void(Args...)> call) {
        listeners_.push_back({++lastId_, nullptr, {}, typeid(void), std::move(call)});
        return lastId_;
    }

    template <class T>
    ListenerId AddListener(T* owner, void (T::*method)(Args...)) {
        Listener listener{++lastId_, owner, {}, typeid(method), [owner, method](Args... args) { (owner->*method)(args...); }};
        static_assert(sizeof(method) <= sizeof(listener.method));
        std::memcpy(listener.method.data(), &method, sizeof(method));
        listeners_.push_back(std::move(listener));
        return lastId_;
    }

    // Removes the most recently added matching listener, as delegate removal does.
    template <class T>
    bool RemoveListener(T* owner, void (T::*method)(Args...)) {
        std::array<unsigned char, kMethodBytes> bytes{};
        std::memcpy(bytes.data(), &method, sizeof(method));
        for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
            if (it->owner == owner && it->type == std::type_index(typeid(method)) && it->method == bytes) {
                listeners_.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }

    bool RemoveListener(ListenerId id) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; });
        if (it == listeners_.end()) return false;
        listeners_.erase(it);
        return true;
    }

    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        if (listeners_.empty()) return;
        // A snapshot, so listeners can change the list while it runs.
        std::vector<std::function<void(Args...)>> calls;
        calls.reserve(listeners_.size());
        for (const auto& listener : listeners_) calls.push_back(listener.call);
        for (const auto& call : calls) call(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    static constexpr size_t kMethodBytes = 2 * sizeof(void*);
    struct Listener {
        ListenerId id;
        const void* owner;
        std::array<unsigned char, kMethodBytes> method;
        std::type_index type;
        std::function<void(Args...)> call;
    };
    std::vector<Listener> listeners_;
    ListenerId lastId_ = 0;
};

}  // namespace engine

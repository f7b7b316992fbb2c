#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class RoutineScheduler;
struct RoutineTask;

// The return type of a timed routine (a C++20 coroutine). Lazily started: nothing runs
// until it is handed to StartCoroutine or awaited by another routine.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle handle) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    Handle handle() const { return handle_; }

    // Awaiting a routine runs it inside the awaiting one until it ends.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const;
    };
    Awaiter operator co_await() const& noexcept { return Awaiter{handle_}; }

private:
    Handle handle_;
};

// A started routine, as returned by StartCoroutine. Empty once the routine has ended
// or was stopped. Awaiting it waits until it ends.
class Coroutine {
public:
    Coroutine() = default;
    Coroutine(RoutineTask* task, uint32_t generation) : task_(task), generation_(generation) {}

    bool running() const;
    explicit operator bool() const { return running(); }
    bool operator==(const Coroutine& other) const = default;

    bool await_ready() const { return !running(); }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const {}

private:
    friend class RoutineScheduler;
    RoutineTask* task_ = nullptr;
    uint32_t generation_ = 0;
};

// Awaitables. Each may be stored and awaited again (shared waits are constants).
struct NextFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const {}
};

struct EndOfFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const {}
};

struct FixedStep {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const {}
};

// Seconds of game time: stands still while the time scale is 0.
struct Seconds {
    float seconds = 0;
    constexpr explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const {}
};

// Seconds of real time, whatever the time scale.
struct RealSeconds {
    float seconds = 0;
    constexpr explicit RealSeconds(float s) : seconds(s) {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const {}
};

// Resumes, after the frame's Update, once the predicate holds; at once if it already does.
struct Until {
    std::function<bool()> predicate;
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const {}
};

}  // namespace engine

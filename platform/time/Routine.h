#pragma once
// Timed routines: C++20 coroutines that wait between their steps and are owned by a component.
//
//   Routine Blink(Light* l) {
//       for (;;) { l->Toggle(); co_await WaitForSeconds(0.5f); }
//   }
//   StartRoutine(Blink(light));
//
// Waits: game seconds (scaled; a wait of 0 resumes on a later frame), unscaled seconds, one frame,
// a condition, or another routine. Stopping a suspended routine destroys its frame, so the
// destructors of its locals run.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace Engine {

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

struct RoutineWait {
    enum class Kind { None, GameSeconds, UnscaledSeconds, Frame, Until, Child };
    Kind kind = Kind::None;
    double until = 0;                // clock time at which the wait ends
    std::int64_t frame = 0;          // frame on which the wait began
    std::function<bool()> condition; // Until: resumes when it answers true
    std::uint64_t child = 0;         // Child: the routine id waited for
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    Handle Release() { return std::exchange(h_, {}); }
    bool Valid() const { return static_cast<bool>(h_); }

    // Awaiting a routine starts it as a routine of the same owner and resumes when it has finished.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    Handle h_;
};

namespace detail {
// Set by the scheduler while it runs a routine's step; awaiters read it.
struct RoutineContext {
    std::int64_t frame = 0;
    double gameTime = 0;
    double unscaledTime = 0;
    std::uint64_t (*startChild)(void* scheduler, Routine::Handle h, std::uint64_t parent) = nullptr;
    bool (*isRunning)(void* scheduler, std::uint64_t id) = nullptr;
    void* scheduler = nullptr;
    std::uint64_t current = 0;
};
RoutineContext& CurrentRoutineContext();
} // namespace detail

struct WaitForSeconds {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        const auto& c = detail::CurrentRoutineContext();
        h.promise().wait = {RoutineWait::Kind::GameSeconds, c.gameTime + seconds, c.frame, {}, 0};
    }
    void await_resume() const noexcept {}
};

struct WaitForUnscaledSeconds {
    double seconds;
    explicit WaitForUnscaledSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        const auto& c = detail::CurrentRoutineContext();
        h.promise().wait = {RoutineWait::Kind::UnscaledSeconds, c.unscaledTime + seconds, c.frame, {}, 0};
    }
    void await_resume() const noexcept {}
};

// Resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {RoutineWait::Kind::Frame, 0, detail::CurrentRoutineContext().frame, {}, 0};
    }
    void await_resume() const noexcept {}
};

// Resumes on the first later frame on which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = {RoutineWait::Kind::Until, 0, detail::CurrentRoutineContext().frame,
                            std::move(condition), 0};
    }
    void await_resume() const noexcept {}
};

inline WaitUntil WaitWhile(std::function<bool()> c) {
    return WaitUntil([c = std::move(c)] { return !c(); });
}

struct Routine::ChildAwaiter {
    Routine child;
    std::uint64_t childId = 0;
    bool await_ready() const noexcept { return !child.Valid(); }
    bool await_suspend(Routine::Handle h) {
        auto& c = detail::CurrentRoutineContext();
        childId = c.startChild(c.scheduler, child.Release(), c.current);
        if (childId == 0) return true; // this routine is stopping: it suspends here for good
        if (!c.isRunning(c.scheduler, childId)) return false; // finished in its first step
        h.promise().wait = {RoutineWait::Kind::Child, 0, c.frame, {}, childId};
        return true;
    }
    void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && {
    return ChildAwaiter{std::move(*this)};
}

} // namespace Engine

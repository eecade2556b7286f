// Stepwise routines on C++20 coroutines, and the waits they can make.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>
#include "engine/core/Coroutine.h"

namespace engine {

struct RoutineTask;

// A stepwise routine. Nothing runs until it is started (Component::startRoutine) or awaited
// (co_await other()); either way its first step runs at once.
class [[nodiscard]] Routine {
  public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineTask* task = nullptr;
        coro::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            // The awaiting routine goes on in the same frame, in this very step.
            coro::coroutine_handle<> await_suspend(Handle h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : coro::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // Awaiting another routine: an empty one has nothing to run.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    template <class Promise>
    coro::coroutine_handle<> await_suspend(coro::coroutine_handle<Promise> parent) noexcept {
        handle_.promise().task = parent.promise().task;
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() const noexcept {}

  private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle release() { return std::exchange(handle_, {}); }
    void reset() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }

    Handle handle_;
};

enum class WaitKind { None, Frame, ScaledSeconds, RealSeconds };

// One started routine and the innermost routine it is waiting in.
struct RoutineTask {
    Routine::Handle root;
    coro::coroutine_handle<> leaf;
    std::weak_ptr<const bool> owner;
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    std::int64_t frame = 0;

    void suspend(coro::coroutine_handle<> at, WaitKind kind, double untilTime);
};

// Resume in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume once `seconds` of scaled frame time have passed, at the earliest in the next frame.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// As WaitSeconds, on real time: the time scale does not change it.
struct WaitRealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Owns every started routine and resumes the waiting ones once a frame, in the order started.
class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the first step at once; the routine then lives until it ends or `owner` expires.
    void start(Routine routine, std::weak_ptr<const bool> owner);
    // Resumes every routine whose wait is over. Routines started meanwhile wait for later frames.
    void resumeDue();
    // Drops routines that ended or whose owner is gone; their frames are freed, never resumed.
    void collect();
    std::size_t size() const { return tasks_.size(); }
    // Frees every routine; none is resumed again.
    void clear();

  private:
    bool isDue(const RoutineTask& task) const;
    static bool finished(const RoutineTask& task);

    std::vector<std::unique_ptr<RoutineTask>> tasks_;
};

}  // namespace engine

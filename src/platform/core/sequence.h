// Timed sequences: C++20 coroutines owned by a component.
//
//   eng::Task Delay_Thing() {
//       co_await eng::wait(0.5f);     // scaled game time
//       co_await eng::next_frame();
//       co_await Other_Sequence();    // runs a nested sequence to its end
//   }
//   start_sequence(*this, Delay_Thing());
//
// A sequence runs synchronously up to its first wait when started, and stops
// (its frame is destroyed) when its owner's object is deactivated or destroyed.
#pragma once

#include <coroutine>
#include <functional>
#include <utility>

namespace eng {

class Component;
struct SequenceState;

class [[nodiscard]] Task {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        SequenceState* seq = nullptr;
        std::coroutine_handle<> continuation;
        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Task() = default;
    explicit Task(Handle h) : h_(h) {}
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept;
    ~Task();

    // Awaiting a task from another sequence runs it as part of that sequence.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    Handle release() { return std::exchange(h_, {}); }

  private:
    Handle h_;
};

// How a suspended sequence is woken.
enum class WaitKind {
    None,        // runnable now (only while starting)
    Scaled,      // scaled game clock reaches the deadline
    Real,        // real clock reaches the deadline
    NextFrame,   // the next frame's sequence pass
    EndOfFrame,  // this frame's end-of-frame pass
    Until,       // a predicate holds at a frame's sequence pass
};

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
    std::function<bool()> until;
};

// Awaitable that parks the running sequence with a wake condition.
struct WaitAwaiter {
    WaitRequest req;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Waits `seconds` of scaled game time (time scale 0 freezes it).
inline WaitAwaiter wait(double seconds) {
    return {{WaitKind::Scaled, seconds, {}}};
}
// Waits `seconds` of real time, whatever the time scale.
inline WaitAwaiter wait_real(double seconds) {
    return {{WaitKind::Real, seconds, {}}};
}
// Resumes in the next frame.
inline WaitAwaiter next_frame() {
    return {{WaitKind::NextFrame, 0, {}}};
}
// Resumes at the end of this frame, after drawing.
inline WaitAwaiter end_of_frame() {
    return {{WaitKind::EndOfFrame, 0, {}}};
}
// Resumes at the first frame in which `pred` returns true (tested from the next frame).
inline WaitAwaiter wait_until(std::function<bool()> pred) {
    return {{WaitKind::Until, 0, std::move(pred)}};
}

using SequenceId = unsigned long;

// Starts a sequence owned by `owner`; it runs at once up to its first wait.
SequenceId start_sequence(Component& owner, Task task);
// Stops one sequence (no effect once it has ended).
void stop_sequence(SequenceId id);
// Stops every sequence of `owner`.
void stop_all_sequences(Component& owner);
// Whether the sequence is still running.
bool sequence_running(SequenceId id);

}  // namespace eng

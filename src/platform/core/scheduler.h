// Runs timed sequences and repeating timers for the engine. Game code uses the
// free functions of sequence.h and timer.h; the engine calls the passes.
#pragma once

#include <coroutine>
#include <functional>
#include <list>
#include <memory>
#include <vector>

#include "platform/core/sequence.h"

namespace eng {

class GameTime;

struct SequenceState {
    SequenceId id = 0;
    Component* owner = nullptr;
    Task::Handle root;
    std::coroutine_handle<> leaf;  // innermost suspended coroutine
    WaitRequest wait;
    double deadline = 0;
    long set_frame = 0;  // frame in which the current wait began
    bool finished = false;
    bool stop_requested = false;
};

using TimerId = unsigned long;

class Scheduler {
  public:
    explicit Scheduler(const GameTime& time) : time_(time) {}
    ~Scheduler();

    SequenceId start(Component& owner, Task task);
    void stop(SequenceId id);
    void stop_all(const Component& owner);
    bool running(SequenceId id) const;
    size_t sequence_count() const { return sequences_.size(); }

    // Repeating timer: first call after `delay`, then every `period` (0: once) of scaled time.
    TimerId add_timer(Component& owner, std::function<void()> fn, double delay, double period);
    void cancel_timer(TimerId id);
    void cancel_timers(const Component& owner);
    bool timer_active(TimerId id) const;

    // Wakes sequences whose scaled/real deadline, next frame or predicate has come, and due timers.
    void frame_pass();
    // Wakes sequences waiting for the end of this frame.
    void end_of_frame_pass();

    // Called by awaiters: the sequence now suspended with `req`.
    void park(SequenceState& s, WaitRequest req);

  private:
    void resume(SequenceState& s);
    void reap();
    bool due(const SequenceState& s) const;

    struct Timer {
        TimerId id;
        Component* owner;
        std::function<void()> fn;
        double next;
        double period;
        bool cancelled = false;
    };

    const GameTime& time_;
    std::list<std::unique_ptr<SequenceState>> sequences_;
    std::vector<Timer> timers_;
    std::vector<SequenceState*> running_;  // sequences executing now, innermost last
    SequenceId next_id_ = 1;
    TimerId next_timer_ = 1;
};

}  // namespace eng

/*
 * Drives coroutines and timers from the engine's passes. start() takes over a task's frame and
 * runs it until a wait awaiter calls park(), which records the wake condition; a later pass finds
 * it due and resumes the innermost coroutine, the leaf. Awaiting a nested task moves the leaf
 * down, and its end moves it back up. Stopping and cancelling only set marks, and reap() or the
 * end of the timer loop does the removal.
 */
#include "platform/core/scheduler.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "platform/core/engine.h"
#include "platform/core/game_time.h"

namespace eng {

// ---- Task ----

void Task::promise_type::unhandled_exception() {
    // An exception does not reach the awaiting coroutine; it ends the process.
    std::fprintf(stderr, "timed sequence threw an exception\n");
    std::terminate();
}

Task& Task::operator=(Task&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = std::exchange(o.h_, {});
    }
    return *this;
}

Task::~Task() {
    if (h_) h_.destroy();
}

std::coroutine_handle<> Task::await_suspend(Handle parent) noexcept {
    h_.promise().seq = parent.promise().seq;
    h_.promise().continuation = parent;
    // The nested task becomes the leaf, so its waits are resumed directly; returning its handle
    // starts it at once, with no frame in between.
    if (h_.promise().seq) h_.promise().seq->leaf = h_;
    return h_;
}

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        // The parent becomes the leaf again and continues within the same resume() call.
        if (p.seq) p.seq->leaf = p.continuation;
        return p.continuation;
    }
    // Only the root has no continuation. Its frame stays suspended here until reap() destroys it,
    // and the no-op handle returns control to resume().
    if (p.seq) p.seq->finished = true;
    return std::noop_coroutine();
}

void WaitAwaiter::await_suspend(Task::Handle h) noexcept {
    SequenceState* s = h.promise().seq;
    if (!s) return;
    s->leaf = h;
    if (Engine* e = Engine::current()) e->scheduler().park(*s, std::move(req));
}

// ---- free functions ----

SequenceId start_sequence(Component& owner, Task task) {
    Engine* e = Engine::current();
    // Ids begin at 1, so 0 means nothing was started.
    return e ? e->scheduler().start(owner, std::move(task)) : 0;
}
void stop_sequence(SequenceId id) {
    if (Engine* e = Engine::current()) e->scheduler().stop(id);
}
void stop_all_sequences(Component& owner) {
    if (Engine* e = Engine::current()) e->scheduler().stop_all(owner);
}
bool sequence_running(SequenceId id) {
    Engine* e = Engine::current();
    return e && e->scheduler().running(id);
}

// ---- Scheduler ----

Scheduler::~Scheduler() {
    for (auto& s : sequences_)
        if (s->root) s->root.destroy();
}

SequenceId Scheduler::start(Component& owner, Task task) {
    auto st = std::make_unique<SequenceState>();
    st->id = next_id_++;
    st->owner = &owner;
    st->root = task.release();
    if (!st->root) return 0;
    st->root.promise().seq = st.get();
    st->leaf = st->root;
    SequenceState& ref = *st;
    sequences_.push_back(std::move(st));
    // The id is copied first because reap() may free the record if the sequence ends before its
    // first wait.
    SequenceId id = ref.id;
    resume(ref);
    reap();
    return id;
}

void Scheduler::park(SequenceState& s, WaitRequest req) {
    s.wait = std::move(req);
    s.set_frame = time_.frame_count();
    // At frame time 2.0, a wait of 0.5 gives the deadline 2.5; the kinds without a clock ignore
    // this field.
    if (s.wait.kind == WaitKind::Scaled) s.deadline = time_.frame_time() + s.wait.seconds;
    if (s.wait.kind == WaitKind::Real) s.deadline = time_.real_time() + s.wait.seconds;
}

void Scheduler::resume(SequenceState& s) {
    if (s.finished || s.stop_requested) return;
    running_.push_back(&s);
    // Cleared before resuming, because the coroutine may park again during the call and a later
    // reset would wipe that new wait.
    s.wait = {};
    s.leaf.resume();
    running_.pop_back();
}

void Scheduler::stop(SequenceId id) {
    for (auto& s : sequences_)
        if (s->id == id) s->stop_requested = true;
    // While a sequence is executing, the record is only marked, and a later reap() frees it.
    if (running_.empty()) reap();
}

void Scheduler::stop_all(const Component& owner) {
    for (auto& s : sequences_)
        if (s->owner == &owner) s->stop_requested = true;
    if (running_.empty()) reap();
}

bool Scheduler::running(SequenceId id) const {
    for (auto& s : sequences_)
        if (s->id == id) return !s->finished && !s->stop_requested;
    return false;
}

// Frees finished and stopped sequences; never the one currently executing, whose
// frame is still on the stack (it is freed at the next pass).
void Scheduler::reap() {
    for (auto it = sequences_.begin(); it != sequences_.end();) {
        SequenceState* s = it->get();
        bool executing = std::find(running_.begin(), running_.end(), s) != running_.end();
        if ((s->finished || s->stop_requested) && !executing) {
            // The record holds a bare handle, so the frame needs an explicit destroy; this also
            // runs the destructors of its locals.
            if (s->root) s->root.destroy();
            it = sequences_.erase(it);
        } else {
            ++it;
        }
    }
}

// A wait of 0 seconds begun in frame 7 has reached its deadline already, yet wakes in frame 8 at
// the earliest.
bool Scheduler::due(const SequenceState& s) const {
    // A wait never ends in the frame in which it began.
    if (s.set_frame >= time_.frame_count()) return false;
    switch (s.wait.kind) {
        case WaitKind::Scaled:
            return time_.frame_time() + GameTime::kTolerance >= s.deadline;
        case WaitKind::Real:
            return time_.real_time() + GameTime::kTolerance >= s.deadline;
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Until:
            return !s.wait.until || s.wait.until();
        // EndOfFrame lands here, since only end_of_frame_pass() wakes it.
        default:
            return false;
    }
}

void Scheduler::frame_pass() {
    // Snapshot: sequences started during this pass wait for the next one.
    std::vector<SequenceState*> snap;
    for (auto& s : sequences_) snap.push_back(s.get());
    for (SequenceState* s : snap) {
        if (s->finished || s->stop_requested) continue;
        if (due(*s)) resume(*s);
    }
    // Timers (scaled clock). Added timers are appended; indices stay valid.
    for (size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i].cancelled) continue;
        if (time_.frame_time() + GameTime::kTolerance < timers_[i].next) continue;
        if (timers_[i].period > 0) {
            // Counts from the planned time, not from now, so late frames cause no drift. With next
            // 1.0, period 0.5 and frame time 2.1, it fires once, and next becomes 1.5; missed
            // calls are made up one per pass.
            timers_[i].next += timers_[i].period;
        } else {
            // Marked before the call, so timer_active() is already false inside a one-shot's own
            // callback.
            timers_[i].cancelled = true;
        }
        auto fn = timers_[i].fn;  // the call may add timers and reallocate
        fn();
    }
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
    reap();
}

void Scheduler::end_of_frame_pass() {
    // Fixed before resuming, so a sequence that waits for the end of frame again is resumed once
    // per pass.
    std::vector<SequenceState*> snap;
    for (auto& s : sequences_)
        if (s->wait.kind == WaitKind::EndOfFrame) snap.push_back(s.get());
    for (SequenceState* s : snap)
        if (!s->finished && !s->stop_requested) resume(*s);
    reap();
}

TimerId Scheduler::add_timer(Component& owner, std::function<void()> fn, double delay,
                             double period) {
    TimerId id = next_timer_++;
    timers_.push_back({id, &owner, std::move(fn), time_.frame_time() + delay, period});
    return id;
}

void Scheduler::cancel_timer(TimerId id) {
    for (auto& t : timers_)
        if (t.id == id) t.cancelled = true;
}

void Scheduler::cancel_timers(const Component& owner) {
    for (auto& t : timers_)
        if (t.owner == &owner) t.cancelled = true;
}

bool Scheduler::timer_active(TimerId id) const {
    for (auto& t : timers_)
        if (t.id == id) return !t.cancelled;
    return false;
}

}  // namespace eng

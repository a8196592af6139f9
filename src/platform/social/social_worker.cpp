/*
 * Passes each job through two queues guarded by one mutex: post() fills queued_, the worker thread
 * runs the job and puts its result in finished_, and pump() empties that on its caller's thread.
 * pending_ rises in post() and falls in pump(), so it counts waiting, running and finished jobs
 * alike.
 */
#include "platform/social/social_worker.h"

#include <utility>

namespace eng {

// thread_ is declared last, so the mutex, queues and flags exist before loop() touches them.
SocialWorker::SocialWorker() : thread_([this] { loop(); }) {}

SocialWorker::~SocialWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queued_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void SocialWorker::post(Job job, Done done) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queued_.emplace_back(std::move(job), std::move(done));
        ++pending_;
    }
    wake_.notify_all();
}

int SocialWorker::pump() {
    std::deque<std::pair<Done, SocialResult>> ready;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ready.swap(finished_);
        pending_ -= static_cast<int>(ready.size());
    }
    // Outside the lock: a callback may post the next call.
    for (auto& [done, result] : ready)
        if (done) done(result);
    return static_cast<int>(ready.size());
}

int SocialWorker::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_;
}

void SocialWorker::loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        if (stopping_) return;
        auto [job, done] = std::move(queued_.front());
        queued_.pop_front();
        // Unlocked while the job blocks, so post() and pump() need not wait for it.
        lock.unlock();
        SocialResult result = job();
        lock.lock();
        finished_.emplace_back(std::move(done), std::move(result));
    }
}

}  // namespace eng

// Runs blocking social calls on one thread of its own, in the order posted, and hands
// each result to its callback on the thread that calls pump() (the main thread, once a
// frame), so no game code waits for the network or runs off the main thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/social/social_client.h"

namespace eng {

class SocialWorker {
  public:
    using Job = std::function<SocialResult()>;
    using Done = std::function<void(const SocialResult&)>;

    SocialWorker();
    // Waits for the job running now (at most its timeouts); drops the ones not started.
    ~SocialWorker();
    SocialWorker(const SocialWorker&) = delete;
    SocialWorker& operator=(const SocialWorker&) = delete;

    void post(Job job, Done done);
    // Runs the callbacks of the finished jobs; the number run.
    int pump();
    // Jobs posted whose callbacks have not run yet.
    int pending() const;

  private:
    void loop();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<Job, Done>> queued_;
    std::deque<std::pair<Done, SocialResult>> finished_;
    int pending_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace eng

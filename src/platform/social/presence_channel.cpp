/*
 * Runs two threads over one set of queues and flags guarded by a mutex. set_status(), subscribe()
 * and send_message() only record work and notify wake_; command_loop() takes the whole batch and
 * sends it with the mutex released. poll_loop() turns answered polls into events through
 * read_events() and push(), and take_events() empties that queue. A run of failed polls yields one
 * Lost event, and the first answer afterwards marks the status for resending. stop() ends both
 * threads before it leaves presence.
 */
#include "platform/social/presence_channel.h"

#include <chrono>
#include <utility>

namespace eng {

namespace {

// Events kept for the main thread at most; a game that stops taking them loses the oldest.
constexpr size_t kMaxEvents = 256;
// Pause after a failed poll, so a service that is down is not hammered.
constexpr auto kRetryPause = std::chrono::milliseconds(500);

}  // namespace

// The client is kept by reference and must outlive the channel, whose destructor may still send
// through it.
PresenceChannel::PresenceChannel(SocialClient& client, double poll_wait)
    : client_(client), poll_wait_(poll_wait) {}

PresenceChannel::~PresenceChannel() {
    stop();
}

void PresenceChannel::start(int status) {
    // A second start while running is ignored, including its status.
    if (thread_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        status_ = status;
        status_dirty_ = true;
    }
    // Cleared before the threads exist, since both loops quit on it; a restart after stop() would
    // otherwise end at once.
    stopping_ = false;
    command_thread_ = std::thread([this] { command_loop(); });
    thread_ = std::thread([this] { poll_loop(); });
}

void PresenceChannel::stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex so that command_loop() can't test its condition, miss the notify and
        // then sleep on.
        stopping_ = true;
    }
    wake_.notify_all();
    // The poll in flight ends within its wait.
    thread_.join();
    command_thread_.join();
    // Sent after both joins, so no poll or status from this channel's threads can follow the
    // leave.
    client_.leave_presence();
}

void PresenceChannel::set_status(int status) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        status_ = status;
        status_dirty_ = true;
    }
    wake_.notify_all();
}

void PresenceChannel::subscribe(const std::vector<std::string>& ids) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        to_subscribe_.insert(to_subscribe_.end(), ids.begin(), ids.end());
    }
    wake_.notify_all();
}

void PresenceChannel::send_message(const std::string& to, const std::string& text) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        to_send_.emplace_back(to, text);
    }
    wake_.notify_all();
}

std::vector<PresenceEvent> PresenceChannel::take_events() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(events_, {});
}

void PresenceChannel::push(PresenceEvent event) {
    std::lock_guard<std::mutex> lock(mutex_);
    // With 256 events waiting, the next one pushes out the oldest.
    if (events_.size() == kMaxEvents) events_.erase(events_.begin());
    events_.push_back(std::move(event));
}

void PresenceChannel::read_events(const SocialResult& result) {
    if (!result.json.is_object()) return;
    auto it = result.json.find("events");
    if (it == result.json.end() || !it->is_array()) return;
    for (const auto& e : *it) {
        if (!e.is_object()) continue;
        PresenceEvent event;
        std::string type = e.value("type", "");
        if (type == "status") {
            event.kind = PresenceEvent::Kind::Status;
            event.user = e.value("user", "");
            event.status = e.value("status", 0);
        } else if (type == "message") {
            event.kind = PresenceEvent::Kind::Message;
            event.user = e.value("from", "");
            event.user_name = e.value("from_name", "");
            event.text = e.value("text", "");
        } else {
            continue;
        }
        push(std::move(event));
    }
}

void PresenceChannel::command_loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] {
            return stopping_ || status_dirty_ || !to_subscribe_.empty() || !to_send_.empty();
        });
        if (stopping_) return;
        // Cleared before the request, so a set_status() made while it is in flight raises the flag
        // again and is sent next round.
        const bool send_status = std::exchange(status_dirty_, false);
        const int status = status_;
        std::vector<std::string> subscribe_now = std::exchange(to_subscribe_, {});
        auto send_now = std::exchange(to_send_, {});
        // Callers must not wait on the network, and push() below locks this same non-recursive
        // mutex.
        lock.unlock();
        if (send_status && !client_.set_status(status).ok()) {
            std::lock_guard<std::mutex> relock(mutex_);
            status_dirty_ = true;  // said again after the next answered poll
        }
        if (!subscribe_now.empty()) {
            SocialResult r = client_.subscribe(subscribe_now);
            // The friends' statuses now, as status events: a friend already online shows
            // online as soon as the rows are built.
            if (r.ok() && r.json.is_object() && r.json.contains("subscribed"))
                for (const auto& f : r.json["subscribed"])
                    if (f.is_object())
                        push({PresenceEvent::Kind::Status, f.value("user", ""),
                              f.value("status", 0), "", ""});
        }
        for (auto& [to, text] : send_now) client_.send_message(to, text);
        lock.lock();
    }
}

void PresenceChannel::poll_loop() {
    bool lost = false;
    while (!stopping_) {
        SocialResult r = client_.poll_events(poll_wait_);
        if (stopping_) return;
        if (r.ok()) {
            read_events(r);
            if (lost) {
                // The service forgot this client while it was away: say the status again.
                std::lock_guard<std::mutex> lock(mutex_);
                status_dirty_ = true;
                wake_.notify_all();
            }
            lost = false;
            continue;
        }
        // Three failures in a row queue a single Lost; an answered poll rearms it. This comes
        // before the lock below, which push() also takes.
        if (!lost) push({PresenceEvent::Kind::Lost, "", 0, "", r.error_message});
        lost = true;
        // A service that is down is not hammered.
        std::unique_lock<std::mutex> lock(mutex_);
        // The predicate looks at stopping_ alone: a notify for a new message does not cut the
        // pause short, but stop() does.
        wake_.wait_for(lock, kRetryPause, [this] { return stopping_.load(); });
    }
}

}  // namespace eng

// A friend-presence connection to kite-social: one thread long-polls for events, which
// queue until the main thread takes them; another sends the status, the subscriptions and
// the messages at once, never held behind a poll. The service knows this client by its access token
// alone, and stops counting it online a few seconds after the polls stop (when the game quits or
// the network goes).
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/social/social_client.h"

namespace eng {

// What a friend's presence brought.
struct PresenceEvent {
    enum class Kind {
        Status,   // `user` now has `status` (0 offline, 2 online)
        Message,  // `user` (proved by the service) sent `text`
        Lost,     // the service stopped answering or refused the token; polls go on
    };
    Kind kind = Kind::Status;
    std::string user;
    int status = 0;
    std::string user_name;
    std::string text;
};

class PresenceChannel {
  public:
    // Polls wait up to `poll_wait` seconds on the service (which caps them below its
    // presence timeout).
    explicit PresenceChannel(SocialClient& client, double poll_wait = 1.5);
    ~PresenceChannel();
    PresenceChannel(const PresenceChannel&) = delete;
    PresenceChannel& operator=(const PresenceChannel&) = delete;

    // Starts polling with the given own status.
    void start(int status);
    // Tells the service this client leaves (friends see it offline at once) and joins
    // the thread.
    void stop();
    bool running() const { return thread_.joinable(); }

    // Sent from the channel's command thread.
    void set_status(int status);
    void subscribe(const std::vector<std::string>& ids);
    // A refusal (not friends, offline) comes back as
    // nothing: the game only logs it.
    void send_message(const std::string& to, const std::string& text);

    // Everything that arrived since the last call, oldest first (main thread).
    std::vector<PresenceEvent> take_events();

  private:
    void poll_loop();
    void command_loop();
    void push(PresenceEvent event);
    void read_events(const SocialResult& result);

    SocialClient& client_;
    double poll_wait_;
    std::mutex mutex_;
    std::condition_variable wake_;
    int status_ = 0;
    bool status_dirty_ = false;
    std::vector<std::string> to_subscribe_;
    std::vector<std::pair<std::string, std::string>> to_send_;
    std::vector<PresenceEvent> events_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;  // polls
    std::thread command_thread_;
};

}  // namespace eng

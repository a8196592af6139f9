// The game's one connection to its account service, for the whole run: the client, the
// worker that runs its blocking calls off the main thread, the friends' presence channel,
// and the access token kept in the profile folder. The app installs it; the account and
// friends behaviours reach it through social_link() and do nothing when there is none.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/social/presence_channel.h"
#include "platform/social/social_client.h"
#include "platform/social/social_worker.h"

class SocialLink {
  public:
    using Call = std::function<eng::SocialResult(eng::SocialClient&)>;
    // Starts a service at the configured address; true when one now serves there.
    using Fallback = std::function<bool()>;

    // `token_file` empty: the login lives in memory only. `fallback`, when given, runs
    // once, on the worker thread, the first time nothing answers; when it starts a service
    // the call is sent again.
    SocialLink(std::string host, int port, std::string token_file, Fallback fallback = {});
    ~SocialLink();
    SocialLink(const SocialLink&) = delete;
    SocialLink& operator=(const SocialLink&) = delete;

    eng::SocialClient& client() { return client_; }
    eng::PresenceChannel& presence() { return presence_; }

    // Runs `job` on the worker; `done` gets its result on the main thread at pump().
    void call(Call job, eng::SocialWorker::Done done);
    // Delivers the finished calls (main thread, once a frame); the number delivered.
    int pump() { return worker_.pump(); }
    // Calls posted whose results have not been delivered yet.
    int pending() const { return worker_.pending(); }

    // The stored login: read at start (true when one was there), written after a login
    // (readable by its owner only), removed at logout. The token never reaches the log.
    bool load_token();
    bool save_token() const;
    void forget_token();
    const std::string& token_file() const { return token_file_; }

  private:
    eng::SocialResult run(const Call& job);

    eng::SocialClient client_;
    eng::PresenceChannel presence_;
    std::string token_file_;
    Fallback fallback_;
    std::mutex fallback_mutex_;
    bool fallback_tried_ = false;
    // Last: its thread may still run a call that uses the members above.
    eng::SocialWorker worker_;
};

// The installed link, or nullptr (offline, or a headless run not given a service).
SocialLink* social_link();
void set_social_link(SocialLink* link);

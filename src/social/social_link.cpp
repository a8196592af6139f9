/*
 * Runs service calls on the worker, with one attempt to start a fallback service, and keeps the
 * login in a two-line file, id first and token second. A call goes from call() through run() to
 * the shared client, and its result comes back at pump(). The global pointer does not own the link
 * it names.
 */
#include "social/social_link.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <utility>

namespace {

SocialLink* g_link = nullptr;

// A token is 64 hex digits and an id decimal digits; anything else in the file is not ours.
bool plausible(const std::string& id, const std::string& token) {
    if (id.empty() || id.size() > 20 || token.size() != 64) return false;
    for (char c : id)
        if (c < '0' || c > '9') return false;
    for (char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

SocialLink::SocialLink(std::string host, int port, std::string token_file, Fallback fallback)
    : client_(std::move(host), port),
      presence_(client_),
      token_file_(std::move(token_file)),
      fallback_(std::move(fallback)) {}

SocialLink::~SocialLink() {
    // Stopped here while the client it was built on still exists.
    if (presence_.running()) presence_.stop();
}

void SocialLink::call(Call job, eng::SocialWorker::Done done) {
    worker_.post([this, job = std::move(job)] { return run(job); }, std::move(done));
}

eng::SocialResult SocialLink::run(const Call& job) {
    eng::SocialResult r = job(client_);
    // Status 0 counts as no answer; any other status, errors included, is returned as it is. After
    // a successful fallback the job runs a second time, so it must bear repeating.
    if (r.status != 0 || !fallback_) return r;
    {
        std::lock_guard<std::mutex> lock(fallback_mutex_);
        if (fallback_tried_) return r;
        // Set before the attempt, so a fallback that fails is not tried again.
        fallback_tried_ = true;
        if (!fallback_()) return r;
    }
    return job(client_);
}

bool SocialLink::load_token() {
    if (token_file_.empty()) return false;
    std::ifstream in(token_file_);
    std::string id, token;
    // The client is left untouched unless both lines are there and well formed.
    if (!std::getline(in, id) || !std::getline(in, token) || !plausible(id, token)) return false;
    client_.set_token(token, id);
    return true;
}

bool SocialLink::save_token() const {
    if (token_file_.empty()) return true;
    const std::string text = client_.user_id() + "\n" + client_.token() + "\n";
    // Made owner-only before a byte is written, and moved into place whole.
    const std::string part = token_file_ + ".part";
    ::unlink(part.c_str());
    int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_TRUNC, 0600);
    if (fd < 0) return false;
    ::fchmod(fd, 0600);
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // A failed close counts as a failed write, and the rename happens only after both succeed, so
    // a failure leaves the earlier login file in place.
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = std::rename(part.c_str(), token_file_.c_str()) == 0;
    if (!ok) ::unlink(part.c_str());
    return ok;
}

void SocialLink::forget_token() {
    if (!token_file_.empty()) ::unlink(token_file_.c_str());
}

SocialLink* social_link() {
    return g_link;
}

void set_social_link(SocialLink* link) {
    g_link = link;
}

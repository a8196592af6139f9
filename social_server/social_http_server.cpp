#include "social_server/social_http_server.h"

#include <httplib.h>

#include <chrono>

namespace social_server {

namespace {

// How often silent presence clients are looked for: well inside the time a client has
// before it counts as gone.
constexpr auto kSweepPeriod = std::chrono::milliseconds(200);

ApiRequest to_api(const httplib::Request& req) {
    ApiRequest out;
    out.method = req.method;
    out.target = req.target;
    out.body = req.body;
    out.content_type = req.get_header_value("Content-Type");
    out.authorization = req.get_header_value("Authorization");
    out.host = req.get_header_value("Host");
    out.remote = req.remote_addr;
    return out;
}

void write_reply(const ApiReply& reply, httplib::Response& res) {
    res.status = reply.status;
    res.set_content(reply.body, reply.content_type.c_str());
    res.set_header("Cache-Control", "no-store");
}

}  // namespace

SocialHttpServer::SocialHttpServer(SocialService& service)
    : service_(service), http_(std::make_unique<httplib::Server>()) {
    const SocialConfig& config = service_.config();
    const int threads = config.threads;
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // Without no-delay every small answer waits out Nagle's timer (tens of milliseconds).
    http_->set_tcp_nodelay(true);
    http_->set_payload_max_length(config.max_body);
    http_->set_read_timeout(5, 0);
    http_->set_write_timeout(5, 0);
    http_->set_keep_alive_timeout(5);
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        write_reply(service_.handle(to_api(req)), res);
    };
    http_->Get(".*", handler);
    http_->Post(".*", handler);
    http_->Put(".*", handler);
    http_->Delete(".*", handler);
    http_->Patch(".*", handler);
    http_->Options(".*", handler);
    // What cpp-httplib refuses before the service sees it (a body over the limit, a
    // request line it cannot read) still answers in the service's JSON form.
    http_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return;
        if (res.status == 413)
            write_reply(error_reply(413, "too_large", "the body is larger than the service takes"),
                        res);
        else if (res.status == 414)
            write_reply(error_reply(414, "bad_target", "the request target is too long"), res);
        else
            write_reply(error_reply(res.status, "bad_request", "the request could not be read"),
                        res);
    });
    http_->set_exception_handler(
        [this](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            service_.log().error("a request failed inside the service");
            write_reply(error_reply(500, "internal", "the service failed on this request"), res);
        });
}

SocialHttpServer::~SocialHttpServer() {
    stop();
}

bool SocialHttpServer::open(std::string* why) {
    const SocialConfig& config = service_.config();
    if (config.port == 0) {
        port_ = http_->bind_to_any_port(config.bind);
    } else {
        port_ = http_->bind_to_port(config.bind, config.port) ? config.port : -1;
    }
    if (port_ <= 0) {
        *why = "cannot listen on " + config.bind + ":" + std::to_string(config.port);
        return false;
    }
    service_.log().info("listening on " + config.bind + ":" + std::to_string(port_));
    return true;
}

void SocialHttpServer::run() {
    sweep_thread_ = std::thread([this] { sweep_loop(); });
    // Entered before stopping_ is read, and stop() sets stopping_ before it reads this: one
    // of the two always sees the other.
    run_entered_ = true;
    if (!stopping_) http_->listen_after_bind();
    served_ = true;
}

void SocialHttpServer::start_thread() {
    // The socket already listens (open() bound it): a client that connects before the
    // accept loop runs waits in the backlog.
    serve_thread_ = std::thread([this] { run(); });
}

void SocialHttpServer::stop() {
    if (stopping_.exchange(true)) {
        if (serve_thread_.joinable()) serve_thread_.join();
        return;
    }
    // Waiting polls first: the listener's stop waits for its workers.
    service_.stop();
    {
        std::lock_guard<std::mutex> lock(sweep_mutex_);
        sweep_wake_.notify_all();
    }
    // cpp-httplib's stop() does nothing before its accept loop runs, so wait for that
    // loop (or for run() to have returned) once run() has been entered.
    while (run_entered_ && !served_ && !http_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    http_->stop();
    if (serve_thread_.joinable()) serve_thread_.join();
    if (sweep_thread_.joinable()) sweep_thread_.join();
}

void SocialHttpServer::sweep_loop() {
    std::unique_lock<std::mutex> lock(sweep_mutex_);
    while (!stopping_) {
        lock.unlock();
        service_.sweep();
        lock.lock();
        sweep_wake_.wait_for(lock, kSweepPeriod, [this] { return stopping_.load(); });
    }
}

}  // namespace social_server

// Several game clients against one room service: starts kite-server on a free
// loopback port, waits until it listens, then plays every script given with its own
// `kite --headless --server 127.0.0.1:PORT` process, all at once, each with an empty
// profile folder of its own. Passes when every script held; otherwise, or when a
// process outlives the time limit (then every process is killed), prints what went
// wrong and every process's log and exits 1.
//
//   multi_client_driver --kite-server EXE --kite EXE --work DIR [--timeout SECONDS]
//                       [--loss PERCENT] [--delay MS]
//                       [--kite-social EXE [--accounts NAME:PASSWORD,...]
//                        [--friends NAME:NAME,...]] SCRIPT SCRIPT...
// With --loss or --delay the clients reach the server through a faulty link of the
// driver's own (lossy_link.h). With --kite-social the driver also starts the account
// service on a free loopback port (a database in memory) and gives every client
// `--social`; before the clients start it makes the accounts named and the friendships
// (the first asks, the second accepts), through the service's own API, and shares each
// account's id as `id_NAME` for the scripts (`${id_Bilal}`).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "lossy_link.h"
#include "platform/social/social_client.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// How long kite-server may take to say it listens.
constexpr double kServerStartSeconds = 10;
// How long kite-server may take to close its connections and exit when asked.
constexpr double kServerStopSeconds = 5;
// How often running processes are looked at.
constexpr auto kPoll = std::chrono::milliseconds(20);

struct Process {
    std::string label;  // "kite-server", "client 1 (lobby_a.script)"
    fs::path log{};
    pid_t pid = -1;
    bool running = false;
    int status = 0;
    std::string problem{};  // why this process failed the run (empty: it did not)
};

struct Args {
    std::string kite_server, kite;
    fs::path work;
    double timeout = 60;
    // A faulty link between the clients and the server (lossy_link.h): share of datagrams
    // lost each way, and milliseconds added each way.
    double loss = 0;
    int delay_ms = 0;
    std::vector<std::string> scripts;
    // The account service, and what it holds before the clients start.
    std::string kite_social;
    std::vector<std::pair<std::string, std::string>> accounts;  // name, password
    std::vector<std::pair<std::string, std::string>> friends;   // asker, accepter
};

// "A:B,C:D" as pairs; false when a part has no ":".
bool parse_pairs(const std::string& text, std::vector<std::pair<std::string, std::string>>* out) {
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        const size_t colon = part.find(':');
        if (colon == std::string::npos || colon == 0) return false;
        out->emplace_back(part.substr(0, colon), part.substr(colon + 1));
    }
    return !out->empty();
}

bool parse_args(int argc, char** argv, Args* out, std::string* error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string* v) {
            if (i + 1 >= argc) {
                *error = a + " needs a value";
                return false;
            }
            *v = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--kite-server") {
            if (!value(&out->kite_server)) return false;
        } else if (a == "--kite") {
            if (!value(&out->kite)) return false;
        } else if (a == "--work") {
            if (!value(&v)) return false;
            out->work = v;
        } else if (a == "--timeout") {
            if (!value(&v)) return false;
            char* end = nullptr;
            out->timeout = std::strtod(v.c_str(), &end);
            if (!end || *end || out->timeout <= 0) {
                *error = "--timeout takes seconds, not '" + v + "'";
                return false;
            }
        } else if (a == "--loss" || a == "--delay") {
            if (!value(&v)) return false;
            char* end = nullptr;
            const double n = std::strtod(v.c_str(), &end);
            if (!end || *end || n < 0 || (a == "--loss" && n >= 100)) {
                *error = a + " takes a number (percent, or milliseconds), not '" + v + "'";
                return false;
            }
            if (a == "--loss")
                out->loss = n / 100;
            else
                out->delay_ms = static_cast<int>(n);
        } else if (a == "--kite-social") {
            if (!value(&out->kite_social)) return false;
        } else if (a == "--accounts" || a == "--friends") {
            if (!value(&v)) return false;
            if (!parse_pairs(v, a == "--accounts" ? &out->accounts : &out->friends)) {
                *error = a + " takes NAME:VALUE pairs joined by commas, not '" + v + "'";
                return false;
            }
        } else if (a.starts_with("--")) {
            *error = "unknown option " + a;
            return false;
        } else {
            out->scripts.push_back(a);
        }
    }
    if (out->kite_server.empty() || out->kite.empty() || out->work.empty()) {
        *error = "--kite-server, --kite and --work are needed";
        return false;
    }
    if (out->scripts.empty()) {
        *error = "give at least one script";
        return false;
    }
    return true;
}

// Starts `args` with stdout and stderr going to p.log.
bool spawn(Process& p, const std::vector<std::string>& args) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, p.log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = posix_spawn(&p.pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        p.problem = "could not be started: " + std::string(strerror(rc));
        return false;
    }
    p.running = true;
    return true;
}

// Notes the exit of p if it has ended; true while it runs.
bool still_running(Process& p) {
    if (!p.running) return false;
    if (waitpid(p.pid, &p.status, WNOHANG) == p.pid) p.running = false;
    return p.running;
}

void kill_and_reap(Process& p, int signal) {
    if (!p.running) return;
    kill(p.pid, signal);
    waitpid(p.pid, &p.status, 0);
    p.running = false;
}

std::string read_all(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string exit_text(int status) {
    if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

// Waits until the server's log names the port it listens on; 0 when it does not in time.
int wait_for_listening(Process& server) {
    const std::string marker = "listening on 127.0.0.1:";
    const auto until = Clock::now() + std::chrono::duration<double>(kServerStartSeconds);
    while (Clock::now() < until) {
        const std::string log = read_all(server.log);
        if (size_t at = log.find(marker); at != std::string::npos) {
            const int port = std::atoi(log.c_str() + at + marker.size());
            if (port > 0) return port;
        }
        if (!still_running(server)) {
            server.problem = "ended before it listened (" + exit_text(server.status) + ")";
            return 0;
        }
        std::this_thread::sleep_for(kPoll);
    }
    server.problem = "did not say it listens within " + std::to_string(kServerStartSeconds) + " s";
    return 0;
}

// Makes the accounts and friendships of the run through the service's API and shares each
// id as id_NAME; false with the reason in *why.
bool set_up_accounts(int port, const Args& args, const fs::path& shared, std::string* why) {
    std::map<std::string, std::string> passwords(args.accounts.begin(), args.accounts.end());
    eng::SocialClient api("127.0.0.1", port);
    for (const auto& [name, password] : args.accounts) {
        eng::SocialResult made = api.create_account(name, password);
        if (!made.ok() || !made.json.is_object() || !made.json.contains("id")) {
            *why = "account " + name + " was not made: " + made.error_code;
            return false;
        }
        std::ofstream(shared / ("id_" + name), std::ios::binary)
            << made.json["id"].get<std::string>();
    }
    for (const auto& [asker, accepter] : args.friends) {
        eng::SocialClient a("127.0.0.1", port), b("127.0.0.1", port);
        if (!a.login(asker, passwords[asker]).ok() ||
            !b.login(accepter, passwords[accepter]).ok()) {
            *why = "cannot log in " + asker + " and " + accepter;
            return false;
        }
        eng::SocialResult asked = a.ask_friend(accepter);
        eng::SocialResult accepted = b.accept_friend(a.user_id());
        if (!asked.ok() || !accepted.ok()) {
            *why = asker + " and " + accepter + " did not become friends: " + asked.error_code +
                   " " + accepted.error_code;
            return false;
        }
        a.logout();
        b.logout();
    }
    return true;
}

void print_logs(const std::vector<Process*>& all) {
    for (const Process* p : all) {
        std::cout << "---- log of " << p->label << " (" << p->log.string() << ") ----\n"
                  << read_all(p->log) << "---- end of the log of " << p->label << " ----\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    std::string error;
    if (!parse_args(argc, argv, &args, &error)) {
        std::cerr << "multi_client_driver: " << error << "\n";
        return 2;
    }
    // Every run starts from empty folders: no save of an earlier run is read.
    std::error_code ec;
    fs::remove_all(args.work, ec);
    fs::create_directories(args.work, ec);
    if (ec) {
        std::cerr << "multi_client_driver: cannot make " << args.work << ": " << ec.message()
                  << "\n";
        return 2;
    }

    // The clients hand each other values (a room code) through this folder.
    const fs::path shared = args.work / "shared";
    fs::create_directories(shared, ec);
    setenv("KITE_SCRIPT_SHARE", fs::absolute(shared).c_str(), 1);

    // Port 0: the system picks a free loopback port, read back from the server's log,
    // so parallel tests never race for one.
    Process server{"kite-server", args.work / "kite-server.log"};
    std::vector<Process> clients(args.scripts.size());
    std::vector<Process*> all = {&server};
    // A faulty link stands in front of one port: the match must not be handed to a
    // worker loop's port behind its back, so that run keeps the server to one loop.
    std::vector<std::string> server_command = {args.kite_server, "--port", "0", "--log-level",
                                               "info"};
    if (args.loss > 0 || args.delay_ms > 0) {
        server_command.push_back("--workers");
        server_command.push_back("0");
    }
    bool ok = spawn(server, server_command);
    const int port = ok ? wait_for_listening(server) : 0;
    ok = ok && port > 0;

    // The account service, on a free port too, with the run's accounts made before any
    // client starts.
    Process social{"kite-social", args.work / "kite-social.log"};
    int social_port = 0;
    if (ok && !args.kite_social.empty()) {
        all.push_back(&social);
        ok = spawn(social, {args.kite_social, "--port", "0", "--db", ":memory:", "--hash-cost",
                            "minimum", "--log-level", "info"});
        social_port = ok ? wait_for_listening(social) : 0;
        ok = ok && social_port > 0;
        std::string why;
        if (ok && !set_up_accounts(social_port, args, shared, &why)) {
            social.problem = why;
            ok = false;
        }
        if (ok) std::cout << "kite-social listens on 127.0.0.1:" << social_port << "\n";
    }

    std::unique_ptr<LossyLink> link;
    if (ok && (args.loss > 0 || args.delay_ms > 0)) {
        link = std::make_unique<LossyLink>(port, clients.size(), args.loss, args.delay_ms);
        std::cout << "clients reach it through a link losing " << args.loss * 100
                  << " % of datagrams and adding " << args.delay_ms << " ms each way\n";
    }
    if (ok) {
        const std::string address = "127.0.0.1:" + std::to_string(port);
        std::cout << "kite-server listens on " << address << "\n";
        for (size_t i = 0; i < clients.size(); ++i) {
            Process& c = clients[i];
            const std::string name = "client" + std::to_string(i + 1);
            c.label = "client " + std::to_string(i + 1) + " (" +
                      fs::path(args.scripts[i]).filename().string() + ")";
            c.log = args.work / (name + ".log");
            const fs::path profile = args.work / name / "profile";
            fs::create_directories(profile, ec);
            all.push_back(&c);
            std::vector<std::string> command = {
                args.kite,   "--headless",
                "--seed",    std::to_string(i + 1),
                "--profile", profile.string(),
                "--server",  link ? "127.0.0.1:" + std::to_string(link->port(i)) : address,
                "--script",  args.scripts[i]};
            if (social_port > 0) {
                command.push_back("--social");
                command.push_back("127.0.0.1:" + std::to_string(social_port));
            }
            if (!spawn(c, command)) {
                ok = false;
                break;
            }
        }
    }

    // Every client to its end, or the time limit: then every one left is killed.
    const auto until = Clock::now() + std::chrono::duration<double>(args.timeout);
    for (;;) {
        bool any = false;
        for (Process& c : clients) any = still_running(c) || any;
        if (!any) break;
        if (Clock::now() >= until) {
            for (Process& c : clients) {
                if (!c.running) continue;
                kill_and_reap(c, SIGKILL);
                c.problem = "outlived the time limit of " + std::to_string(args.timeout) +
                            " s and was killed";
            }
            break;
        }
        std::this_thread::sleep_for(kPoll);
    }
    for (Process& c : clients) {
        if (c.problem.empty() && c.pid > 0 && !(WIFEXITED(c.status) && WEXITSTATUS(c.status) == 0))
            c.problem = "failed (" + exit_text(c.status) + ")";
    }

    // The server must have served the whole run, and stops when asked.
    if (server.problem.empty() && server.pid > 0) {
        if (!still_running(server)) {
            server.problem = "ended during the run (" + exit_text(server.status) + ")";
        } else {
            kill(server.pid, SIGTERM);
            const auto stop_by = Clock::now() + std::chrono::duration<double>(kServerStopSeconds);
            while (still_running(server) && Clock::now() < stop_by)
                std::this_thread::sleep_for(kPoll);
            if (server.running) {
                kill_and_reap(server, SIGKILL);
                server.problem = "did not stop within " + std::to_string(kServerStopSeconds) +
                                 " s of being asked";
            }
        }
    }
    kill_and_reap(server, SIGKILL);
    // The account service is only stopped, whatever became of the room service: it served the
    // whole run if the clients did, and it must not outlive the run.
    if (social.pid > 0 && still_running(social)) {
        kill(social.pid, SIGTERM);
        const auto social_by = Clock::now() + std::chrono::duration<double>(kServerStopSeconds);
        while (still_running(social) && Clock::now() < social_by)
            std::this_thread::sleep_for(kPoll);
    }
    kill_and_reap(social, SIGKILL);

    bool failed = false;
    for (const Process* p : all) {
        if (p->problem.empty()) continue;
        std::cout << p->label << " " << p->problem << "\n";
        failed = true;
    }
    if (failed || !ok) {
        print_logs(all);
        std::cout << "multi-client run failed\n";
        return 1;
    }
    if (link) {
        std::cout << "the link passed " << link->passed() << " datagrams and lost "
                  << link->dropped() << " in " << link->seconds() << " s\n";
        for (size_t i = 0; i < clients.size(); ++i)
            std::cout << "client " << i + 1 << ": " << link->bytes_up(i) / link->seconds()
                      << " bytes/s up, " << link->bytes_down(i) / link->seconds()
                      << " bytes/s down\n";
    }
    std::cout << "multi-client run: every script of " << clients.size() << " clients held\n";
    return 0;
}

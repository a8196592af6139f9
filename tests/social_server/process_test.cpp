// kite-social as a process: its command line and config file, and a clean stop on SIGTERM
// and SIGINT that keeps what was written.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "platform/social/social_client.h"
#include "social_server/social_fixture.h"

namespace socialtest {
namespace {

namespace fs = std::filesystem;

// Runs kite-social with `args`, its stderr into `log`; the child's pid.
pid_t spawn(const std::vector<std::string>& args, const fs::path& log) {
    pid_t pid = fork();
    if (pid == 0) {
        int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, 1);
        dup2(fd, 2);
        std::vector<char*> argv;
        static std::string exe = KITE_SOCIAL_EXE;
        argv.push_back(exe.data());
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

std::string read_all(const fs::path& p) {
    std::string out;
    if (FILE* f = std::fopen(p.c_str(), "rb")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        std::fclose(f);
    }
    return out;
}

class ProcessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("kite-social-process-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // A failed check may leave a service running.
        for (pid_t pid : started) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    // The exit code, or -1 when it did not end within 20 s (then it is killed). A process
    // waited for is forgotten, so TearDown never signals a pid that is no longer ours.
    int wait_exit(pid_t pid) {
        started.erase(std::remove(started.begin(), started.end(), pid), started.end());
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            if (waitpid(pid, &status, WNOHANG) == pid)
                return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
    }
    // Starts a service on a free port with the database in `dir`; its port.
    int start(pid_t* pid) {
        return start_with(
            {"--port", "0", "--db", (dir / "social.db").string(), "--hash-cost", "minimum"}, pid);
    }
    // Starts a service with `args`; the port it says it listens on (0 when it does not).
    int start_with(const std::vector<std::string>& args, pid_t* pid) {
        // A log of its own: the last run's would name the last run's port.
        const fs::path log = dir / ("log" + std::to_string(++runs));
        *pid = spawn(args, log);
        started.push_back(*pid);
        static const std::regex listening("listening on 127\\.0\\.0\\.1:([0-9]+)");
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::smatch m;
        while (std::chrono::steady_clock::now() < deadline) {
            std::string text = read_all(log);
            // A whole line: the port is written before the newline.
            if (std::regex_search(text, m, listening) &&
                text.find('\n', m.position(0)) != std::string::npos)
                return std::stoi(m[1]);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ADD_FAILURE() << "kite-social never listened: " << read_all(log);
        return 0;
    }
    fs::path dir;
    int runs = 0;
    std::vector<pid_t> started;
};

TEST_F(ProcessTest, HelpNamesTheOptionsAndTheDefaultPort) {
    pid_t pid = spawn({"--help"}, dir / "log");
    started.push_back(pid);
    EXPECT_EQ(wait_exit(pid), 0);
    std::string help = read_all(dir / "log");
    for (const char* word : {"--port", "--db", "--bind", "--config FILE", "7778", "SIGTERM"})
        EXPECT_NE(help.find(word), std::string::npos) << word;
}

TEST_F(ProcessTest, BadOptionsExitWithTwoAndSayWhy) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--bogus"},
                                                 {"--port", "70000"},
                                                 {"--port"},
                                                 {"--hash-cost", "none"}}) {
        pid_t pid = spawn(args, dir / "log");
        started.push_back(pid);
        EXPECT_EQ(wait_exit(pid), 2) << args[0];
        EXPECT_NE(read_all(dir / "log").find("kite-social: "), std::string::npos) << args[0];
    }
}

TEST_F(ProcessTest, AConfigFileSetsOptionsByTheirNamesAndFlagsOverrideIt) {
    const fs::path conf = dir / "social.conf";
    std::ofstream(conf) << "# kite-social of this test\n"
                           "port = 0\n"
                           "\n"
                           "db = "
                        << (dir / "from-file.db").string()
                        << "   # beside the test\n"
                           "hash-cost=minimum\n";
    struct Run {
        std::vector<std::string> args;
        const char* db;  // the database the run opens
    };
    const Run runs_of[] = {
        {{"--config", conf.string()}, "from-file.db"},
        {{"--db", (dir / "from-flag.db").string(), "--config", conf.string()}, "from-flag.db"},
    };
    for (const Run& r : runs_of) {
        SCOPED_TRACE(r.db);
        pid_t pid = 0;
        const int port = start_with(r.args, &pid);
        ASSERT_GT(port, 0);
        eng::SocialClient client("127.0.0.1", port);
        EXPECT_EQ(client.create_account("Asha", "password1").status, 201);
        kill(pid, SIGTERM);
        EXPECT_EQ(wait_exit(pid), 0);
        for (const std::string db : {"from-file.db", "from-flag.db"}) {
            EXPECT_EQ(fs::exists(dir / db), db == r.db) << db;
            fs::remove(dir / db);
        }
    }
}

TEST_F(ProcessTest, ABadConfigFileExitsWithTwoAndNamesTheLine) {
    struct Case {
        const char* text;
        const char* said;
    };
    const Case cases[] = {
        {"port = 0\nplayers = 10\n", "line 2: unknown option '--players'"},
        {"# a comment\nport = 70000\n", "line 2: bad value '70000' for --port"},
        {"config = other.conf\n", "line 1: unknown option '--config'"},
    };
    const fs::path conf = dir / "bad.conf";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::ofstream(conf) << c.text;
        pid_t pid = spawn({"--config", conf.string()}, dir / "log");
        started.push_back(pid);
        EXPECT_EQ(wait_exit(pid), 2);
        EXPECT_NE(read_all(dir / "log").find(conf.string() + ": " + c.said), std::string::npos)
            << read_all(dir / "log");
    }
    pid_t pid = spawn({"--config", (dir / "missing.conf").string()}, dir / "log");
    started.push_back(pid);
    EXPECT_EQ(wait_exit(pid), 2);
    EXPECT_NE(read_all(dir / "log").find("cannot read config file"), std::string::npos);
}

TEST_F(ProcessTest, StopSignalsEndItCleanlyAndKeepTheAccounts) {
    for (int signal : {SIGTERM, SIGINT}) {
        pid_t pid = 0;
        int port = start(&pid);
        ASSERT_GT(port, 0);
        eng::SocialClient client("127.0.0.1", port);
        const std::string name = "Player" + std::to_string(signal);
        eng::SocialResult made = client.create_account(name, "password1");
        ASSERT_EQ(made.status, 201) << made.error_message;
        // A long poll is waiting when the signal comes.
        ASSERT_TRUE(client.login(name, "password1").ok());
        std::thread poll([&] { client.poll_events(1.5); });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        kill(pid, signal);
        EXPECT_EQ(wait_exit(pid), 0);
        poll.join();
        EXPECT_NE(read_all(dir / ("log" + std::to_string(runs))).find("stopped"),
                  std::string::npos);
    }
    // Both accounts are in the database the next run opens.
    pid_t pid = 0;
    int port = start(&pid);
    eng::SocialClient client("127.0.0.1", port);
    EXPECT_TRUE(client.login("Player" + std::to_string(SIGTERM), "password1").ok());
    EXPECT_TRUE(client.login("Player" + std::to_string(SIGINT), "password1").ok());
    kill(pid, SIGTERM);
    EXPECT_EQ(wait_exit(pid), 0);
}

}  // namespace
}  // namespace socialtest

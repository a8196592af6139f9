#include "app/crash_report.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/log_file.h"

namespace fs = std::filesystem;

namespace {

std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A child process logs `lines` lines, then dies of `sig` with the handlers installed.
void crash_after_logging(const fs::path& dir, int lines, int sig) {
    static LogFile log;
    log.open((dir / "kite.log").string(), 1 << 20, 2, nullptr);
    CrashReport::install((dir / "kite-crash.txt").string(), "version: 9.9.9\nbuild id: 00ab", &log);
    for (int i = 1; i <= lines; ++i) log.write("log line " + std::to_string(i) + "\n");
    if (sig == SIGSEGV) {
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    }
    std::raise(sig);
}

}  // namespace

class CrashReportTest : public ::testing::TestWithParam<std::pair<int, const char*>> {};

// A real fault and an abort both leave the report, and the process still dies of the
// signal (so the exit status and a core dump are as without the handler).
TEST_P(CrashReportTest, ACrashLeavesTheSignalTheBuildAndTheLastLogLines) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto [sig, name] = GetParam();
    // The same folder in the child: it runs this test again in a process of its own.
    const fs::path dir =
        fs::temp_directory_path() /
        ("kite-crash-test-" + std::to_string(::getuid()) + "-" + std::to_string(sig));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Under AddressSanitizer its own handler comes after ours: it reports the fault and
    // exits instead of dying of the signal.
    const auto died_of_it = [sig = sig](int status) {
#if defined(__SANITIZE_ADDRESS__)
        if (sig == SIGSEGV && WIFEXITED(status) && WEXITSTATUS(status) != 0) return true;
#endif
        return WIFSIGNALED(status) && WTERMSIG(status) == sig;
    };
    EXPECT_EXIT(crash_after_logging(dir, 30, sig), died_of_it, "a report is in");
    const std::string report = read(dir / "kite-crash.txt");
    EXPECT_NE(report.find(std::string("kite crashed: ") + name), std::string::npos) << report;
    EXPECT_NE(report.find("signal " + std::to_string(sig) + "\n"), std::string::npos) << report;
    EXPECT_NE(report.find("version: 9.9.9\nbuild id: 00ab\n"), std::string::npos) << report;
    // The last twenty lines, the newest at the end; older ones are left to the log.
    EXPECT_NE(report.find(" log line 11\n"), std::string::npos) << report;
    EXPECT_EQ(report.find(" log line 10\n"), std::string::npos) << report;
    EXPECT_EQ(report.substr(report.size() - 13), " log line 30\n") << report;
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Signals, CrashReportTest,
                         ::testing::Values(std::pair<int, const char*>{SIGSEGV, "SIGSEGV"},
                                           std::pair<int, const char*>{SIGABRT, "SIGABRT"}),
                         [](const auto& p) { return std::string(p.param.second); });

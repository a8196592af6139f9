// Holds what the code under test writes to the debug log (std::clog, which the app copies
// into kite.log) and, apart from it, to standard output, which is not the log.
#pragma once

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

class LogCapture {
  public:
    LogCapture() : was_(std::clog.rdbuf(log_.rdbuf())) { testing::internal::CaptureStdout(); }
    ~LogCapture() {
        if (!stopped_) stop();
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Ends the capture; the texts stay readable.
    void stop() {
        std::clog.rdbuf(was_);
        stdout_ = testing::internal::GetCapturedStdout();
        stopped_ = true;
    }
    std::string log() const { return log_.str(); }
    const std::string& stdout_text() const { return stdout_; }

  private:
    std::ostringstream log_;
    std::streambuf* was_;
    std::string stdout_;
    bool stopped_ = false;
};

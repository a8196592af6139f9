// Sends what the game writes to std::clog and std::cerr (its debug log and its messages)
// to the log file as well as to the terminal, for as long as it lives.
#pragma once

#include <streambuf>

class LogFile;

class LogTee {
  public:
    explicit LogTee(LogFile& file);
    ~LogTee();
    LogTee(const LogTee&) = delete;
    LogTee& operator=(const LogTee&) = delete;

  private:
    // Writes through at once to the stream's own buffer and to the file.
    class Buffer : public std::streambuf {
      public:
        Buffer(std::streambuf* terminal, LogFile& file) : terminal_(terminal), file_(file) {}
        std::streambuf* terminal() const { return terminal_; }

      protected:
        int overflow(int c) override;
        std::streamsize xsputn(const char* s, std::streamsize n) override;
        int sync() override;

      private:
        std::streambuf* terminal_;
        LogFile& file_;
    };
    Buffer clog_;
    Buffer cerr_;
};

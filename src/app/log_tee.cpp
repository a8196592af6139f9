/*
 * Swaps the buffers of std::clog and std::cerr for ones that pass output to the log file, then to
 * the original buffer, until the destructor puts that one back.
 */
#include "app/log_tee.h"

#include <iostream>
#include <string_view>

#include "app/log_file.h"

LogTee::LogTee(LogFile& file) : clog_(std::clog.rdbuf(), file), cerr_(std::cerr.rdbuf(), file) {
    std::clog.rdbuf(&clog_);
    std::cerr.rdbuf(&cerr_);
}

LogTee::~LogTee() {
    std::clog.rdbuf(clog_.terminal());
    std::cerr.rdbuf(cerr_.terminal());
}

// No put area is set up, so a single character put into the stream arrives here.
int LogTee::Buffer::overflow(int c) {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    char ch = static_cast<char>(c);
    file_.write(std::string_view(&ch, 1));
    return terminal_->sputc(ch);
}

std::streamsize LogTee::Buffer::xsputn(const char* s, std::streamsize n) {
    file_.write(std::string_view(s, static_cast<size_t>(n)));
    return terminal_->sputn(s, n);
}

int LogTee::Buffer::sync() {
    return terminal_->pubsync();
}

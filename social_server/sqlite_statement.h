// A prepared SQLite statement that finalises itself. Every value from a request goes in
// through bind(), never into the SQL text, so a name like "x'); DROP TABLE accounts;--" is
// stored as the text it is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace social_server {

class SqliteStatement {
  public:
    SqliteStatement(sqlite3* db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Whether it compiled (false only for a fault in our own SQL or a closed database).
    bool ok() const { return stmt_ != nullptr; }

    // Parameters are numbered from 1, as in SQLite.
    SqliteStatement& bind(int index, int64_t value);
    SqliteStatement& bind(int index, double value);
    SqliteStatement& bind(int index, std::string_view text);
    SqliteStatement& bind_blob(int index, std::string_view bytes);

    // Steps once: true while a row is ready.
    bool step();
    // Runs it to the end; false on an error (a broken constraint among them).
    bool run();
    // The SQLite result code of the last step.
    int result() const { return last_; }

    int64_t column_int(int index) const;
    double column_double(int index) const;
    std::string column_text(int index) const;
    std::string column_blob(int index) const;

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int last_ = 0;
};

}  // namespace social_server

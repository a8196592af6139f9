/*
 * Wraps one SQLite statement from compilation to release. The constructor compiles the SQL, the
 * chained bind calls supply its values, and then either step() with the column readers walks the
 * rows or run() drives it to the end. After a failed compilation stmt_ is null: binding does
 * nothing and step() and run() return false, so a caller can chain the calls and check once at the
 * end.
 */
#include "social_server/sqlite_statement.h"

#include <sqlite3.h>

namespace social_server {

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) {
    if (db && sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
}

SqliteStatement::~SqliteStatement() {
    // SQLite defines finalising a null statement as a no-op, so a failed compilation needs no
    // special case.
    sqlite3_finalize(stmt_);
}

SqliteStatement& SqliteStatement::bind(int index, int64_t value) {
    if (stmt_) sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, double value) {
    if (stmt_) sqlite3_bind_double(stmt_, index, value);
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the viewed text may go away
    // before step().
    if (stmt_)
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    return *this;
}

SqliteStatement& SqliteStatement::bind_blob(int index, std::string_view bytes) {
    if (stmt_)
        sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()),
                          SQLITE_TRANSIENT);
    return *this;
}

bool SqliteStatement::step() {
    if (!stmt_) return false;
    last_ = sqlite3_step(stmt_);
    // False covers both the end of the rows and an error; result() tells SQLITE_DONE from an error
    // code.
    return last_ == SQLITE_ROW;
}

bool SqliteStatement::run() {
    if (!stmt_) return false;
    // Rows are discarded here. The code that ends the loop stays in last_, so an INSERT that
    // finishes gives true and one that breaks a constraint gives false.
    while (step()) {
    }
    return last_ == SQLITE_DONE;
}

int64_t SqliteStatement::column_int(int index) const {
    return sqlite3_column_int64(stmt_, index);
}

double SqliteStatement::column_double(int index) const {
    return sqlite3_column_double(stmt_, index);
}

std::string SqliteStatement::column_text(int index) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    // The byte count is asked for after the text, since fetching the text may convert the value
    // and change its length. An SQL NULL comes back as an empty string.
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, index))) : "";
}

std::string SqliteStatement::column_blob(int index) const {
    const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, index));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, index))) : "";
}

}  // namespace social_server

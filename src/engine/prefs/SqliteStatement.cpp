/*
 * Owns one SQLite statement handle from Prepare to Finalize, with bind, step and reset cycles in
 * between.
 */
#include "engine/prefs/SqliteStatement.h"

namespace inkway {

int SqliteStatement::Prepare(sqlite3* db, std::string_view sql) {
  sqlite3_finalize(stmt);
  stmt = nullptr;
  const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                    SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(stmt);
    stmt = nullptr;
  }
  return rc;
}

SqliteStatement::~SqliteStatement() {
  Finalize();
}

void SqliteStatement::Finalize() {
  sqlite3_finalize(stmt);
  stmt = nullptr;
}

void SqliteStatement::BindText(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's view may end before Step.
  sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::BindInt(int index, std::int64_t value) {
  sqlite3_bind_int64(stmt, index, value);
}

int SqliteStatement::Step() {
  return sqlite3_step(stmt);
}

void SqliteStatement::Reset() {
  sqlite3_reset(stmt);
  // sqlite3_reset alone keeps the bound values.
  sqlite3_clear_bindings(stmt);
}

}  // namespace inkway

#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string_view>

namespace inkway {

// A prepared statement that is reset and cleared after every use, so the
// values bound to it never outlive the call that bound them.
class SqliteStatement {
 public:
  SqliteStatement() = default;
  // Returns the SQLite result code; on failure the statement stays empty.
  int Prepare(sqlite3* db, std::string_view sql);
  ~SqliteStatement();

  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  void BindText(int index, std::string_view text);
  void BindInt(int index, std::int64_t value);
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();
  void Reset();
  void Finalize();
  sqlite3_stmt* Handle() const { return stmt; }

 private:
  sqlite3_stmt* stmt = nullptr;
};

// Resets a statement when the scope that used it ends.
class StatementScope {
 public:
  explicit StatementScope(SqliteStatement& statement) : statement(statement) {}
  ~StatementScope() { statement.Reset(); }
  StatementScope(const StatementScope&) = delete;
  StatementScope& operator=(const StatementScope&) = delete;

 private:
  SqliteStatement& statement;
};

}  // namespace inkway

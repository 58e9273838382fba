#include "engine/prefs/PrefDatabase.h"

#include <cstring>
#include <limits>

namespace inkway {
namespace {

// Marks the file as ours, so that another program's database in our place is
// recognised instead of being written into.
// Kept as literals below: no SQL text is ever assembled at run time.
constexpr const char* kApplicationId = "1231973207";  // 0x496E6B57

bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::optional<PrefValue> ReadValue(sqlite3_stmt* stmt, int column) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 v = sqlite3_column_int64(stmt, column);
      if (v < std::numeric_limits<std::int32_t>::min() ||
          v > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
      }
      return PrefValue(static_cast<std::int32_t>(v));
    }
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
      const int size = sqlite3_column_bytes(stmt, column);
      return PrefValue(std::string(text, static_cast<std::size_t>(size)));
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

std::unique_ptr<PrefDatabase> PrefDatabase::Open(const std::filesystem::path& file) {
  const std::string name = file.empty() ? std::string(":memory:") : file.string();
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::unique_ptr<PrefDatabase> database(new PrefDatabase(raw));
  if (rc != SQLITE_OK) {
    const std::string reason = raw ? database->LastError() : sqlite3_errstr(rc);
    throw PrefStoreError("Cannot open the preference store " + name + ": " + reason);
  }
  database->Configure(file);
  database->PrepareStatements();
  return database;
}

PrefDatabase::~PrefDatabase() {
  // Statements must be finalised before the connection can close.
  for (auto* stmt : {&getStmt, &hasStmt, &putStmt, &removeStmt, &listStmt, &beginStmt, &commitStmt,
                     &rollbackStmt})
    stmt->Finalize();
  sqlite3_close(db);
}

std::string PrefDatabase::LastError() const {
  std::string text = sqlite3_errmsg(db);
  // SQLite's own text ("unable to open database file", "disk I/O error")
  // hides what the system said: a full disk, a file too large, no permission.
  const int primary = sqlite3_extended_errcode(db) & 0xff;
  const bool fromSystem =
      primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_CANTOPEN;
  if (const int sys = sqlite3_system_errno(db); fromSystem && sys != 0)
    text += std::string(" (") + std::strerror(sys) + ")";
  return text;
}

void PrefDatabase::Configure(const std::filesystem::path& file) {
  const std::string where = file.empty() ? std::string(":memory:") : file.string();
  // What the statements run below do to the file, for the error line.
  const char* doing = "read";
  // Runs one statement and returns its first column as text; damage in the
  // file shows up here as SQLITE_NOTADB or SQLITE_CORRUPT.
  auto query = [&](std::string_view sql) -> std::string {
    SqliteStatement stmt;
    int rc = stmt.Prepare(db, sql);
    if (rc == SQLITE_OK) {
      rc = stmt.Step();
      if (rc == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(stmt.Handle(), 0);
        return text ? reinterpret_cast<const char*>(text) : "";
      }
      if (rc == SQLITE_DONE) return {};
    }
    if (IsDamage(rc)) throw InvalidStoreError(where + " is damaged: " + LastError());
    throw PrefStoreError(std::string("Cannot ") + doing + " the preference store " + where + ": " +
                         LastError());
  };

  sqlite3_busy_timeout(db, 2000);
  const std::string appId = query("PRAGMA application_id");
  if (query("PRAGMA quick_check") != "ok") {
    throw InvalidStoreError(where + " failed its integrity check");
  }
  const std::string tables = query("SELECT count(*) FROM sqlite_schema");
  const bool fresh = appId == "0" && tables == "0";
  // Nothing is written before the file is known to be ours: a file that is
  // moved aside keeps every byte it had.
  if (!fresh && appId != kApplicationId) {
    throw InvalidStoreError(where + " is not a preference store");
  }
  if (!file.empty() && query("PRAGMA journal_mode=WAL") != "wal") {
    throw PrefStoreError("Cannot switch " + where + " to write-ahead journaling");
  }
  // A setter that returned is on disk even if the power goes a moment later.
  query("PRAGMA synchronous=FULL");
  if (fresh) {
    doing = "create";
    query("BEGIN IMMEDIATE");
    query("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID");
    query("PRAGMA application_id=1231973207");
    query("PRAGMA user_version=1");
    query("COMMIT");
  }
}

void PrefDatabase::PrepareStatements() {
  const struct {
    SqliteStatement* stmt;
    const char* sql;
  } statements[] = {
      {&getStmt, "SELECT value FROM prefs WHERE key = ?1"},
      {&hasStmt, "SELECT 1 FROM prefs WHERE key = ?1"},
      {&putStmt,
       "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
       "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
      {&removeStmt, "DELETE FROM prefs WHERE key = ?1"},
      {&listStmt, "SELECT key, value FROM prefs ORDER BY key"},
      {&beginStmt, "BEGIN IMMEDIATE"},
      {&commitStmt, "COMMIT"},
      {&rollbackStmt, "ROLLBACK"},
  };
  for (const auto& s : statements) {
    const int rc = s.stmt->Prepare(db, s.sql);
    if (rc == SQLITE_OK) continue;
    // Our own application id but the wrong tables: not a store we can use.
    if (IsDamage(rc) || (rc & 0xff) == SQLITE_ERROR) {
      throw InvalidStoreError("the preference table is unusable: " + LastError());
    }
    throw PrefStoreError("Cannot prepare the preference store: " + LastError());
  }
}

std::optional<PrefValue> PrefDatabase::Get(std::string_view key) {
  StatementScope scope(getStmt);
  getStmt.BindText(1, key);
  if (getStmt.Step() != SQLITE_ROW) return std::nullopt;
  return ReadValue(getStmt.Handle(), 0);
}

bool PrefDatabase::Has(std::string_view key) {
  StatementScope scope(hasStmt);
  hasStmt.BindText(1, key);
  return hasStmt.Step() == SQLITE_ROW;
}

int PrefDatabase::Put(std::string_view key, const PrefValue& value) {
  StatementScope scope(putStmt);
  putStmt.BindText(1, key);
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    putStmt.BindInt(2, *number);
  } else {
    putStmt.BindText(2, std::get<std::string>(value));
  }
  return putStmt.Step();
}

int PrefDatabase::Remove(std::string_view key) {
  StatementScope scope(removeStmt);
  removeStmt.BindText(1, key);
  return removeStmt.Step();
}

void PrefDatabase::ForEach(
    const std::function<void(std::string key, std::optional<PrefValue> value)>& visit) {
  StatementScope scope(listStmt);
  while (listStmt.Step() == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(listStmt.Handle(), 0));
    const int size = sqlite3_column_bytes(listStmt.Handle(), 0);
    visit(std::string(text ? text : "", static_cast<std::size_t>(size)),
          ReadValue(listStmt.Handle(), 1));
  }
}

int PrefDatabase::Begin() {
  StatementScope scope(beginStmt);
  const int rc = beginStmt.Step();
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int PrefDatabase::Commit() {
  StatementScope scope(commitStmt);
  const int rc = commitStmt.Step();
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void PrefDatabase::Rollback() {
  // A failed write may already have ended the transaction on its own.
  if (sqlite3_get_autocommit(db)) return;
  StatementScope scope(rollbackStmt);
  rollbackStmt.Step();
}

void PrefDatabase::LimitToCurrentSize(bool limited) {
  // SQLite never sets the cap below the pages already in use.
  sqlite3_exec(db, limited ? "PRAGMA max_page_count = 1" : "PRAGMA max_page_count = 1073741823",
               nullptr, nullptr, nullptr);
}

bool PrefDatabase::Checkpoint() {
  return sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) ==
         SQLITE_OK;
}

}  // namespace inkway

#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/PrefStoreError.h"
#include "engine/prefs/PrefValue.h"
#include "engine/prefs/SqliteStatement.h"

namespace inkway {

// The file exists but is not a preference store (garbage, damaged pages, or
// another program's database); the caller may move it aside and retry.
class InvalidStoreError : public PrefStoreError {
 public:
  using PrefStoreError::PrefStoreError;
};

// The SQLite side of the store: one connection and its prepared statements.
class PrefDatabase {
 public:
  // Throws InvalidStoreError or PrefStoreError. An empty path opens in memory.
  static std::unique_ptr<PrefDatabase> Open(const std::filesystem::path& file);
  ~PrefDatabase();

  PrefDatabase(const PrefDatabase&) = delete;
  PrefDatabase& operator=(const PrefDatabase&) = delete;

  // Empty when the key is absent or holds a value of no known type.
  std::optional<PrefValue> Get(std::string_view key);
  bool Has(std::string_view key);
  // SQLITE_DONE on success, otherwise the error code (the message is in LastError).
  int Put(std::string_view key, const PrefValue& value);
  int Remove(std::string_view key);
  void ForEach(const std::function<void(std::string key, std::optional<PrefValue> value)>& visit);
  bool Checkpoint();
  // SQLITE_OK on success. Rollback is harmless when no transaction is open.
  int Begin();
  int Commit();
  void Rollback();
  // A test hook: caps the file at its present size, as a full disk would, or
  // lifts the cap.
  void LimitToCurrentSize(bool limited);
  std::string LastError() const;

 private:
  explicit PrefDatabase(sqlite3* db) : db(db) {}
  void Configure(const std::filesystem::path& file);
  void PrepareStatements();

  sqlite3* db;
  SqliteStatement getStmt;
  SqliteStatement hasStmt;
  SqliteStatement putStmt;
  SqliteStatement removeStmt;
  SqliteStatement listStmt;
  SqliteStatement beginStmt;
  SqliteStatement commitStmt;
  SqliteStatement rollbackStmt;
};

}  // namespace inkway

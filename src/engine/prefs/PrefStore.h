#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefValue.h"

namespace inkway {

class FolderLock;
class PrefDatabase;

// The persistent string-keyed store of the player's progress and switches.
// A write outside a transaction is committed before its setter returns; the
// writes inside one reach the disk together or not at all, so a kill leaves
// the state before or after a change of several keys, never between. A write
// the disk refuses (full, failing) is kept in memory, read back as written and
// tried again with the next write or RetryUnsaved. Main thread only.
class PrefStore {
 public:
  // Told of each write once it is on disk; value is empty when the key was deleted.
  using WriteObserver =
      std::function<void(const std::string& key, const std::optional<PrefValue>& value)>;
  // Told once when writes start failing, with the reason; again only after a
  // save has succeeded in between.
  using SaveFailureObserver = std::function<void(const std::string& reason)>;

  // Holds every write made while it lives (and while any enclosing one lives)
  // back until the outermost one ends, then commits them as one.
  class Transaction {
   public:
    explicit Transaction(PrefStore& store);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

   private:
    PrefStore& store;
  };

  static constexpr const char* kFileName = "prefs.sqlite";
  static constexpr const char* kLockFileName = "inkway.lock";

  // Opens dataDir/prefs.sqlite, creating the folder and the store as needed.
  // A file that is not a valid store is moved aside and a fresh one used.
  // Throws PrefStoreLockedError while another process holds the folder, and
  // PrefStoreError when the store cannot be opened at all.
  static std::unique_ptr<PrefStore> Open(const std::filesystem::path& dataDir);
  // A store that lives only as long as the object, for tests and tools.
  static std::unique_ptr<PrefStore> OpenInMemory();
  ~PrefStore();

  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // An absent key, or one holding a string, gives def.
  std::int32_t GetInt(std::string_view key, std::int32_t def = 0) const;
  void SetInt(std::string_view key, std::int32_t value);
  // An absent key, or one holding an int, gives def.
  std::string GetString(std::string_view key, std::string_view def = {}) const;
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  // Commits what is unsaved, then moves every committed write from the
  // journal into the main file.
  bool Save();
  // Tries again to commit the writes the disk refused; true when none is left.
  bool RetryUnsaved();
  bool HasUnsaved() const { return !pending.empty(); }

  std::vector<std::string> AllKeys() const;
  // Every key with its typed value, in key order.
  std::vector<PrefEntry> Entries() const;

  void SetWriteObserver(WriteObserver observer);
  void SetSaveFailureObserver(SaveFailureObserver observer);
  // A test hook: the file may not grow while limited, as on a full disk.
  void LimitToCurrentSizeForTest(bool limited);
  // Empty for an in-memory store.
  const std::filesystem::path& FilePath() const { return filePath; }

 private:
  PrefStore(std::unique_ptr<PrefDatabase> database, std::unique_ptr<FolderLock> lock,
            std::filesystem::path filePath);
  struct Change {
    std::string key;
    std::optional<PrefValue> value;  // empty: deleted
  };

  std::optional<PrefValue> Read(std::string_view key) const;
  const Change* Pending(std::string_view key) const;
  void Write(std::string_view key, std::optional<PrefValue> value);
  bool Flush();
  void Notify(std::string_view key, const std::optional<PrefValue>& value);

  std::unique_ptr<PrefDatabase> database;
  std::unique_ptr<FolderLock> lock;
  std::filesystem::path filePath;
  WriteObserver observer;
  SaveFailureObserver failureObserver;
  // Writes not yet on disk, oldest first, at most one per key.
  std::vector<Change> pending;
  int transactionDepth = 0;
  bool failing = false;
};

}  // namespace inkway

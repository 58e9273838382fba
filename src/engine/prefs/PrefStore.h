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
// Every write is its own committed transaction, so a crash or a kill loses
// nothing that a setter has returned from. Main thread only.
class PrefStore {
 public:
  // value is empty when the key was deleted.
  using WriteObserver =
      std::function<void(const std::string& key, const std::optional<PrefValue>& value)>;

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
  // Moves every committed write from the journal into the main file.
  bool Save();

  std::vector<std::string> AllKeys() const;
  // Every key with its typed value, in key order.
  std::vector<PrefEntry> Entries() const;

  void SetWriteObserver(WriteObserver observer);
  // Empty for an in-memory store.
  const std::filesystem::path& FilePath() const { return filePath; }

 private:
  PrefStore(std::unique_ptr<PrefDatabase> database, std::unique_ptr<FolderLock> lock,
            std::filesystem::path filePath);
  std::optional<PrefValue> Read(std::string_view key) const;
  void Write(std::string_view key, const PrefValue& value);
  void Notify(std::string_view key, const std::optional<PrefValue>& value);

  std::unique_ptr<PrefDatabase> database;
  std::unique_ptr<FolderLock> lock;
  std::filesystem::path filePath;
  WriteObserver observer;
};

}  // namespace inkway

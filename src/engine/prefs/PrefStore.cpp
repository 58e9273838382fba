#include "engine/prefs/PrefStore.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/prefs/FolderLock.h"
#include "engine/prefs/PrefDatabase.h"

namespace fs = std::filesystem;

namespace inkway {
namespace {

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buffer[32];
  std::strftime(buffer, sizeof(buffer), "%Y%m%dT%H%M%SZ", &utc);
  return buffer;
}

// Moves the bad store and its journal out of the way under one new name, so
// nothing is ever deleted and the pair can still be examined together.
fs::path MoveAside(const fs::path& file) {
  const std::string base = file.string() + ".corrupt-" + UtcStamp();
  fs::path target = base;
  for (int n = 2; fs::exists(target) || fs::exists(target.string() + "-wal"); ++n) {
    target = base + "-" + std::to_string(n);
  }
  std::error_code ec;
  fs::rename(file, target, ec);
  if (ec) {
    throw PrefStoreError("Cannot move the damaged preference store " + file.string() + " to " +
                         target.string() + ": " + ec.message());
  }
  const fs::path wal = file.string() + "-wal";
  if (fs::exists(wal, ec)) fs::rename(wal, target.string() + "-wal", ec);
  fs::remove(file.string() + "-shm", ec);
  return target;
}

}  // namespace

std::unique_ptr<PrefStore> PrefStore::Open(const fs::path& dataDir) {
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) {
    throw PrefStoreError("Cannot create the data folder " + dataDir.string() + ": " + ec.message());
  }
  auto lock = FolderLock::Acquire(dataDir / kLockFileName);
  const fs::path file = dataDir / kFileName;
  if (fs::is_directory(file, ec)) {
    throw PrefStoreError("Cannot open the preference store " + file.string() +
                         ": it is a folder, not a file");
  }
  std::unique_ptr<PrefDatabase> database;
  try {
    database = PrefDatabase::Open(file);
  } catch (const InvalidStoreError& e) {
    const fs::path moved = MoveAside(file);
    Log::Error("The preference store " + file.string() + " is not valid (" + e.what() +
               "); moved it to " + moved.string() + " and started a fresh store");
    database = PrefDatabase::Open(file);
  }
  return std::unique_ptr<PrefStore>(new PrefStore(std::move(database), std::move(lock), file));
}

std::unique_ptr<PrefStore> PrefStore::OpenInMemory() {
  return std::unique_ptr<PrefStore>(new PrefStore(PrefDatabase::Open({}), nullptr, {}));
}

PrefStore::PrefStore(std::unique_ptr<PrefDatabase> database, std::unique_ptr<FolderLock> lock,
                     fs::path filePath)
    : database(std::move(database)), lock(std::move(lock)), filePath(std::move(filePath)) {}

// The database closes before the lock is released, so a successor never sees
// a store that is still being written.
PrefStore::~PrefStore() {
  database.reset();
  lock.reset();
}

std::optional<PrefValue> PrefStore::Read(std::string_view key) const {
  return database->Get(key);
}

std::int32_t PrefStore::GetInt(std::string_view key, std::int32_t def) const {
  const auto value = Read(key);
  if (const auto* number = value ? std::get_if<std::int32_t>(&*value) : nullptr) return *number;
  return def;
}

std::string PrefStore::GetString(std::string_view key, std::string_view def) const {
  const auto value = Read(key);
  if (const auto* text = value ? std::get_if<std::string>(&*value) : nullptr) return *text;
  return std::string(def);
}

bool PrefStore::HasKey(std::string_view key) const {
  return database->Has(key);
}

void PrefStore::Write(std::string_view key, const PrefValue& value) {
  if (database->Put(key, value) != SQLITE_DONE) {
    Log::Error("Could not save the preference \"" + std::string(key) +
               "\": " + database->LastError());
    return;
  }
  Notify(key, value);
}

void PrefStore::SetInt(std::string_view key, std::int32_t value) {
  Write(key, PrefValue(value));
}

void PrefStore::SetString(std::string_view key, std::string_view value) {
  Write(key, PrefValue(std::string(value)));
}

void PrefStore::DeleteKey(std::string_view key) {
  if (database->Remove(key) != SQLITE_DONE) {
    Log::Error("Could not delete the preference \"" + std::string(key) +
               "\": " + database->LastError());
    return;
  }
  Notify(key, std::nullopt);
}

bool PrefStore::Save() {
  if (filePath.empty()) return true;
  if (database->Checkpoint()) return true;
  Log::Error("Could not write the preference store " + filePath.string() +
             " to disk: " + database->LastError());
  return false;
}

std::vector<std::string> PrefStore::AllKeys() const {
  std::vector<std::string> keys;
  database->ForEach(
      [&](std::string key, std::optional<PrefValue>) { keys.push_back(std::move(key)); });
  return keys;
}

std::vector<PrefEntry> PrefStore::Entries() const {
  std::vector<PrefEntry> entries;
  database->ForEach([&](std::string key, std::optional<PrefValue> value) {
    if (value) entries.push_back({std::move(key), std::move(*value)});
  });
  return entries;
}

void PrefStore::SetWriteObserver(WriteObserver newObserver) {
  observer = std::move(newObserver);
}

void PrefStore::Notify(std::string_view key, const std::optional<PrefValue>& value) {
  if (observer) observer(std::string(key), value);
}

}  // namespace inkway

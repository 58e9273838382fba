/*
 * Keeps each write in a pending list until SQLite has committed it, and lays that list over the
 * database on reads, so callers see their writes at once even while the disk refuses them. The
 * setters and DeleteKey go through Write, which calls Flush unless a Transaction is open; then the
 * end of the outermost Transaction flushes instead. Flush commits the whole list in one SQL
 * transaction, and only then empties it and tells the write observer. Opening takes the folder
 * lock before touching the database, and closing gives the two up in reverse order.
 */
#include "engine/prefs/PrefStore.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <map>
#include <set>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/prefs/FolderLock.h"
#include "engine/prefs/PrefDatabase.h"

namespace fs = std::filesystem;

namespace inkway {
namespace {

// The result is 16 characters without colons, so it fits the buffer and can be part of a file
// name. It is only exact to the second, which is why MoveAside still looks for a free name.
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
  // A name is free only if its journal name is free too. When the base is taken, the next tries
  // are base-2, base-3 and so on.
  for (int n = 2; fs::exists(target) || fs::exists(target.string() + "-wal"); ++n) {
    target = base + "-" + std::to_string(n);
  }
  std::error_code ec;
  fs::rename(file, target, ec);
  if (ec) {
    throw PrefStoreError("Cannot move the damaged preference store " + file.string() + " to " +
                         target.string() + ": " + ec.message());
  }
  // SQLite finds a journal by its database's name, so a -wal left here would be paired with the
  // fresh store. The -shm is just an index that SQLite rebuilds from the journal.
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
  // Held before the file is looked at, so two processes cannot both judge it damaged and move it
  // aside.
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
    // There is one retry only: an error from this second open goes to the caller.
    database = PrefDatabase::Open(file);
  }
  return std::unique_ptr<PrefStore>(new PrefStore(std::move(database), std::move(lock), file));
}

// The empty path is what later marks the store as in-memory, and there is no folder to lock.
std::unique_ptr<PrefStore> PrefStore::OpenInMemory() {
  return std::unique_ptr<PrefStore>(new PrefStore(PrefDatabase::Open({}), nullptr, {}));
}

PrefStore::PrefStore(std::unique_ptr<PrefDatabase> database, std::unique_ptr<FolderLock> lock,
                     fs::path filePath)
    : database(std::move(database)), lock(std::move(lock)), filePath(std::move(filePath)) {}

// The database closes before the lock is released, so a successor never sees
// a store that is still being written. Whatever the disk refused so far gets
// one last try.
PrefStore::~PrefStore() {
  if (!pending.empty()) Flush();
  // Members are destroyed in reverse order of declaration, which would release the lock first, so
  // both are reset by hand.
  database.reset();
  lock.reset();
}

PrefStore::Transaction::Transaction(PrefStore& store) : store(store) {
  ++store.transactionDepth;
}

// With two nested scopes the inner end takes the depth from 2 to 1 and writes nothing; the outer
// one reaches 0 and flushes. There is no abort: leaving by an exception also tries to commit what
// was queued.
PrefStore::Transaction::~Transaction() {
  if (--store.transactionDepth == 0) store.Flush();
}

// The pointer is good only until pending next changes.
const PrefStore::Change* PrefStore::Pending(std::string_view key) const {
  for (const Change& c : pending)
    if (c.key == key) return &c;
  return nullptr;
}

std::optional<PrefValue> PrefStore::Read(std::string_view key) const {
  // A pending deletion returns an empty value here, which hides the row still in the database.
  if (const Change* c = Pending(key)) return c->value;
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
  if (const Change* c = Pending(key)) return c->value.has_value();
  return database->Has(key);
}

void PrefStore::Write(std::string_view key, std::optional<PrefValue> value) {
  // Only the last value of a key matters, so a disk that stays full holds
  // memory in proportion to the keys, not to the writes.
  std::erase_if(pending, [&](const Change& c) { return c.key == key; });
  // A rewritten key goes to the end: writing a, b, a leaves b, a.
  pending.push_back({std::string(key), std::move(value)});
  if (transactionDepth == 0) Flush();
}

bool PrefStore::Flush() {
  if (pending.empty()) return true;
  int rc = database->Begin();
  for (std::size_t i = 0; rc == SQLITE_OK && i < pending.size(); ++i) {
    const Change& c = pending[i];
    const int step = c.value ? database->Put(c.key, *c.value) : database->Remove(c.key);
    // Put and Remove report success as SQLITE_DONE, Begin and Commit as SQLITE_OK. So rc stays
    // SQLITE_OK until something fails, which ends the loop and skips the commit.
    if (step != SQLITE_DONE) rc = step;
  }
  if (rc == SQLITE_OK) rc = database->Commit();
  if (rc != SQLITE_OK) {
    // Read before the rollback, because SQLite keeps only the message of its latest call.
    const std::string reason = database->LastError();
    database->Rollback();
    // Three refused writes in a row are logged and reported once; pending keeps all their changes
    // for the next Flush.
    if (!failing) {
      failing = true;
      Log::Error("Could not save the preferences in " +
                 (filePath.empty() ? std::string(":memory:") : filePath.string()) + ": " + reason +
                 "; keeping them and trying again");
      if (failureObserver) failureObserver(reason);
    }
    return false;
  }
  if (failing) {
    failing = false;
    Log::Info("The preferences are saved again");
  }
  // The list is emptied before anyone is told, so an observer that writes a preference starts a
  // Flush holding only its own change.
  const std::vector<Change> saved = std::move(pending);
  pending.clear();
  for (const Change& c : saved) Notify(c.key, c.value);
  return true;
}

bool PrefStore::RetryUnsaved() {
  // Committing now would split the open transaction, so this refuses, and Save with it.
  if (transactionDepth > 0) return false;
  return Flush();
}

void PrefStore::SetInt(std::string_view key, std::int32_t value) {
  Write(key, PrefValue(value));
}

void PrefStore::SetString(std::string_view key, std::string_view value) {
  Write(key, PrefValue(std::string(value)));
}

void PrefStore::DeleteKey(std::string_view key) {
  Write(key, std::nullopt);
}

bool PrefStore::Save() {
  if (!RetryUnsaved()) return false;
  if (filePath.empty()) return true;
  if (database->Checkpoint()) return true;
  Log::Error("Could not write the preference store " + filePath.string() +
             " to disk: " + database->LastError());
  return false;
}

std::vector<std::string> PrefStore::AllKeys() const {
  std::set<std::string> keys;
  database->ForEach(
      [&](std::string key, std::optional<PrefValue>) { keys.insert(std::move(key)); });
  // Pending changes are newer than the rows, so they are applied last: a value adds its key, a
  // deletion removes it.
  for (const Change& c : pending) {
    if (c.value)
      keys.insert(c.key);
    else
      keys.erase(c.key);
  }
  return {keys.begin(), keys.end()};
}

std::vector<PrefEntry> PrefStore::Entries() const {
  std::map<std::string, PrefValue> merged;
  // Rows of no known type are left out here, although AllKeys still lists their keys.
  database->ForEach([&](std::string key, std::optional<PrefValue> value) {
    if (value) merged.emplace(std::move(key), std::move(*value));
  });
  for (const Change& c : pending) {
    if (c.value)
      merged.insert_or_assign(c.key, *c.value);
    else
      merged.erase(c.key);
  }
  std::vector<PrefEntry> entries;
  for (auto& [key, value] : merged) entries.push_back({key, std::move(value)});
  return entries;
}

void PrefStore::SetWriteObserver(WriteObserver newObserver) {
  observer = std::move(newObserver);
}

void PrefStore::SetSaveFailureObserver(SaveFailureObserver newObserver) {
  failureObserver = std::move(newObserver);
}

void PrefStore::LimitToCurrentSizeForTest(bool limited) {
  database->LimitToCurrentSize(limited);
}

void PrefStore::Notify(std::string_view key, const std::optional<PrefValue>& value) {
  if (observer) observer(std::string(key), value);
}

}  // namespace inkway

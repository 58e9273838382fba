/*
 * Checks a persistent key-value store holding integers and strings in an SQLite file inside a
 * given folder. Tests write through the store, then compare what its getters return with what a
 * fresh open or a separate read-only connection finds on disk. Others plant a damaged file first,
 * or stop the file from growing, and watch the log and the observers. A folder accepts one open
 * store at a time, so a test must end a store's scope or reset it before opening the same folder
 * again. The last test covers the static access point, which needs a bound store.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "common/common_log_capture.h"
#include "common/common_temp_dir.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/PrefStoreError.h"
#include "engine/prefs/Prefs.h"

namespace fs = std::filesystem;

namespace inkway {
namespace {

// The stream closes on return, so the bytes are in the file before a test opens it. Binary mode
// keeps them unaltered.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The pattern must match the whole name: eight digits, a T, six digits and a Z after "corrupt-". A
// name with a further suffix is not counted.
std::vector<fs::path> CorruptFiles(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (std::regex_match(name, std::regex(R"(prefs\.sqlite\.corrupt-\d{8}T\d{6}Z)"))) {
      found.push_back(entry.path());
    }
  }
  return found;
}

class PrefStoreTest : public ::testing::Test {
 protected:
  // The fixture outlives the locals of the test body, so stores close before their folder is
  // removed.
  test::TempDir dir;
};

TEST_F(PrefStoreTest, ValuesKeepTheirTypeAndTheOtherTypeGivesTheDefault) {
  auto store = PrefStore::Open(dir.Path());
  // Pasted into a statement, the quote would end the SQL literal. Reading it back as key and value
  // shows it was handled as data.
  const std::string hostile = "x'); DROP TABLE prefs; --";
  store->SetInt("level", 4);
  store->SetInt("min", std::numeric_limits<std::int32_t>::min());
  store->SetInt("max", std::numeric_limits<std::int32_t>::max());
  store->SetString("car_001", "selected");
  store->SetString("accents", "khi thắng màn");
  store->SetString(hostile, hostile);
  store->SetString("", "empty key");
  // The explicit length of 3 is needed, because a plain literal would end at the zero byte and
  // store just "a".
  store->SetString("nul", std::string("a\0b", 3));

  EXPECT_EQ(store->GetInt("level", -1), 4);
  EXPECT_EQ(store->GetInt("min", 0), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store->GetInt("max", 0), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(store->GetString("car_001", "none"), "selected");
  EXPECT_EQ(store->GetString("accents"), "khi thắng màn");
  EXPECT_EQ(store->GetString(hostile), hostile);
  EXPECT_EQ(store->GetString(""), "empty key");
  EXPECT_EQ(store->GetString("nul"), std::string("a\0b", 3));

  EXPECT_EQ(store->GetString("level", "def"), "def");
  EXPECT_EQ(store->GetInt("car_001", 7), 7);
  EXPECT_EQ(store->GetInt("absent", 1), 1);
  EXPECT_EQ(store->GetString("absent", "unselect"), "unselect");
  EXPECT_TRUE(store->HasKey("level"));
  EXPECT_FALSE(store->HasKey("absent"));

  // A key holds one value of one type, so the string replaces the integer and GetInt falls back to
  // its default.
  store->SetString("level", "now a string");
  EXPECT_EQ(store->GetInt("level", -1), -1);
  store->DeleteKey("level");
  EXPECT_FALSE(store->HasKey("level"));
}

TEST_F(PrefStoreTest, ValuesSurviveReopeningAndListWithTheirTypes) {
  {
    auto store = PrefStore::Open(dir.Path());
    store->SetInt("coin", 150);
    store->SetString("car_002", "unselect");
    store->SetInt("Rated", 5);
    store->DeleteKey("Rated");
  }
  auto store = PrefStore::Open(dir.Path());
  // The listing is ordered by key, not by time of writing: "coin" was written first and comes
  // second.
  const std::vector<PrefEntry> expected = {{"car_002", std::string("unselect")}, {"coin", 150}};
  EXPECT_EQ(store->Entries(), expected);
  EXPECT_EQ(store->AllKeys(), (std::vector<std::string>{"car_002", "coin"}));
}

// A repeated equal value is reported again, and a delete arrives as nullopt even though "Rated"
// was never stored.
TEST_F(PrefStoreTest, ObserverSeesEveryWriteAndDelete) {
  auto store = PrefStore::Open(dir.Path());
  std::vector<std::pair<std::string, std::optional<PrefValue>>> seen;
  store->SetWriteObserver([&](const std::string& key, const std::optional<PrefValue>& value) {
    seen.emplace_back(key, value);
  });
  store->SetInt("music", 1);
  store->SetInt("music", 1);
  store->SetString("car_001", "selected");
  store->DeleteKey("Rated");

  const std::vector<std::pair<std::string, std::optional<PrefValue>>> expected = {
      {"music", PrefValue(1)},
      {"music", PrefValue(1)},
      {"car_001", PrefValue(std::string("selected"))},
      {"Rated", std::nullopt}};
  EXPECT_EQ(seen, expected);
}

TEST_F(PrefStoreTest, SaveLeavesEveryWriteInTheMainFile) {
  auto store = PrefStore::Open(dir.Path());
  store->SetInt("level", 12);
  ASSERT_TRUE(store->Save());

  // Without its journal, the main file alone must already hold the write.
  test::TempDir copy;
  // The copy leaves any journal behind. Had Save not moved the write into the main file, this open
  // would give -1.
  fs::copy_file(dir.Path() / "prefs.sqlite", copy.Path() / "prefs.sqlite");
  EXPECT_EQ(PrefStore::Open(copy.Path())->GetInt("level", -1), 12);
}

// One way to spoil a folder before the store opens it. The name ends up in the test's name, and
// make is a plain function pointer, so its lambdas cannot capture.
struct Corruption {
  const char* name;
  void (*make)(const fs::path& dir);
};

const Corruption kCorruptions[] = {
    {"garbage",
     [](const fs::path& d) { WriteBytes(d / "prefs.sqlite", std::string(4096, '\x5a')); }},
    {"text", [](const fs::path& d) { WriteBytes(d / "prefs.sqlite", "level=3\ncoin=100\n"); }},
    {"truncated",
     [](const fs::path& d) {
       {
         // 200 values of 200 characters make a file of at least 40000 bytes, so the cut to 5000
         // below surely loses data. The inner block closes the store before the file is resized.
         auto store = PrefStore::Open(d);
         for (int i = 0; i < 200; ++i)
           store->SetString("k" + std::to_string(i), std::string(200, 'v'));
         store->Save();
       }
       fs::resize_file(d / "prefs.sqlite", 5000);
     }},
    {"another program's database",
     [](const fs::path& d) {
       // This file is sound SQLite with a foreign table, so it must be recognised by its content
       // rather than by damage. Its data has to survive in the moved file.
       sqlite3* db = nullptr;
       sqlite3_open((d / "prefs.sqlite").c_str(), &db);
       sqlite3_exec(db, "CREATE TABLE notes (text); INSERT INTO notes VALUES ('keep me')", nullptr,
                    nullptr, nullptr);
       sqlite3_close(db);
     }},
};

class PrefStoreCorruptionTest : public ::testing::TestWithParam<Corruption> {};

TEST_P(PrefStoreCorruptionTest, BadFileIsMovedAsideWithOneErrorLine) {
  test::TempDir dir;
  GetParam().make(dir.Path());
  // Read before the open, which moves the file away.
  const std::string original = ReadBytes(dir.Path() / "prefs.sqlite");

  // Capturing starts after make, so whatever the truncated case logs while building its file is
  // not counted.
  test::LogCapture capture;
  auto store = PrefStore::Open(dir.Path());
  store->SetInt("level", 2);
  EXPECT_EQ(store->GetInt("level"), 2);

  const auto moved = CorruptFiles(dir.Path());
  ASSERT_EQ(moved.size(), 1u);
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing thousands of raw bytes.
  EXPECT_TRUE(ReadBytes(moved[0]) == original) << "the moved file was changed";
  const auto errors = capture.Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find((dir.Path() / "prefs.sqlite").string()), std::string::npos);
  EXPECT_NE(errors[0].find(moved[0].string()), std::string::npos);

  store.reset();
  EXPECT_EQ(PrefStore::Open(dir.Path())->GetInt("level"), 2);
  // The count is still one, so the replacement file opened without a new complaint.
  EXPECT_EQ(capture.Errors().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrefStoreCorruptionTest, ::testing::ValuesIn(kCorruptions),
                         [](const auto& info) {
                           // Test names may hold letters, digits and underscores, so "another
                           // program's database" becomes "another_program_s_database".
                           std::string name = info.param.name;
                           for (char& c : name) {
                             // isalnum is undefined for negative values, which a plain char can
                             // have, hence the cast.
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// A directory in the file's place cannot be opened at all. That is a thrown error, not corruption,
// so nothing may be moved aside.
TEST_F(PrefStoreTest, UnopenableFileIsLeftAloneAndReported) {
  fs::create_directory(dir.Path() / "prefs.sqlite");
  EXPECT_THROW(PrefStore::Open(dir.Path()), PrefStoreError);
  EXPECT_TRUE(fs::is_directory(dir.Path() / "prefs.sqlite"));
  EXPECT_TRUE(CorruptFiles(dir.Path()).empty());
}

// The refusal also holds within one process, and the failed attempt must leave the first store
// able to write.
TEST_F(PrefStoreTest, SecondOpenOfTheSameFolderIsRefused) {
  auto first = PrefStore::Open(dir.Path());
  EXPECT_THROW(PrefStore::Open(dir.Path()), PrefStoreLockedError);
  first->SetInt("coin", 3);
  first.reset();
  EXPECT_EQ(PrefStore::Open(dir.Path())->GetInt("coin"), 3);
}

// What another reader of the file sees: only what has been committed.
std::optional<std::string> OnDisk(const fs::path& file, const std::string& key) {
  // Uses its own connection, so values the store still holds in memory do not show. A missing row
  // and a failed open both give nullopt.
  sqlite3* db = nullptr;
  std::optional<std::string> found;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    // SQLite converts the column to text, so the integer 500 comes back as "500". The text is
    // copied into found before finalize frees it.
    if (sqlite3_step(stmt) == SQLITE_ROW)
      found = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
  }
  // A failed open can still hand back a handle that needs closing.
  sqlite3_close(db);
  return found;
}

TEST_F(PrefStoreTest, WritesOfATransactionReachTheDiskTogetherAtTheOutermostEnd) {
  auto store = PrefStore::Open(dir.Path());
  store->SetString("car_001", "selected");
  store->SetInt("coin", 500);
  std::vector<std::string> seen;
  store->SetWriteObserver(
      [&](const std::string& key, const std::optional<PrefValue>&) { seen.push_back(key); });
  {
    PrefStore::Transaction outer(*store);
    store->SetString("car_001", "unselect");
    {
      // The end of the inner transaction commits nothing: the checks below run after it, and
      // "car_004" is still not on disk.
      PrefStore::Transaction inner(*store);
      store->SetString("car_004", "selected");
    }
    store->SetInt("coin", 200);
    store->DeleteKey("Rated");
    // Read back as written, yet neither on disk nor reported.
    EXPECT_EQ(store->GetString("car_001"), "unselect");
    EXPECT_EQ(store->GetInt("coin"), 200);
    EXPECT_TRUE(store->HasKey("car_004"));
    EXPECT_EQ(OnDisk(store->FilePath(), "car_001"), "selected");
    EXPECT_EQ(OnDisk(store->FilePath(), "car_004"), std::nullopt);
    EXPECT_EQ(OnDisk(store->FilePath(), "coin"), "500");
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(store->AllKeys(), (std::vector<std::string>{"car_001", "car_004", "coin"}));
  }
  EXPECT_EQ(OnDisk(store->FilePath(), "car_001"), "unselect");
  EXPECT_EQ(OnDisk(store->FilePath(), "car_004"), "selected");
  EXPECT_EQ(OnDisk(store->FilePath(), "coin"), "200");
  // Reports are held back until the outer end and then come in the order of writing, unlike the
  // sorted key list.
  EXPECT_EQ(seen, (std::vector<std::string>{"car_001", "car_004", "coin", "Rated"}));
  EXPECT_FALSE(store->HasUnsaved());
}

TEST_F(PrefStoreTest, FullDiskKeepsTheValuesTellsOnceAndSavesThemWhenThereIsRoom) {
  auto store = PrefStore::Open(dir.Path());
  store->SetInt("level", 3);
  test::LogCapture capture;
  std::vector<std::string> told;
  store->SetSaveFailureObserver([&](const std::string& reason) { told.push_back(reason); });
  // With the file unable to grow, the 64 KiB value cannot fit. The small writes after it stay in
  // memory too: "level" reads 4 from the store but 3 on disk.
  store->LimitToCurrentSizeForTest(true);
  const std::string big(64 * 1024, 'x');
  store->SetString("big", big);
  store->SetInt("level", 4);
  store->SetInt("coin", 90);
  {
    PrefStore::Transaction purchase(*store);
    store->SetInt("coin", 40);
    store->SetString("car_002", "selected");
  }
  // A failed retry returns false and is not announced again, so told still has one entry below.
  EXPECT_FALSE(store->RetryUnsaved());
  EXPECT_TRUE(store->HasUnsaved());
  EXPECT_EQ(store->GetInt("level"), 4);
  EXPECT_EQ(store->GetInt("coin"), 40);
  EXPECT_EQ(store->GetString("big"), big);
  EXPECT_EQ(OnDisk(store->FilePath(), "level"), "3");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("full"), std::string::npos) << told[0];
  EXPECT_EQ(capture.Errors().size(), 1u);

  store->LimitToCurrentSizeForTest(false);
  // One retry saves everything held back, including both writes of the purchase.
  EXPECT_TRUE(store->RetryUnsaved());
  EXPECT_FALSE(store->HasUnsaved());
  EXPECT_EQ(OnDisk(store->FilePath(), "level"), "4");
  EXPECT_EQ(OnDisk(store->FilePath(), "car_002"), "selected");

  // A new failure after a success is news again.
  store->LimitToCurrentSizeForTest(true);
  store->SetString("big2", big);
  EXPECT_EQ(told.size(), 2u);
  // No RetryUnsaved follows, so closing the store is what must save "big2".
  store->LimitToCurrentSizeForTest(false);
  store.reset();
  auto reopened = PrefStore::Open(dir.Path());
  EXPECT_EQ(reopened->GetString("big2"), big) << "the last try on closing saves what is left";
  EXPECT_EQ(reopened->GetInt("coin"), 40);
}

// Prefs is a static front that passes each call to the bound store. Writes made through it are
// read from the store directly, and an in-memory store needs no folder.
TEST(PrefsTest, ForwardsToTheBoundStoreAndRefusesWhenUnbound) {
  auto store = PrefStore::OpenInMemory();
  Prefs::Bind(store.get());
  Prefs::SetInt("coin", 40);
  Prefs::SetString("car_003", "unselect");
  EXPECT_EQ(store->GetInt("coin"), 40);
  EXPECT_EQ(Prefs::GetString("car_003"), "unselect");
  EXPECT_EQ(Prefs::GetInt("car_003", 9), 9);
  EXPECT_TRUE(Prefs::HasKey("coin"));
  Prefs::DeleteKey("coin");
  EXPECT_FALSE(Prefs::HasKey("coin"));
  EXPECT_TRUE(Prefs::Save());

  // The binding is static and would outlive this test's store, so it must be cleared before the
  // store is destroyed. Unbound calls then throw instead of returning defaults.
  Prefs::Bind(nullptr);
  EXPECT_THROW(Prefs::GetInt("coin"), std::logic_error);
  EXPECT_THROW(Prefs::SetInt("coin", 1), std::logic_error);
}

}  // namespace
}  // namespace inkway

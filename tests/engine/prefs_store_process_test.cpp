// The store across processes: restarts, a kill in the middle of writing, a
// disk that fills up, and a second game on the same data folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/common_log_capture.h"
#include "common/common_temp_dir.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/PrefStoreError.h"

namespace inkway {
namespace {

// Runs body in a child process and returns its exit status (or 128 + signal).
template <typename Body>
int RunChild(Body body) {
  // The child works on a copy of the test's memory, so its exit status is the one result that
  // comes back. An exception leaving body becomes 98.
  const pid_t pid = fork();
  if (pid == 0) {
    int code = 99;
    try {
      code = body();
    } catch (...) {
      code = 98;
    }
    // _exit skips the destructors of the objects copied from the parent. A normal unwind would run
    // the copied TempDir's destructor and delete the folder the parent still uses.
    _exit(code);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // Death by signal is shifted past 128, so signal 11 gives 139.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string Key(std::int32_t i) {
  return "k" + std::to_string(i);
}

TEST(PrefStoreProcessTest, WritesOfAChildAreReadByTheParent) {
  test::TempDir dir;
  const int status = RunChild([&] {
    auto store = PrefStore::Open(dir.Path());
    store->SetInt("level", 9);
    store->SetString("car_004", "selected");
    return 0;
  });
  ASSERT_EQ(status, 0);
  auto store = PrefStore::Open(dir.Path());
  EXPECT_EQ(store->GetInt("level"), 9);
  EXPECT_EQ(store->GetString("car_004"), "selected");
}

// The child writes without end and sends each index through a pipe once its setter has returned.
// The parent kills it after 300 indices, then expects to find each reported value.
TEST(PrefStoreProcessTest, KillDuringWritesKeepsEveryCommittedWrite) {
  test::TempDir dir;
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    try {
      auto store = PrefStore::Open(dir.Path());
      for (std::int32_t i = 0;; ++i) {
        // Both types are mixed: index 3 is stored as the string "v3", index 4 as the integer 28.
        // The checks at the end repeat this rule.
        if (i % 3 == 0) {
          store->SetString(Key(i), "v" + std::to_string(i));
        } else {
          store->SetInt(Key(i), i * 7);
        }
        // Reported only once the setter has returned, i.e. committed.
        if (write(pipeFds[1], &i, sizeof(i)) != sizeof(i)) _exit(2);
      }
    } catch (...) {
      _exit(3);
    }
  }
  // The parent must drop its own write end, or the draining read after the kill would wait forever
  // instead of seeing end of file.
  close(pipeFds[1]);
  std::vector<std::int32_t> committed;
  std::int32_t value = 0;
  while (committed.size() < 300 && read(pipeFds[0], &value, sizeof(value)) == sizeof(value)) {
    committed.push_back(value);
  }
  // SIGKILL cannot be caught, so no destructor or closing step tidies the files before the parent
  // opens them.
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  // An exit of its own means a failed pipe write (2) or an exception (3), and the kill tested
  // nothing.
  ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own with " << WEXITSTATUS(status);
  while (read(pipeFds[0], &value, sizeof(value)) == sizeof(value)) committed.push_back(value);
  close(pipeFds[0]);
  ASSERT_GE(committed.size(), 300u);

  test::LogCapture capture;
  auto store = PrefStore::Open(dir.Path());
  EXPECT_TRUE(capture.Errors().empty());
  for (std::int32_t i : committed) {
    if (i % 3 == 0) {
      ASSERT_EQ(store->GetString(Key(i)), "v" + std::to_string(i)) << i;
    } else {
      // The default of -1 is never a multiple of 7, so a lost key cannot pass as a stored value.
      ASSERT_EQ(store->GetInt(Key(i), -1), i * 7) << i;
    }
  }
}

// The disk itself refusing writes, not the store's own test cap: the
// process's file-size limit makes every write past it fail as a full disk
// does (its signal ignored, as a full disk sends none).
TEST(PrefStoreProcessTest, ADiskThatFillsUpKeepsTheValuesTellsOnceAndSavesThemWhenThereIsRoom) {
  test::TempDir dir;
  // Indexed by the number of the check that failed, so the order must match the check calls below.
  // Entry 0 is success and is not used as a message.
  const char* checks[] = {"",
                          "a write failed while there was room",
                          "the writes never failed",
                          "not told exactly once",
                          "a value the disk refused was not read back as written",
                          "the refused values were not saved once there was room",
                          "the values were not on disk at the next start"};
  const std::string big(16 * 1024, 'x');
  const int status = RunChild([&] {
    int step = 0;
    auto check = [&](bool ok) {
      ++step;
      if (!ok) _exit(step);
    };
    signal(SIGXFSZ, SIG_IGN);
    std::int32_t written = 0;
    {
      auto store = PrefStore::Open(dir.Path());
      int told = 0;
      store->SetSaveFailureObserver([&](const std::string&) { ++told; });
      store->SetInt("level", 3);
      check(!store->HasUnsaved());
      rlimit limit{};
      getrlimit(RLIMIT_FSIZE, &limit);
      // The hard limit stays as it was, which lets the process raise the soft limit again later.
      const rlimit full{64 * 1024, limit.rlim_max};
      setrlimit(RLIMIT_FSIZE, &full);
      // The loop ends on the first refused value. Since written has moved on by then, Key(written
      // - 1) names that value. Forty values of 16 KiB are far more than the 64 KiB limit holds.
      for (; written < 40 && !store->HasUnsaved(); ++written) store->SetString(Key(written), big);
      check(store->HasUnsaved());
      for (std::int32_t i = 0; i < 5; ++i) store->SetInt("level", 4 + i);
      check(told == 1);
      check(store->GetInt("level") == 8 && store->GetString(Key(written - 1)) == big);
      setrlimit(RLIMIT_FSIZE, &limit);
      check(store->RetryUnsaved() && !store->HasUnsaved());
    }
    // The block above has closed the first store, which frees the folder for this open.
    auto reopened = PrefStore::Open(dir.Path());
    check(reopened->GetInt("level") == 8 && reopened->GetString(Key(written - 1)) == big);
    return 0;
  });
  EXPECT_EQ(status, 0) << (status > 0 && status < 7 ? checks[status] : "the child crashed");
}

TEST(PrefStoreProcessTest, SecondProcessIsRefusedAndTheFirstKeepsWorking) {
  test::TempDir dir;
  auto store = PrefStore::Open(dir.Path());
  store->SetInt("coin", 10);

  // Exit 0 means refused with a message naming the folder, 1 that the second open succeeded, 2
  // that the message lacked a part.
  const int status = RunChild([&] {
    try {
      auto second = PrefStore::Open(dir.Path());
      second->SetInt("coin", 0);
      return 1;
    } catch (const PrefStoreLockedError& e) {
      const std::string message = e.what();
      return message.find(dir.Path().string()) != std::string::npos &&
                     message.find("already running") != std::string::npos
                 ? 0
                 : 2;
    }
  });
  EXPECT_EQ(status, 0);

  store->SetInt("coin", 20);
  EXPECT_EQ(store->GetInt("coin"), 20);
  store.reset();
  EXPECT_EQ(PrefStore::Open(dir.Path())->GetInt("coin"), 20);
}

}  // namespace
}  // namespace inkway

/*
 * Checks that log lines reach listeners and the file whole, from one thread or several, and that
 * the file is rotated by size. Listeners work without Init; file output runs from Init to
 * Shutdown, and the tests read the file only after Shutdown. Stderr output is switched off around
 * the bulk logging and on again afterwards, since Log is shared by the whole process.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/common_log_capture.h"
#include "common/common_temp_dir.h"
#include "engine/log/Log.h"

namespace inkway {
namespace {

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(LogTest, ListenersSeeLevelAndTextUntilRemoved) {
  std::vector<std::pair<LogLevel, std::string>> seen;
  const int id = Log::AddListener(
      [&](LogLevel level, const std::string& text) { seen.emplace_back(level, text); });
  Log::Info("Date : 17122024");
  // Braces and %s have to arrive unchanged: the text must not be used as a format string.
  Log::Error("khi thắng màn {} %s");
  Log::RemoveListener(id);
  Log::Info("after removal");

  const std::vector<std::pair<LogLevel, std::string>> expected = {
      {LogLevel::Info, "Date : 17122024"}, {LogLevel::Error, "khi thắng màn {} %s"}};
  EXPECT_EQ(seen, expected);
}

TEST(LogTest, ListenerMayRemoveItselfAndLogWithoutRecursing) {
  int calls = 0;
  int id = 0;
  // The listener needs its own id, which is known only once AddListener returns, so id is captured
  // by reference. The nested Info must not call the listener again, or it would recurse without
  // end.
  id = Log::AddListener([&](LogLevel, const std::string&) {
    ++calls;
    Log::Info("logged from a listener");
    Log::RemoveListener(id);
  });
  Log::Info("first");
  Log::Info("second");
  EXPECT_EQ(calls, 1);
}

TEST(LogTest, LinesFromManyThreadsReachFileAndListenersWhole) {
  test::TempDir dir;
  ASSERT_TRUE(Log::Init(dir.Path()));
  Log::SetStderrEnabled(false);
  {
    test::LogCapture capture;
    constexpr int kThreads = 4;
    constexpr int kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([t] {
        for (int i = 0; i < kLines; ++i) {
          // Odd i gives 100 errors per thread, 400 over the four.
          if (i % 2) {
            Log::Error("thread " + std::to_string(t) + " line " + std::to_string(i));
          } else {
            Log::Info("thread " + std::to_string(t) + " line " + std::to_string(i));
          }
        }
      });
    }
    // Joining first means no line is still on its way when the count is taken.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(capture.Lines().size(), static_cast<std::size_t>(kThreads * kLines));
  }
  Log::Shutdown();
  Log::SetStderrEnabled(true);
  Log::Info("not in the file");

  const auto lines = ReadLines(dir.Path() / "game.log");
  // 4 * 200 lines; the one logged after Shutdown would make it 801.
  ASSERT_EQ(lines.size(), 800u);
  int errors = 0;
  for (const auto& line : lines) {
    EXPECT_NE(line.find("thread "), std::string::npos) << line;
    if (line.find("[error] thread") != std::string::npos) ++errors;
  }
  EXPECT_EQ(errors, 400);
}

// A game left running writes its log for ever; the folder keeps a few files
// of a bounded size, the newest lines in game.log.
TEST(LogTest, TheLogFileIsRotatedAtItsSizeAndKeepsAFewOldOnes) {
  test::TempDir dir;
  Log::SetStderrEnabled(false);
  ASSERT_TRUE(Log::Init(dir.Path()));
  const std::string filler(200, 'x');
  // Text for two files more than are kept, even without prefixes and newlines, so the oldest have
  // to be dropped.
  const std::size_t lines = Log::kLogFileBytes * (Log::kLogFilesKept + 2) / filler.size();
  for (std::size_t i = 0; i < lines; ++i) Log::Info(filler);
  Log::Info("the last line");
  Log::Shutdown();
  Log::SetStderrEnabled(true);
  std::uintmax_t total = 0;
  std::size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
    ++files;
    total += e.file_size();
    EXPECT_LE(e.file_size(), Log::kLogFileBytes) << e.path();
  }
  // The rotated files plus the current game.log.
  EXPECT_EQ(files, Log::kLogFilesKept + 1);
  EXPECT_LE(total, Log::kLogFileBytes * (Log::kLogFilesKept + 1));
  const auto current = ReadLines(dir.Path() / "game.log");
  ASSERT_FALSE(current.empty());
  EXPECT_NE(current.back().find("the last line"), std::string::npos);
}

}  // namespace
}  // namespace inkway

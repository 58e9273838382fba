/*
 * Tests the analytics log: LocalAnalyticsClient writes each event as a JSON line to
 * analytics.jsonl, and JsonLinesWriter limits a file's size by setting a full one aside. The files
 * are read back from a TempDir, with one exception while the writing object still exists, so a
 * line has to be in the file by the time the logging call returns.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "common/common_temp_dir.h"
#include "platform/analytics/JsonLinesWriter.h"
#include "platform/analytics/LocalAnalyticsClient.h"

namespace inkway {
namespace {

std::chrono::system_clock::time_point FixedTime() {
  // 2026-12-23T12:00:00.250Z
  return std::chrono::system_clock::time_point(std::chrono::milliseconds(1798027200250LL));
}

TEST(AnalyticsTest, EachEventIsOneLineWithNameAndUtcTime) {
  test::TempDir dir;
  LocalAnalyticsClient client(dir.Path(), [] { return FixedTime(); });
  std::vector<std::string> observed;
  client.SetObserver([&](const std::string& name) { observed.push_back(name); });

  client.LogEvent("start_level1");
  client.LogEvent("reset_level5on_click_reset");

  const auto lines = dir.Lines("analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  // Compared as raw text, which also fixes the key order, the three millisecond digits and the Z.
  EXPECT_EQ(lines[0], R"({"name":"start_level1","time":"2026-12-23T12:00:00.250Z"})");
  EXPECT_EQ(nlohmann::json::parse(lines[1])["name"], "reset_level5on_click_reset");
  EXPECT_EQ(observed, (std::vector<std::string>{"start_level1", "reset_level5on_click_reset"}));
}

TEST(AnalyticsTest, ConcurrentLoggingKeepsEveryLineWhole) {
  test::TempDir dir;
  {
    LocalAnalyticsClient client(dir.Path());
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
      threads.emplace_back([&client, t] {
        for (int i = 0; i < 50; ++i) client.LogEvent("event_" + std::to_string(t));
      });
    }
    // Joined inside the block, before the client that the threads use is destroyed.
    for (auto& th : threads) th.join();
  }
  const auto lines = dir.Lines("analytics.jsonl");
  // Lines torn or merged by racing threads would change the count of 4 x 50 = 200 or fail to parse
  // below.
  ASSERT_EQ(lines.size(), 200u);
  for (const auto& line : lines) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
}

TEST(AnalyticsTest, MissingDataFolderIsCreated) {
  test::TempDir dir;
  LocalAnalyticsClient client(dir.Path() / "nested" / "inkway");
  client.LogEvent("win_level3");
  EXPECT_EQ(dir.Lines("nested/inkway/analytics.jsonl").size(), 1u);
}

TEST(JsonLinesWriterTest, AFullFileBecomesTheOldOneAndANewOneIsBegun) {
  test::TempDir dir;
  const auto file = dir.Path() / "analytics.jsonl";
  JsonLinesWriter writer(file, 1000);
  // A record with its newline takes 27 to 29 bytes, 5690 in all, so the 1000-byte limit is reached
  // several times and not just once.
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(writer.Append({{"n", i}, {"pad", "0123456789"}}));
  const auto size = std::filesystem::file_size(file);
  const auto old = std::filesystem::file_size(file.string() + ".1");
  EXPECT_LE(size, 1000u);
  EXPECT_LE(old, 1000u);
  // With lines of at most 29 bytes, a file set aside just before it would overflow holds at least
  // 972 bytes, so 900 leaves some room.
  EXPECT_GT(old, 900u) << "the old file was full";
  std::ifstream in(file);
  std::string last;
  for (std::string line; std::getline(in, line);) last = line;
  EXPECT_EQ(nlohmann::json::parse(last)["n"], 199) << "the newest record is in the file itself";
}

}  // namespace
}  // namespace inkway

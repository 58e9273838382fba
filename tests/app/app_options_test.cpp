/*
 * Checks the command line reader: defaults that shift with other flags, command lines that must be
 * refused, and the help text. The tests call a local Parse, which supplies the error stream and
 * help flag that AppOptions::Parse needs and hands them back only on request. A refused command
 * line shows as an empty optional.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "AppOptions.h"

namespace inkway {
namespace {

// Either pointer may be null when a test does not care about that output.
std::optional<AppOptions> Parse(std::vector<std::string> args, std::string* err = nullptr,
                                bool* help = nullptr) {
  std::ostringstream e;
  bool h = false;
  auto o = AppOptions::Parse(args, e, h);
  if (err) *err = e.str();
  if (help) *help = h;
  return o;
}

TEST(AppOptions, FlagsAndDefaults) {
  auto o = Parse({});
  ASSERT_TRUE(o);
  EXPECT_FALSE(o->headless);
  // The frame count depends on the mode: -1 with no flags, 180 for --headless alone and 10 for
  // --screenshot alone. An explicit --frames 3 below overrides both.
  EXPECT_EQ(o->frames, -1);
  EXPECT_EQ(o->width, 540);
  EXPECT_EQ(o->height, 960);

  o = Parse({"--headless"});
  ASSERT_TRUE(o);
  EXPECT_EQ(o->frames, 180);

  o = Parse({"--screenshot", "a.png"});
  ASSERT_TRUE(o);
  EXPECT_EQ(o->frames, 10);
  EXPECT_FALSE(o->headless);

  o = Parse({"--headless", "--screenshot", "a.png", "--frames", "3", "--size", "1080x2400",
             "--data-dir", "/d", "--debug", "--script", "s.json", "--events", "e.jsonl",
             "--profile"});
  ASSERT_TRUE(o);
  EXPECT_EQ(o->frames, 3);
  EXPECT_EQ(o->width, 1080);
  EXPECT_EQ(o->height, 2400);
  EXPECT_EQ(o->dataDir, "/d");
  EXPECT_TRUE(o->debug);
  EXPECT_TRUE(o->profile);
  EXPECT_EQ(o->script, "s.json");
  EXPECT_EQ(o->events, "e.jsonl");

  bool help = false;
  Parse({"--help"}, nullptr, &help);
  EXPECT_TRUE(help);
}

TEST(AppOptions, FaultsPointToHelp) {
  // Each inner list is a whole command line. They cover an unknown flag, a missing value, values
  // out of range or malformed, and lastly two flags that may not be combined.
  const std::vector<std::vector<std::string>> bad = {{"--nope"},
                                                     {"--frames"},
                                                     {"--frames", "0"},
                                                     {"--frames", "ten"},
                                                     {"--size", "540"},
                                                     {"--size", "4x4"},
                                                     {"--null", "--screenshot", "a.png"}};
  for (const auto& args : bad) {
    std::string err;
    EXPECT_FALSE(Parse(args, &err)) << args[0];
    EXPECT_NE(err.find("--help"), std::string::npos) << err;
  }
}

TEST(AppOptions, HelpListsEveryFlag) {
  std::ostringstream out;
  AppOptions::PrintHelp(out);
  // The list is kept by hand, so a new flag is covered only once it is added here.
  for (const char* f : {"--headless", "--null", "--screenshot", "--frames", "--size", "--data-dir",
                        "--debug", "--profile", "--script", "--events", "--help"})
    EXPECT_NE(out.str().find(f), std::string::npos) << f;
}

}  // namespace
}  // namespace inkway

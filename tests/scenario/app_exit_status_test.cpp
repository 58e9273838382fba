#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "scenario/scenario_harness.h"

namespace inkway::scenario {
namespace {

using ExitStatusTest = ScenarioTest;

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST_F(ExitStatusTest, BadScriptsExitTwoNamingTheStep) {
  struct Case {
    json steps;
    const char* message;
  };
  const Case cases[] = {
      {json::array({{{"wait", 0.1}}, {{"jump", 1}}}), "step 2: unknown step \"jump\""},
      {json::array({{{"frames", 2}}, {{"stroke", "left"}}}), "step 2 (stroke)"},
      // The buy popup is not open, so its button cannot be tapped.
      {json::array({{{"frames", 2}}, {{"tap", "btnConfirm"}}}), "step 2 (tap)"},
      {json::array({{{"frames", 2}}, {{"ad", "close"}}}), "step 2 (ad)"},
      {json::array({{{"frames", 2}}, {{"screenshot", "/nonexistent-dir/x/shot.png"}}}),
       "step 2 (screenshot)"},
  };
  for (const Case& c : cases) {
    TempDir run;
    const Outcome r = scenario::Play({{"steps", c.steps}}, run.Path(), run.Path() / "d");
    EXPECT_EQ(r.code, 2) << c.steps.dump() << "\n" << r.err;
    EXPECT_TRUE(Has(r.err, c.message)) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST_F(ExitStatusTest, MissingScriptFileExitsTwo) {
  const fs::path missing = tmp.Path() / "no-such-script.json";
  const std::string cmd = std::string(INKWAY_BINARY_DIR "/inkway --headless --script '") +
                          missing.string() + "' --data-dir '" + Data().string() +
                          "' >/dev/null 2>'" + (tmp.Path() / "err.txt").string() + "'";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  std::ifstream in(tmp.Path() / "err.txt");
  const std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(Has(err, missing.string())) << err;
}

// The stderr of the binary run on a script file written as it stands.
std::string RunRawScript(const fs::path& dir, const std::string& text, int& code) {
  std::ofstream(dir / "raw.json") << text;
  const std::string cmd = std::string(INKWAY_BINARY_DIR "/inkway --headless --script '") +
                          (dir / "raw.json").string() + "' --data-dir '" + (dir / "d").string() +
                          "' >/dev/null 2>'" + (dir / "err.txt").string() + "'";
  const int status = std::system(cmd.c_str());
  code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(dir / "err.txt");
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The exit status and stderr of the binary started with `flags`, where no
// window can open: a mode that opened one before finding that it cannot start
// reports the window instead.
std::string RunGame(const fs::path& dir, const std::string& flags, int& code,
                    const std::string& shellFirst = {}) {
  // No display: a message box that cannot open must not hold the test.
  const std::string cmd =
      shellFirst +
      std::string(
          "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=no-such-driver " INKWAY_BINARY_DIR
          "/inkway ") +
      flags + " >/dev/null 2>'" + (dir / "err.txt").string() + "'";
  const int status = std::system(cmd.c_str());
  code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(dir / "err.txt");
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Headless, script mode, script mode in a window and the window.
std::vector<std::string> Modes(const fs::path& scriptFile) {
  const std::string script = "--script '" + scriptFile.string() + "'";
  return {"--headless --null --frames 5", script, "--show " + script, "--frames 5"};
}

TEST_F(ExitStatusTest, UnusableDataFolderExitsOneNamingItInEveryMode) {
  std::ofstream(tmp.Path() / "script.json") << R"({"steps": [{"frames": 2}]})";
  const fs::path asFolder = tmp.Path() / "store-is-folder";
  fs::create_directories(asFolder / "prefs.sqlite");
  const fs::path lockIsFolder = tmp.Path() / "lock-is-folder";
  fs::create_directories(lockIsFolder / "inkway.lock");
  const fs::path sealed = tmp.Path() / "sealed";
  fs::create_directories(sealed);
  // A folder nobody may write in, root included; skipped where chattr is refused.
  const bool haveSealed =
      std::system(("chattr +i '" + sealed.string() + "' 2>/dev/null").c_str()) == 0;
  struct Case {
    fs::path dir;
    const char* reason;
  };
  std::vector<Case> cases = {{"/dev/null/x", "Not a directory"},
                             {asFolder, "prefs.sqlite"},
                             {lockIsFolder, "inkway.lock"}};
  if (haveSealed) cases.push_back({sealed, "Operation not permitted"});
  const std::vector<std::string> modes = Modes(tmp.Path() / "script.json");
  for (const Case& c : cases) {
    for (const std::string& mode : modes) {
      int code = 0;
      const std::string err =
          RunGame(tmp.Path(), mode + " --data-dir '" + c.dir.string() + "'", code);
      EXPECT_EQ(code, 1) << c.dir << " " << mode << "\n" << err;
      EXPECT_TRUE(Has(err, c.dir.string())) << err;
      EXPECT_TRUE(Has(err, c.reason)) << err;
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
  }
  if (haveSealed) std::system(("chattr -i '" + sealed.string() + "'").c_str());
}

// A disk full from the first start on: no store can be made. The process's
// file-size limit stands in for the disk; the game itself must not die on the
// limit's signal. The next start on a disk with room plays.
TEST_F(ExitStatusTest, AFullDiskAtFirstStartExitsOneNamingTheStore) {
  std::ofstream(tmp.Path() / "script.json") << R"({"steps": [{"frames": 2}]})";
  for (const std::string& mode : Modes(tmp.Path() / "script.json")) {
    TempDir run;
    const fs::path data = run.Path() / "d";
    int code = 0;
    const std::string err =
        RunGame(run.Path(), mode + " --data-dir '" + data.string() + "'", code, "ulimit -f 1; ");
    EXPECT_EQ(code, 1) << mode << "\n" << err;
    EXPECT_TRUE(
        Has(err, "Cannot create the preference store " + (data / "prefs.sqlite").string() + ": "))
        << mode << "\n"
        << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    const std::string again = RunGame(
        run.Path(), "--headless --null --frames 5 --data-dir '" + data.string() + "'", code);
    EXPECT_EQ(code, 0) << "a store left half made is taken up again\n" << again;
  }
}

// Nesting that would overflow the stack, and clock changes past the years the
// game can count, stop at once with the usage status.
TEST_F(ExitStatusTest, DeepNestingAndClocksOutOfRangeExitTwo) {
  const std::string deep =
      R"({"steps": [{"until": )" + std::string(100000, '[') + std::string(100000, ']') + "}]}";
  const std::string cases[] = {
      deep,
      R"({"steps": [{"frames": 2}, {"clock": "9999-12-31T23:59:59"}]})",
      R"({"start": {"clock": "2200-12-31T23:00:00"}, "steps": [{"frames": 2}, {"clock": "+2d"}]})",
      R"({"start": {"utcOffset": -2147483649}, "steps": [{"frames": 2}]})",
  };
  for (const std::string& text : cases) {
    int code = 0;
    const std::string err = RunRawScript(tmp.Path(), text, code);
    EXPECT_EQ(code, 2) << text.substr(0, 120) << "\n" << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
}

// The store's report of a damaged file is written before the game's own
// listeners exist; the events still carry it.
TEST_F(ExitStatusTest, TheDamagedStoreReportReachesTheEvents) {
  fs::create_directories(Data());
  std::ofstream(Data() / "prefs.sqlite") << "not a preference store at all, just text";
  const Outcome r = Play(Script(json::object(), {json{{"frames", 2}}}));
  EXPECT_EQ(r.code, 0) << r.err;
  bool reported = false;
  for (const json& ev : r.All({{"kind", "log"}, {"level", "error"}}))
    reported = reported || ev.value("text", "").find("is not valid") != std::string::npos;
  EXPECT_TRUE(reported);
}

// In a window too, standard error is for what went wrong: the window's own
// report of how it draws is an event like every other log line.
TEST_F(ExitStatusTest, InAWindowTheScriptModeLogsToTheEventsNotToStandardError) {
  std::ofstream(tmp.Path() / "script.json") << R"({"steps": [{"frames": 2}]})";
  const fs::path events = tmp.Path() / "events.jsonl";
  // The video driver's GL loader keeps a few allocations for the life of the
  // process; they are not ours to free, nor lines of ours.
  const std::string cmd =
      std::string(
          "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "
          "ASAN_OPTIONS=detect_leaks=0 " INKWAY_BINARY_DIR "/inkway --show --script '") +
      (tmp.Path() / "script.json").string() + "' --events '" + events.string() + "' --data-dir '" +
      Data().string() + "' >/dev/null 2>'" + (tmp.Path() / "err.txt").string() + "'";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::ifstream err(tmp.Path() / "err.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(err), {}), "");
  bool told = false;
  std::ifstream in(events);
  for (std::string line; std::getline(in, line);) told = told || Has(line, "window renderer: ");
  EXPECT_TRUE(told);
}

TEST_F(ExitStatusTest, NumberTooLargeForADoubleIsABadScriptNotACrash) {
  int code = 0;
  const std::string err = RunRawScript(tmp.Path(), R"({"steps": [{"wait": 1e400}]})", code);
  EXPECT_EQ(code, 2) << err;
  EXPECT_TRUE(Has(err, "raw.json")) << err;
}

// Every shipped data file that is read at start, broken two ways, stops the game
// with one line naming it rather than an abort.
TEST_F(ExitStatusTest, BrokenAssetFileExitsOneNamingIt) {
  const char* files[] = {"config/game.json", "config/physics.json", "anim/button.json",
                         "anim/pedestrian.animator.json", "ui/coin_fly.json"};
  const char* texts[] = {"garbage{", R"({"camera": {"z": 1e400}, "gravity": [0, -1e400]})"};
  for (const char* file : files) {
    for (const char* text : texts) {
      TempDir run;
      const fs::path assets = run.Path() / "assets";
      fs::copy(fs::path(INKWAY_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
      std::ofstream(assets / file, std::ios::trunc) << text;
      const Outcome r = scenario::Play(Script(json::object(), {json{{"frames", 30}}}), run.Path(),
                                       run.Path() / "d", {{"INKWAY_ASSETS", assets.string()}});
      EXPECT_EQ(r.code, 1) << file << " " << text << "\n" << r.err;
      EXPECT_TRUE(Has(r.err, fs::path(file).filename().string())) << r.err;
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
  }
}

// Sizes in the config files that are finite yet far outside what the game
// can build: one line naming the file and the place, not an abort later.
TEST_F(ExitStatusTest, OutOfRangeConfigNumbersExitOneNamingThePlace) {
  const fs::path src = fs::path(INKWAY_SOURCE_DIR) / "assets" / "config";
  json manyPoints = json::array();
  for (int i = 0; i < 65; ++i) manyPoints.push_back({std::cos(i * 0.1), std::sin(i * 0.1)});
  struct Case {
    const char* file;
    json::json_pointer at;
    json value;
    const char* place;
  };
  const Case cases[] = {
      {"game.json", json::json_pointer("/car/frontWheel"), json::array({1e39, 0}),
       "/car/frontWheel/0"},
      {"skins.json", json::json_pointer("/skins/0/outline"), manyPoints, "/skins/0/outline"},
      {"physics.json", json::json_pointer("/gravity"), json::array({0, -1e30}), "/gravity"},
  };
  for (const Case& c : cases) {
    TempDir run;
    const fs::path assets = run.Path() / "assets";
    fs::copy(fs::path(INKWAY_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    json doc = json::parse(std::ifstream(src / c.file));
    doc[c.at] = c.value;
    std::ofstream(assets / "config" / c.file, std::ios::trunc) << doc.dump();
    const Outcome r = scenario::Play(Script(json::object(), {json{{"frames", 30}}}), run.Path(),
                                     run.Path() / "d", {{"INKWAY_ASSETS", assets.string()}});
    EXPECT_EQ(r.code, 1) << c.file << "\n" << r.err;
    EXPECT_TRUE(Has(r.err, c.file)) << r.err;
    EXPECT_TRUE(Has(r.err, c.place)) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST_F(ExitStatusTest, UntilTimeoutExitsThreeAndStillWritesTheState) {
  const Outcome r =
      Play(Script(json::object(),
                  {json{{"frames", 1}}, Until({{"kind", "analytics"}, {"name", "never"}}, 0.5)}));
  EXPECT_EQ(r.code, 3);
  EXPECT_TRUE(Has(r.err, "step 2 (until)")) << r.err;
  const json st = r.State();
  ASSERT_FALSE(st.empty());
  EXPECT_EQ(st["frame"], 1 + 30);
}

// A copy of the shipped assets whose first level file is replaced.
fs::path AssetsWithFirstLevel(const fs::path& root, const std::string& text) {
  const fs::path src = fs::path(INKWAY_SOURCE_DIR) / "assets";
  const fs::path dst = root / "assets";
  fs::create_directories(dst / "levels");
  for (auto& e : fs::directory_iterator(src))
    if (e.path().filename() != "levels")
      fs::create_directory_symlink(e.path(), dst / e.path().filename());
  for (const fs::path& f : LevelFiles()) fs::copy_file(f, dst / "levels" / f.filename());
  std::ofstream(dst / "levels" / "001.json", std::ios::trunc) << text;
  return dst;
}

TEST_F(ExitStatusTest, BadLevelFileExitsOneNamingTheFileAndTouchesNothing) {
  json unknownKind = LevelFile(LevelFiles().front());
  unknownKind["objects"].push_back({{"kind", "trampoline"}, {"position", {0, 0}}});
  const std::string cases[] = {"{\"name\": \"broken\", ", unknownKind.dump(),
                               R"({"name": "huge", "cars": {"red": {"position": [1e400, 0]}}})"};
  for (const std::string& text : cases) {
    TempDir run;
    const fs::path assets = AssetsWithFirstLevel(run.Path(), text);
    const Outcome r = scenario::Play(Script(json::object(), {json{{"frames", 30}}}), run.Path(),
                                     run.Path() / "d", {{"INKWAY_ASSETS", assets.string()}});
    EXPECT_EQ(r.code, 1) << text << "\n" << r.err;
    EXPECT_TRUE(Has(r.err, "001.json")) << r.err;
    EXPECT_EQ(r.Count({{"kind", "pref"}}), 0u) << "nothing is saved by a game that cannot start";
  }
}

}  // namespace
}  // namespace inkway::scenario

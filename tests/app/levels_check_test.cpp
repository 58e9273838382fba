// The level check's own parts: which objects need counter strokes, what a
// level looks like with one taken out, the cheap and sampled strokes, the
// forked workers, and the level check catching a level that is no puzzle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log/Log.h"
#include "game/core/LevelFile.h"
#include "levels/CheckStrokes.h"
#include "levels/DifficultyReport.h"
#include "levels/LevelCheck.h"
#include "levels/WorkerPool.h"

namespace fs = std::filesystem;
using namespace inkway;
using namespace inkway::levels;
using game::LevelData;
using game::LevelFile;
using game::LevelObjectKind;

namespace {

// Shared by the tests below, which depend on the order of the objects and on who has an id. The
// spring "lift" has two buttons, only the second with an id; the cannon has no button; the enemy
// has no id; and only the walker has a counter stroke. A change here shifts the expected keys and
// counts.
const char* kMechanisms = R"({
  "cars": {"red": {"position": [-2.5, -1]}, "blue": {"position": [-2.5, 2]}},
  "objects": [
    {"kind": "ground", "position": [0, -2], "shape": {"box": [7.2, 2]}},
    {"kind": "finish", "color": "red", "position": [2.9, -0.4]},
    {"kind": "finish", "color": "blue", "position": [2.9, 2.6]},
    {"kind": "spring", "id": "lift", "position": [0.8, -0.9], "sort": true},
    {"kind": "button", "connect": "lift", "position": [0.2, -0.85]},
    {"kind": "button", "id": "b2", "connect": "lift", "position": [1.2, -0.85]},
    {"kind": "cannon", "id": "gun", "position": [3, 0]},
    {"kind": "pedestrian", "id": "walker", "position": [1, -0.5]},
    {"kind": "enemy", "position": [2, 2]},
    {"kind": "nodraw", "id": "fog", "position": [0, 1], "shape": {"box": [1, 1]}}
  ],
  "solution": {"points": [[-1, 0], [1, 0]]},
  "counters": {"walker": {"points": [[-1, 0], [1, 0]], "speed": 5}}
})";

int Count(const LevelData& l, LevelObjectKind k) {
  int n = 0;
  for (auto& o : l.objects) n += o.kind == k;
  return n;
}

}  // namespace

TEST(LevelsEssentials, EverySecondCarPedestrianEnemyNoDrawAndMechanismNeedsACounter) {
  const LevelData l = LevelFile::Parse(kMechanisms, "m.json");
  ASSERT_EQ(l.counters.size(), 1u);
  EXPECT_EQ(l.counters.at("walker").speed, 5);
  // The list holds what needs a counter, whether or not the level already gives one: the walker
  // has one and still appears. The second car comes first, then the objects in file order, which
  // puts the enemy at index 5.
  const auto need = EssentialObjects(l);
  std::vector<std::string> keys;
  for (auto& e : need) keys.push_back(e.key);
  // Both buttons of the spring are one mechanism each, keyed by the spring
  // when the button has no id; the cannon has no button, so it is its own.
  EXPECT_EQ(keys, (std::vector<std::string>{"blue", "lift", "b2", "gun", "walker", "", "fog"}));
  EXPECT_EQ(need[5].what, "enemy at (2.00, 2.00)") << "an enemy without an id cannot be keyed";
}

TEST(LevelsEssentials, TakingOutAMechanismTakesItsButtonsAndACarItsFinishes) {
  const LevelData l = LevelFile::Parse(kMechanisms, "m.json");
  // Naming one button takes out the whole mechanism: the spring and both its buttons go, including
  // the button that has no id. The cannon is a mechanism of its own and stays.
  const LevelData noLift = Without(l, "b2");
  EXPECT_EQ(Count(noLift, LevelObjectKind::Spring), 0);
  EXPECT_EQ(Count(noLift, LevelObjectKind::Button), 0);
  EXPECT_EQ(Count(noLift, LevelObjectKind::Cannon), 1);
  // The level has two finishes, one for each colour, and only the blue one leaves with its car.
  const LevelData noBlue = Without(l, "blue");
  EXPECT_FALSE(noBlue.blue);
  EXPECT_TRUE(noBlue.red);
  EXPECT_EQ(Count(noBlue, LevelObjectKind::Finish), 1);
  // A pedestrian has nothing attached to it, so of the ten objects nine remain.
  EXPECT_EQ(Without(l, "walker").objects.size(), l.objects.size() - 1);
}

TEST(LevelsEssentials, ACounterForAnUnknownObjectIsAFileFault) {
  std::string text = kMechanisms;
  // The search text includes the start of the counter's value, so it skips the pedestrian's own
  // id, which is followed by a comma. The 8 characters replaced are the name with its quotes.
  text.replace(text.find("\"walker\": {\"points\""), 8, "\"nobody\"");
  try {
    LevelFile::Parse(text, "m.json");
    FAIL() << "accepted a counter for no object";
  } catch (const game::LevelFileError& e) {
    EXPECT_NE(std::string(e.what()).find("/counters/nobody"), std::string::npos) << e.what();
  }
}

TEST(LevelsStrokes, CheapStrokesCoverThePlayAreaAndSamplesDependOnTheSeedAlone) {
  const auto cheap = CheapStrokes();
  int horizontals = 0, verticals = 0;
  for (auto& s : cheap) {
    // rfind from position 0 can match only at the start of the name, so this counts names with
    // that prefix.
    horizontals += s.name.rfind("full-width horizontal", 0) == 0;
    verticals += s.name.rfind("vertical", 0) == 0;
  }
  EXPECT_EQ(horizontals, 96);  // y = -5.0 to 4.5
  EXPECT_EQ(verticals, 28);
  EXPECT_TRUE(std::any_of(cheap.begin(), cheap.end(), [](auto& s) { return s.tap; }));

  const LevelData l = LevelFile::Parse(kMechanisms, "m.json");
  // a and b share seed 7 and must agree stroke by stroke; c has seed 8 and must differ, which is
  // checked on the first stroke.
  const auto a = SampleStrokes(l, 50, 7), b = SampleStrokes(l, 50, 7), c = SampleStrokes(l, 50, 8);
  ASSERT_EQ(a.size(), 50u);
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].points, b[i].points);
  EXPECT_NE(a[0].points, c[0].points);
  for (auto& s : a) {
    // An ASSERT, because front and back on the next line need a stroke that has points.
    ASSERT_GE(s.points.size(), 2u);
    // Measured straight from the first point to the last, so a bent stroke may be longer along its
    // path.
    const float len = Vec2::Distance(s.points.front(), s.points.back());
    EXPECT_GE(len, 0.6f);
    EXPECT_LE(len, 6.5f);
  }
}

TEST(LevelsWorkers, ForkedWorkersAnswerEveryCaseOnce) {
  // The outer function makes the function that runs a case. Results have to travel back from other
  // processes, so each is computed from its index: a result lost or put in the wrong slot would
  // not match. The 37 cases do not divide evenly among 4 workers.
  const auto results = RunCases(37, 4, [] {
    return [](size_t i) {
      RunResult r;
      r.won = i % 3 == 0;
      r.trace = i * 1000003;
      r.seconds = static_cast<float>(i);
      return r;
    };
  });
  ASSERT_EQ(results.size(), 37u);
  for (size_t i = 0; i < results.size(); ++i) {
    ASSERT_TRUE(results[i]) << i;
    EXPECT_EQ(results[i]->won, i % 3 == 0);
    EXPECT_EQ(results[i]->trace, i * 1000003);
  }
}

TEST(LevelsWorkers, ACaseWhoseWorkerDiesHasNoResult) {
  // Two workers take alternate cases, so one has 0, 2 and 4 and the other 1, 3 and 5. The second
  // dies at 3: case 1 was already answered and must be kept, while 5 is never reached and must
  // stay empty.
  const auto results = RunCases(6, 2, [] {
    return [](size_t i) {
      // _exit ends the forked process without running exit handlers or flushing buffers inherited
      // from the test process.
      if (i == 3) ::_exit(9);
      return RunResult{};
    };
  });
  EXPECT_FALSE(results[3]);
  EXPECT_FALSE(results[5]) << "the same worker took case 5 after 3";
  EXPECT_TRUE(results[0] && results[1] && results[2] && results[4]);
}

TEST(LevelsDifficulty, TableAndPlotGoBetweenTheMarkers) {
  const fs::path dir = fs::temp_directory_path() / ("inkway-diff-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  {
    // The inner block closes the file, so the whole text is on disk before it is rewritten.
    std::ofstream md(dir / "levels.md");
    md << "# Levels\n\nbefore\n<!-- difficulty:begin -->\nold\n<!-- difficulty:end -->\nafter\n";
  }
  std::vector<DifficultyRow> rows;
  // Level i is won by 20 - i of 40 strokes, so level 1 has 19 of 40, or 47.5 %, and level 20 has
  // none.
  for (int i = 1; i <= 20; ++i) rows.push_back({i, "L" + std::to_string(i), 20 - i, 40});
  std::string problem;
  ASSERT_TRUE(WriteDifficultyDocs(rows, dir / "levels.md", problem)) << problem;
  std::ifstream in(dir / "levels.md");
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  EXPECT_EQ(text.find("old"), std::string::npos);
  EXPECT_NE(text.find("before"), std::string::npos);
  EXPECT_NE(text.find("after"), std::string::npos);
  EXPECT_NE(text.find("| 1 | L1 | 47.5 % (19 of 40) |"), std::string::npos) << text;
  // Levels 11 to 20 have 9 down to 0 wins, together 45 of 400. That is 11.25 %, which is printed
  // as 11.2.
  EXPECT_NE(text.find("| 2 | 11–20 | 11.2 % |"), std::string::npos) << text;
  EXPECT_TRUE(fs::exists(dir / "levels-difficulty.svg"));
  fs::remove_all(dir);
}

// A level whose road is flat from the car to the finish is won by anything,
// so past the third level the check must fail it, naming the stroke.
TEST(LevelsCheck, FailsALevelThatACheapStrokeWinsAndOneWhoseSolutionLoses) {
  // The setting outlasts the test, so it is turned back on at the end. Only EXPECT checks lie
  // between, so a failed check still gets there.
  Log::SetStderrEnabled(false);
  const fs::path dir = fs::temp_directory_path() / ("inkway-check-" + std::to_string(::getpid()));
  fs::create_directories(dir / "levels");
  // The check gets an assets folder of its own, holding just the levels written here. Without
  // options, fs::copy takes the files directly in a folder but not its subfolders.
  fs::copy(fs::path(INKWAY_SOURCE_DIR) / "assets" / "config", dir / "config");
  fs::copy(fs::path(INKWAY_SOURCE_DIR) / "assets" / "anim", dir / "anim");
  // Boxes are centred on their position: the ground reaches from -5.8 up to -1, the height at
  // which the car is placed, and runs unbroken under the finish. The explosion strip starts right
  // below it.
  const std::string flat = R"({
    "cars": {"red": {"position": [-2.5, -1]}},
    "objects": [
      {"kind": "ground", "position": [0, -3.4], "shape": {"box": [7.2, 4.8]}},
      {"kind": "finish", "color": "red", "position": [1.0, -0.4]},
      {"kind": "explosion", "position": [0, -6.1], "shape": {"box": [7.2, 0.6]}}
    ],
    "solution": {"points": [[-3, 4], [-2.5, 4]]}
  })";
  // All four files are identical, so the differing verdicts on levels 3 and 4 can come only from
  // the level number.
  for (int i = 1; i <= 4; ++i)
    std::ofstream(dir / "levels" / ("00" + std::to_string(i) + ".json")) << flat;
  CheckOptions o;
  o.assets = dir;
  o.workers = 2;
  std::ostringstream out, err;
  EXPECT_EQ(CheckLevels(o, out, err), 1) << out.str() << err.str();
  const std::string report = out.str();
  EXPECT_EQ(report.find("level 3 (003.json \"\"): won by a cheap stroke"), std::string::npos)
      << "the first three levels may be won by anything";
  EXPECT_NE(report.find("level 4 (004.json \"\"): won by a cheap stroke: full-width horizontal"),
            std::string::npos)
      << report;
  EXPECT_EQ(report.find("solution does not win"), std::string::npos)
      << "a short stroke far off still lets the car drive home: " << report;
  fs::remove_all(dir);
  Log::SetStderrEnabled(true);
}

// A wall drops into a slot in the road 2.3 s after the level appears: a
// stroke drawn at once lets the car pass first, one drawn 2 s later meets
// the wall. A level reached by continuing, or after a pause, sees the later
// stroke, so the check fails the solution that wins only early.
TEST(LevelsCheck, FailsASolutionThatLosesWhenDrawnLater) {
  // Silenced for the duration of the check and switched back on in the last line of the test.
  Log::SetStderrEnabled(false);
  const fs::path dir =
      fs::temp_directory_path() / ("inkway-check-later-" + std::to_string(::getpid()));
  fs::create_directories(dir / "levels");
  fs::copy(fs::path(INKWAY_SOURCE_DIR) / "assets" / "config", dir / "config");
  fs::copy(fs::path(INKWAY_SOURCE_DIR) / "assets" / "anim", dir / "anim");
  // The two road pieces end at x = -0.25 and 0.25, leaving a slot 0.5 wide whose floor lies at -2,
  // one unit below the road. The block is 0.45 wide and 3 high, so it fits and then stands from -2
  // to 1, two units above the road. Its lower edge starts at 23.5, and that long fall gives the
  // car time to pass first.
  std::ofstream(dir / "levels" / "001.json") << R"({
    "cars": {"red": {"position": [-2.5, -1]}},
    "objects": [
      {"kind": "ground", "position": [-1.925, -3.4], "shape": {"box": [3.35, 4.8]}},
      {"kind": "ground", "position": [1.925, -3.4], "shape": {"box": [3.35, 4.8]}},
      {"kind": "ground", "position": [0, -3.9], "shape": {"box": [0.5, 3.8]}},
      {"kind": "block", "position": [0, 25], "shape": {"box": [0.45, 3]}},
      {"kind": "finish", "color": "red", "position": [2.0, -0.4]},
      {"kind": "explosion", "position": [0, -6.1], "shape": {"box": [7.2, 0.6]}}
    ],
    "solution": {"points": [[-3, 4], [-2.5, 4]]}
  })";
  CheckOptions o;
  o.assets = dir;
  o.workers = 2;
  std::ostringstream out, err;
  EXPECT_EQ(CheckLevels(o, out, err), 1) << out.str() << err.str();
  const std::string report = out.str();
  // Both checks are needed: the solution must still win when drawn at once, so that the failure is
  // due to the delay alone.
  EXPECT_EQ(report.find("solution does not win"), std::string::npos) << report;
  EXPECT_NE(
      report.find("level 1 (001.json \"\"): its recorded solution loses when drawn 2 s later"),
      std::string::npos)
      << report;
  fs::remove_all(dir);
  Log::SetStderrEnabled(true);
}

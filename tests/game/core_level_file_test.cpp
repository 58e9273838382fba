/*
 * Checks how level JSON becomes LevelData and how bad input is refused. Good text goes through
 * LevelFile::Parse and its fields are compared. Bad texts come as two parameter sets, Cases and
 * Ranges, that share one test body, which inspects the file, place and message of the thrown
 * LevelFileError. Small builders wrap the piece under test in a level that is otherwise complete,
 * so it sits at a known path. The folder test writes real files to a temporary directory and reads
 * them back with LoadFolder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "game/core/LevelFile.h"

using namespace inkway;
using namespace inkway::game;

namespace {

// The order of the objects matters, as ReadsEveryField finds them by index: the cannon is 3, the
// button 4 and the polygon 5. The folder test uses the same text as a template and searches it for
// "two buttons", so the name must stay in step with that search.
const char* kGood = R"({
  "name": "two buttons",
  "cars": {"red": {"position": [-2, 0]}, "blue": {"position": [2, 0], "mirrored": true}},
  "objects": [
    {"kind": "ground", "position": [0, -1], "shape": {"box": [7, 1]}},
    {"kind": "finish", "color": "red", "position": [2, 0]},
    {"kind": "finish", "color": "blue", "position": [-2, 0]},
    {"kind": "cannon", "id": "c1", "position": [0, 3], "rotation": 180, "ball": {"radius": 0.25}},
    {"kind": "button", "connect": "c1", "position": [1, -0.4]},
    {"kind": "nodraw", "position": [0, 2], "shape": {"polygon": [[0, 0], [0, 1], [1, 1], [1, 0]]}}
  ],
  "tutorial": [[-1, 1], [1, 1]],
  "solution": {"points": [[-2, 1], [2, 1]], "speed": 5}
})";

// Puts the given object after a red finish, so it is /objects/1 in the expected places. A string
// with two objects joined by a comma fills /objects/1 and /objects/2. The car, finish and solution
// around it are there so that the refusal comes from the object and not from something missing.
std::string WithObject(const std::string& objectJson) {
  return R"({"cars": {"red": {"position": [0, 0]}}, "objects": [
    {"kind": "finish", "color": "red", "position": [2, 0]}, )" +
         objectJson + R"(], "solution": {"points": [[0, 1], [1, 1]]}})";
}

}  // namespace

TEST(LevelFile, ReadsEveryField) {
  LevelData d = LevelFile::Parse(kGood, "good.json");
  EXPECT_EQ(d.name, "two buttons");
  // An ASSERT, because the next lines dereference both cars.
  ASSERT_TRUE(d.red && d.blue);
  EXPECT_TRUE(d.blue->mirrored);
  EXPECT_FALSE(d.red->mirrored);
  ASSERT_EQ(d.objects.size(), 6u);
  EXPECT_EQ(d.objects[3].kind, LevelObjectKind::Cannon);
  EXPECT_FLOAT_EQ(d.objects[3].rotation, 180);
  EXPECT_FLOAT_EQ(d.objects[3].ballRadius, 0.25f);
  EXPECT_EQ(d.objects[4].connect, "c1");
  // Compares addresses: FindById must hand out the element inside d.objects, not a copy of it.
  EXPECT_EQ(d.FindById("c1"), &d.objects[3]);
  // Clockwise outlines are turned round so colliders see them counter-clockwise.
  auto& poly = d.objects[5].shape.points;
  // The file lists (0,0), (0,1), (1,1), (1,0), which runs clockwise. Reversed, the list begins
  // with the file's last point, (1,0).
  EXPECT_EQ(poly.front(), Vec2(1, 0));
  EXPECT_TRUE(d.hasTutorial());
  EXPECT_FLOAT_EQ(d.solution.speed, 5);
  EXPECT_EQ(d.solution.points.size(), 2u);
}

// Par is the three-star stroke length: given, or the solution's length
// rounded up to the tenths of a metre the win panel shows.
TEST(LevelFile, ParIsGivenOrTheSolutionLengthRoundedUpToATenth) {
  struct Case {
    // Either empty or a whole field with its trailing comma, since it is pasted directly in front
    // of "solution".
    const char* parField;
    const char* points;
    float par;
  };
  // Without a par the length decides. From -2 to 2 is exactly 4.0 and stays so; (3, 4.02) is about
  // 5.016 away and goes up to 5.1; 0.5 plus 0.7 is 1.2 and must not slip to 1.3 through rounding
  // error. In the last case the given 2.25 wins over a length of 9 and keeps its hundredths.
  for (const Case& c : {Case{"", "[[-2, 1], [2, 1]]", 4.0f}, Case{"", "[[0, 0], [3, 4.02]]", 5.1f},
                        Case{"", "[[0, 0], [0.3, 0.4], [0.3, 1.1]]", 1.2f},
                        Case{"\"par\": 2.25,", "[[0, 0], [9, 0]]", 2.25f}}) {
    const std::string text = std::string(R"({"cars": {"red": {"position": [0, 0]}}, "objects": [
      {"kind": "finish", "color": "red", "position": [2, 0]}], )") +
                             c.parField + R"("solution": {"points": )" + c.points + "}}";
    EXPECT_NEAR(LevelFile::Parse(text, "p.json").Par(), c.par, 1e-5f) << c.points;
  }
}

// One text that must be refused. The place is compared in full, while words need only occur
// somewhere in the message. The label also becomes the test's name, so labels must still differ
// once their spaces are replaced.
struct BadCase {
  const char* label;
  std::string text;
  std::string place;
  std::string words;
};

class LevelFileBad : public ::testing::TestWithParam<BadCase> {};

// A normal return from Parse runs into FAIL. Only LevelFileError is caught here, so an exception
// of another type fails the test as well.
TEST_P(LevelFileBad, NamesFileAndPlace) {
  const BadCase& c = GetParam();
  try {
    LevelFile::Parse(c.text, "assets/levels/007.json");
    FAIL() << "accepted " << c.label;
  } catch (const LevelFileError& e) {
    EXPECT_EQ(e.file(), "assets/levels/007.json");
    EXPECT_EQ(e.place(), c.place) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
    EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << "one line only";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelFileBad,
    ::testing::Values(
        BadCase{"not json", "{\n  \"cars\": {,\n}", "line 2, column 12", "not valid JSON"},
        BadCase{"number overflow", "{\n  \"cars\": {\"red\": {\"position\": [1e400, 0]}}}",
                "line 2, column 33", "number overflow"},
        BadCase{"no cars", R"({"objects": [], "solution": {"points": [[0,0],[1,1]]}})", "/",
                "missing field \"cars\""},
        BadCase{"unknown kind", WithObject(R"({"kind": "lava", "position": [0, 0]})"),
                "/objects/1/kind", "unknown kind \"lava\""},
        BadCase{"button to nothing",
                WithObject(R"({"kind": "button", "connect": "gone", "position": [0, 0]})"),
                "/objects/1/connect", "\"gone\""},
        BadCase{"button to ground",
                WithObject(
                    R"({"kind": "ground", "id": "g", "position": [0, 0], "shape": {"box": [1, 1]}},
                              {"kind": "button", "connect": "g", "position": [0, 0]})"),
                "/objects/2/connect", "not a ground"},
        BadCase{"missing position", WithObject(R"({"kind": "pedestrian"})"), "/objects/1",
                "missing field \"position\""},
        BadCase{"ground without shape", WithObject(R"({"kind": "ground", "position": [0, 0]})"),
                "/objects/1", "missing field \"shape\""},
        BadCase{"bad point", WithObject(R"({"kind": "start", "position": [0, "up"]})"),
                "/objects/1/position/1", "expected a number"},
        BadCase{"typo field", WithObject(R"({"kind": "start", "position": [0, 0], "rotaton": 3})"),
                "/objects/1/rotaton", "unknown field"},
        BadCase{
            "flat polygon",
            WithObject(
                R"({"kind": "nodraw", "position": [0, 0], "shape": {"polygon": [[0,0],[1,1],[2,2]]}})"),
            "/objects/1/shape/polygon", "no area"},
        BadCase{"finish colour",
                WithObject(R"({"kind": "finish", "color": "green", "position": [0, 0]})"),
                "/objects/1/color", "\"red\" or \"blue\""},
        BadCase{
            "twice the id",
            WithObject(
                R"({"kind": "start", "id": "a", "position": [0, 0]}, {"kind": "start", "id": "a", "position": [0, 0]})"),
            "/objects/2/id", "used twice"},
        BadCase{
            "blue car without finish",
            R"({"cars": {"blue": {"position": [0, 0]}}, "objects": [], "solution": {"points": [[0,0],[1,1]]}})",
            "/objects", "blue car has no blue finish"},
        BadCase{"par of zero",
                R"({"cars": {"red": {"position": [0, 0]}}, "objects": [
                  {"kind": "finish", "color": "red", "position": [2, 0]}], "par": 0,
                  "solution": {"points": [[0, 0], [1, 0]]}})",
                "/par", "from 0.1 to 500"},
        BadCase{"short solution", R"({"cars": {"red": {"position": [0, 0]}}, "objects": [
                  {"kind": "finish", "color": "red", "position": [2, 0]}], "solution": {"points": [[0, 0]]}})",
                "/solution/points", "at least 2"}),
    [](const auto& info) {
      // gtest accepts only letters, digits and underscores in a parameter name, so "not json"
      // becomes "not_json".
      std::string n = info.param.label;
      // The cast is needed because isalnum is undefined for negative char values.
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// JSON text of n points spread evenly round the unit circle. The coordinates are small and the
// outline has area, so a long list can be refused for its length alone. The callers ask for one
// point more than the limit they test: 65, 257 and 1025.
std::string PointList(int n) {
  std::string out = "[";
  for (int i = 0; i < n; ++i) {
    const double a = 6.2831853 * i / n;
    out +=
        (i ? ", [" : "[") + std::to_string(std::cos(a)) + ", " + std::to_string(std::sin(a)) + "]";
  }
  return out + "]";
}

// Each piece begins with ", ", and substr(2) drops the first of these separators. n must be at
// least 1, since substr(2) throws on an empty string.
std::string Objects(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += R"(, {"kind": "start", "position": [0, 0]})";
  return out.substr(2);
}

// A red car and its finish are supplied here, which leaves the solution as the part that can be
// refused.
std::string WithSolution(const std::string& solutionJson) {
  return R"({"cars": {"red": {"position": [0, 0]}}, "objects": [
    {"kind": "finish", "color": "red", "position": [2, 0]}], "solution": )" +
         solutionJson + "}";
}

// Numbers that pass for finite doubles yet crash the physics or make drawing
// allocate without end: each is refused where it stands.
INSTANTIATE_TEST_SUITE_P(
    Ranges, LevelFileBad,
    ::testing::Values(
        BadCase{"car far away", R"({"cars": {"red": {"position": [1e39, 0]}}})",
                "/cars/red/position/0", "from -50 to 50"},
        BadCase{"object far away", WithObject(R"({"kind": "start", "position": [0, -1e39]})"),
                "/objects/1/position/1", "from -50 to 50"},
        BadCase{
            "huge no-draw area",
            WithObject(R"({"kind": "nodraw", "position": [0, 0], "shape": {"box": [1e20, 1]}})"),
            "/objects/1/shape/box/0", "from 0.02 to 50"},
        BadCase{"wide thorns",
                WithObject(R"({"kind": "thorns", "position": [0, 0], "shape": {"box": [1e6, 1]}})"),
                "/objects/1/shape/box/0", "from 0.02 to 50"},
        BadCase{
            "speck of ground",
            WithObject(R"({"kind": "ground", "position": [0, 0], "shape": {"box": [1, 1e-30]}})"),
            "/objects/1/shape/box/1", "from 0.02 to 50"},
        BadCase{"box without height",
                WithObject(R"({"kind": "ground", "position": [0, 0], "shape": {"box": [1]}})"),
                "/objects/1/shape/box", "[width, height]"},
        BadCase{"huge circle",
                WithObject(R"({"kind": "block", "position": [0, 0], "shape": {"circle": 1e30}})"),
                "/objects/1/shape/circle", "from 0.01 to 25"},
        BadCase{
            "far polygon point",
            WithObject(
                R"({"kind": "nodraw", "position": [0, 0], "shape": {"polygon": [[0,0],[1e20,0],[0,1]]}})"),
            "/objects/1/shape/polygon/1/0", "from -50 to 50"},
        BadCase{"polygon of many points",
                WithObject(R"({"kind": "nodraw", "position": [0, 0], "shape": {"polygon": )" +
                           PointList(65) + "}}"),
                "/objects/1/shape/polygon", "at most 64 points"},
        BadCase{"spun object",
                WithObject(R"({"kind": "start", "position": [0, 0], "rotation": 1e30})"),
                "/objects/1/rotation", "from -360 to 360"},
        BadCase{"cannon ball as big as a house",
                WithObject(R"({"kind": "cannon", "position": [0, 0], "ball": {"radius": 100}})"),
                "/objects/1/ball/radius", "from 0.05 to 5"},
        BadCase{
            "cannon ball far off",
            WithObject(R"({"kind": "cannon", "position": [0, 0], "ball": {"offset": [0, 1e9]}})"),
            "/objects/1/ball/offset/1", "from -50 to 50"},
        BadCase{"too many objects",
                R"({"cars": {"red": {"position": [0, 0]}}, "objects": [)" + Objects(257) + "]}",
                "/objects", "at most 256 objects"},
        BadCase{"long tutorial",
                R"({"cars": {"red": {"position": [0, 0]}}, "objects": [
                  {"kind": "finish", "color": "red", "position": [2, 0]}], "tutorial": )" +
                    PointList(257) + "}",
                "/tutorial", "at most 256 points"},
        BadCase{"crawling solution",
                WithSolution(R"({"points": [[0, 0], [1, 0]], "speed": 1e-30})"), "/solution/speed",
                "from 0.1 to 100"},
        BadCase{"endless solution", WithSolution(R"({"points": )" + PointList(1025) + "}"),
                "/solution/points", "at most 1024 points"}),
    [](const auto& info) {
      // The names must be unique only within this set, because gtest puts the prefix Ranges or
      // Cases in front of them.
      std::string n = info.param.label;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// The files are written as 010, 002, 001 and must come back sorted by file name, so creation order
// cannot make this pass. The text file beside them must be skipped rather than refused. Once the
// folder is gone, the same path must throw instead of giving an empty list.
TEST(LevelFile, FolderInNameOrderAndMissingFolder) {
  namespace fs = std::filesystem;
  // The process id keeps test processes that run at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("inkway_levels_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  auto write = [&](const char* name, const std::string& levelName) {
    std::string text = kGood;
    // 11 is the length of "two buttons"; a change of that name in kGood must change both.
    text.replace(text.find("two buttons"), 11, levelName);
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before LoadFolder reads it.
    std::ofstream(dir / name) << text;
  };
  write("010.json", "ten");
  write("002.json", "two");
  write("001.json", "one");
  std::ofstream(dir / "notes.txt") << "not a level";
  auto levels = LevelFile::LoadFolder(dir);
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(levels[0].name, "one");
  EXPECT_EQ(levels[1].name, "two");
  EXPECT_EQ(levels[2].name, "ten");
  fs::remove_all(dir);
  EXPECT_THROW(LevelFile::LoadFolder(dir), LevelFileError);
}

// Recording a stroke into a level file edits only the stroke's own text.
#include <gtest/gtest.h>

#include "game/core/LevelFile.h"
#include "levels/StrokeRecorder.h"

using namespace inkway;
using namespace inkway::levels;

namespace {

// It holds no stroke for walker or blue, so the counter test has to add both before it can replace
// one.
const std::string kFile = R"({
  "name": "Gap",
  "cars": {"red": {"position": [-2.5, -1]}},
  "objects": [
    {"kind": "ground", "position": [0, -3.4], "shape": {"box": [7.2, 4.8]}},
    {"kind": "pedestrian", "id": "walker", "position": [0.5, -0.5]},
    {"kind": "finish", "color": "red", "position": [2.9, -0.4]}
  ],
  "solution": {"points": [[0, 0], [1, 1]], "speed": 6}
}
)";

}  // namespace

TEST(LevelsRecorder, ASolutionReplacesTheOldOneAndLeavesTheRestAsItWas) {
  std::string problem;
  // The empty second argument selects the solution; the next test passes ids such as "walker" to
  // select a counter instead.
  const std::string out = WithStroke(kFile, "", {{-1.5f, -0.55f}, {1.25f, -0.5f}}, 5, problem);
  ASSERT_FALSE(out.empty()) << problem;
  EXPECT_NE(out.find(R"("solution": {"points": [[-1.5, -0.55], [1.25, -0.5]], "speed": 5})"),
            std::string::npos)
      << out;
  // Compares raw text rather than parsed values, so a change of spacing or key order ahead of the
  // solution would fail too.
  EXPECT_EQ(out.substr(0, out.find("\"solution\"")), kFile.substr(0, kFile.find("\"solution\"")));
  const auto level = game::LevelFile::Parse(out, "gap.json");
  EXPECT_EQ(level.solution.points.back(), (Vec2{1.25f, -0.5f}));
}

TEST(LevelsRecorder, CountersAreAddedThenReplacedByKey) {
  std::string problem;
  std::string out = WithStroke(kFile, "walker", {{0, 1}, {2, 1}}, 6, problem);
  ASSERT_FALSE(out.empty()) << problem;
  // Writing blue between the two walker strokes makes the last call find its entry by key, not by
  // being the newest.
  out = WithStroke(out, "blue", {{0, 2}, {2, 2}}, 6, problem);
  out = WithStroke(out, "walker", {{0, 3}, {2, 3}}, 6, problem);
  ASSERT_FALSE(out.empty()) << problem;
  EXPECT_NE(out.find("\"solution\": {\"points\": [[0, 0], [1, 1]], \"speed\": 6}"),
            std::string::npos);
  EXPECT_NE(out.find("\n    \"walker\": {\"points\": [[0, 3], [2, 3]], \"speed\": 6}"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("\"blue\": {\"points\": [[0, 2], [2, 2]]"), std::string::npos) << out;
  EXPECT_EQ(out.find("[0, 1]"), std::string::npos) << "the first walker counter stays: " << out;
}

TEST(LevelsRecorder, ThinningKeepsTheShapeWithinTwoCentimetres) {
  std::vector<Vec2> line;
  // Makes 41 points: flat from (0, 0) to (2, 0) at i = 20, then a 45 degree climb to (4, 2) at i =
  // 40, so that just the ends and the corner are needed.
  for (int i = 0; i <= 40; ++i) line.push_back({i * 0.1f, i < 20 ? 0.0f : (i - 20) * 0.1f});
  const auto thin = ThinStroke(line);
  EXPECT_EQ(thin, (std::vector<Vec2>{{0, 0}, {2, 0}, {4, 2}}));
}

// A level designer's bench, skipped unless INKWAY_LEVEL names a level file:
// plays the file's solution (or INKWAY_STROKE="x,y;x,y;..."), prints where
// the cars go, and writes PNGs to INKWAY_SHOTS if set.
#include <cstdlib>

#include "engine/physics/Rigidbody2D.h"
#include "game/core_game_world.h"
#include "game/vehicles/CarController.h"

using namespace inkway;
using namespace inkway::test;

// INKWAY_STROKE replaces the solution's points but not its speed. The outcome is only printed,
// never asserted, so a lost level still passes.
TEST(LevelTool, Play) {
  const char* file = std::getenv("INKWAY_LEVEL");
  if (!file) GTEST_SKIP() << "set INKWAY_LEVEL to a level file";
  LevelData level = LevelFile::Load(file);
  std::vector<Vec2> stroke = level.solution.points;
  if (const char* s = std::getenv("INKWAY_STROKE")) {
    stroke.clear();
    std::string text = s;
    size_t at = 0;
    // Splits at semicolons: "-1,2;1,2" gives two points. A pair that does not read as two numbers
    // is dropped without a message, and a last pair needs no semicolon after it.
    while (at < text.size()) {
      size_t end = text.find(';', at);
      std::string pair = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
      float x = 0, y = 0;
      if (std::sscanf(pair.c_str(), "%f,%f", &x, &y) == 2) stroke.push_back({x, y});
      if (end == std::string::npos) break;
      at = end + 1;
    }
  }
  const char* shots = std::getenv("INKWAY_SHOTS");
  GameWorld w({level});
  w.Boot();
  w.Seconds(0.5);
  if (shots) w.Snapshot(std::string(shots) + "/0-start.png");
  // With fewer than two points nothing is drawn, and the run shows the level left alone.
  if (stroke.size() >= 2) w.Stroke(stroke, level.solution.speed);
  if (shots) w.Snapshot(std::string(shots) + "/1-drawn.png");
  std::printf("stroke: %d points, played %d, drawed %d, pause %d\n", w.draw()->pointsCount,
              w.game()->played(), w.draw()->drawed, w.game()->pause());
  // A copy of the list, taken once, so the report follows the same cars throughout.
  auto cars = w.level()->lstCar();
  // 24 steps of half a second make 12 seconds.
  for (int i = 0; i < 24; ++i) {
    w.Seconds(0.5);
    std::string line = "t=" + std::to_string(0.5 * (i + 1));
    for (auto& c : cars)
      if (c)
        line += "  " + c->gameObject()->tag() + (c->gameObject()->activeSelf() ? "" : "(gone)") +
                c->transform()->position().ToString() + " rot " +
                std::to_string(c->transform()->rotation().AngleZDeg()) +
                (c->isMove ? " moving" : " held") + " v=" + std::to_string(c->rb->velocity().x) +
                " m=" + std::to_string(c->frontMotor().motorSpeed);
    line += w.game()->finish() ? "  WON" : "";
    std::printf("%s\n", line.c_str());
    // A picture every second step. The name holds the step and not the time: t1.png is taken after
    // 1 second, t3.png after 2.
    if (shots && i % 2 == 1) w.Snapshot(std::string(shots) + "/t" + std::to_string(i) + ".png");
  }
  std::printf("result: %s, resets %d\n", w.game()->finish() ? "won" : "not won",
              w.levels()->countReset);
}

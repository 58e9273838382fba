#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/LevelData.h"

namespace inkway::game {
class HeadlessWorld;
}

namespace inkway::levels {

// One stroke as a player's finger gives it: pressed at the first point,
// moved along the rest at `speed` metres a second, lifted after the last.
// A tap is lifted on the frame after the press. `delay` is how much longer
// than the usual settle after the level appears the player waits first.
struct Stroke {
  std::string name;
  std::vector<Vec2> points;
  float speed = 6;
  bool tap = false;
  float delay = 0;
};

struct RunResult {
  bool won = false;
  float seconds = 0;   // from the release to the win, or to the end of the run
  uint64_t trace = 0;  // a digest of every car's pose through the run
  float ink = 0;       // the length of the stroke as the game measures it for stars
};

// Plays levels in this process in the shared headless world, each run from
// a fresh install. The engine's singletons make it one run at a time per
// process.
class LevelRun {
 public:
  explicit LevelRun(const std::filesystem::path& assets);
  ~LevelRun();
  LevelRun(const LevelRun&) = delete;
  LevelRun& operator=(const LevelRun&) = delete;

  // Builds `level` afresh, draws `stroke` and runs until the level is won,
  // has given up (it restarted itself or no player car is left) or
  // `seconds` have passed since the release.
  RunResult Play(const game::LevelData& level, const Stroke& stroke, float seconds);

  // While a run is kept (`keep`), each `every` seconds `watch` sees the time
  // since the release; Snapshot draws the world as it is then.
  struct Watch {
    float every = 0.5f;
    std::function<void(float)> onTick;
  };
  RunResult PlayWatched(const game::LevelData& level, const Stroke& stroke, float seconds,
                        const Watch& watch);
  bool Snapshot(const std::string& pngPath);
  // One line per car: tag, position, tilt and whether it drives.
  std::string CarsNow() const;

 private:
  void Boot(const game::LevelData& level);
  void Draw(const Stroke& stroke);
  std::unique_ptr<game::HeadlessWorld> world_;
};

}  // namespace inkway::levels

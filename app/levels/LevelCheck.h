#pragma once
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "game/core/LevelData.h"

namespace inkway::levels {

struct CheckOptions {
  std::filesystem::path assets;
  int workers = 0;          // 0: one per core
  int onlyLevel = 0;        // 1-based; 0: every level
  bool quick = false;       // the recorded solutions only (sanitizer builds)
  bool difficulty = false;  // also sample plausible strokes for each level's win rate
  int samples = 160;
  uint64_t seed = 20261224;
  // Writes the difficulty table into this markdown file (between its
  // difficulty markers) and the plot beside it as levels-difficulty.svg.
  std::filesystem::path docs;
};

// Plays every level's cases and names each level and stroke that fails:
// the recorded solution must win, the same way twice; from the fourth level
// on no cheap stroke may win; every object that makes the level hard carries
// a counter stroke that wins without it and loses with it. Returns the exit
// status: 0 when nothing failed.
int CheckLevels(const CheckOptions& options, std::ostream& out, std::ostream& err);

// A designer's bench: plays one level (`options.onlyLevel`) with `stroke`
// ("x,y;x,y;…", "solution" or "counter:KEY"), optionally `without` an
// object, printing where the cars are every half second and writing PNGs
// into `shots` when given.
int TryLevel(const CheckOptions& options, const std::string& stroke, const std::string& without,
             const std::filesystem::path& shots, std::ostream& out, std::ostream& err);

// Samples `count` plausible strokes on one level and prints, as level-file
// JSON, each that wins it — or, with `without` set, each that wins the level
// without that object yet loses it with the object in place: candidates for
// the object's counter stroke.
int SearchLevel(const CheckOptions& options, const std::string& without, int count,
                std::ostream& out, std::ostream& err);

// The keys of the objects a level must carry counter strokes for, with what
// each is: the second car, every pedestrian, enemy car and no-draw area, and
// every mechanism (a button with what it sets off, a spring or a cannon).
struct Essential {
  std::string key;                    // empty when the object has no id to key a counter by
  std::string what;                   // "pedestrian at (0.1, -3.45)"
  std::vector<std::string> accepted;  // keys any of which covers it
};
std::vector<Essential> EssentialObjects(const game::LevelData& level);

// The level with the object keyed `key` taken out: a car with its finishes,
// a mechanism with its buttons and what they set off.
game::LevelData Without(const game::LevelData& level, const std::string& key);

}  // namespace inkway::levels

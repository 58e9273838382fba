// The car sweep: plays families of plausible strokes (ramps, round and
// flat-topped arches, flat bridges at several heights) on the ramp, step
// and thorn levels and prints how many of each kind win. Run by hand when
// the car's tuning in assets/config/game.json changes:
//
//   build/default/inkway_car_sweep [ASSETS_DIR] [-v]
//
// -v prints every stroke with its outcome.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "game/core/LevelFile.h"
#include "levels/LevelRun.h"

using namespace inkway;

namespace {

// A level seen along the car's way: u is the distance driven from the car's
// start point, h the height above the ground the car starts on.
struct Course {
  const char* name;
  const char* file;
  float x0, y0;  // the car's start point
  float dir;     // +1 drives right, -1 left
  // Where the strokes begin and end (u), what they start from and land on (h).
  std::vector<float> starts, ends;
  float landH;
  std::vector<float> tops;  // the heights arches and bridges reach
};

struct Kind {
  const char* name;
  std::vector<levels::Stroke> strokes;
};

Vec2 At(const Course& c, float u, float h) {
  return {c.x0 + c.dir * u, c.y0 + h};
}

levels::Stroke Make(const Course& c, const std::string& name, const std::vector<Vec2>& uh) {
  levels::Stroke s;
  s.name = name;
  for (Vec2 p : uh) s.points.push_back(At(c, p.x, p.y));
  return s;
}

std::vector<Kind> Kinds(const Course& c) {
  std::vector<Kind> kinds = {{"ramp", {}}, {"round arch", {}}, {"flat arch", {}}, {"bridge", {}}};
  char name[96];
  for (float a : c.starts) {
    for (float b : c.ends) {
      for (float lift : {0.0f, 0.15f, 0.3f}) {
        std::snprintf(name, sizeof name, "ramp %.1f..%.1f +%.2f", a, b, lift);
        kinds[0].strokes.push_back(Make(c, name, {{a, 0.05f}, {b, c.landH + lift}}));
      }
      for (float top : c.tops) {
        std::vector<Vec2> pts;
        for (int i = 0; i <= 10; ++i) {
          const float t = static_cast<float>(i) / 10;
          const float base = c.landH * t;
          const float bump = 4 * t * (1 - t) * (top - 0.5f * c.landH);
          pts.push_back({a + (b - a) * t, 0.05f + base + bump});
        }
        std::snprintf(name, sizeof name, "round %.1f..%.1f top %.2f", a, b, top);
        kinds[1].strokes.push_back(Make(c, name, pts));
        std::snprintf(name, sizeof name, "flat %.1f..%.1f top %.2f", a, b, top);
        const float rise = std::min(0.8f, 0.3f * (b - a));
        kinds[2].strokes.push_back(
            Make(c, name, {{a, 0.05f}, {a + rise, top}, {b - rise, top}, {b, c.landH + 0.05f}}));
        std::snprintf(name, sizeof name, "bridge %.1f..%.1f at %.2f", a, b, top);
        kinds[3].strokes.push_back(Make(c, name, {{a, top}, {b + 0.6f, top}}));
      }
    }
  }
  return kinds;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path assets = INKWAY_SOURCE_DIR "/assets";
  bool verbose = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-v") == 0)
      verbose = true;
    else
      assets = argv[i];
  }
  Log::SetStderrEnabled(false);
  // Ground tops and edges from the level files: the step rises 1 m at u 3.2;
  // the thorns stand 0.5 m high from u 2.0 to 3.4; the ramp level's gap runs
  // from u 1.7 to 3.2 and lands 1.2 m higher.
  const std::vector<Course> courses = {
      {"ramp", "022.json", 2.6f, -1.0f, -1, {1.0f, 1.4f}, {3.3f, 3.8f}, 1.2f, {1.3f, 1.7f, 2.1f}},
      {"step", "002.json", -2.6f, -2.0f, 1, {1.3f, 1.8f}, {3.4f, 3.9f}, 1.0f, {1.1f, 1.4f, 1.7f}},
      {"thorn", "021.json", -2.6f, -1.5f, 1, {1.2f, 1.6f}, {3.8f, 4.3f}, 0.0f, {0.8f, 1.1f, 1.4f}},
  };
  levels::LevelRun run(assets);
  std::printf("| level | ramp | round arch | flat arch | bridge |\n|---|---|---|---|---|\n");
  for (const Course& c : courses) {
    const game::LevelData level = game::LevelFile::Load(assets / "levels" / c.file);
    std::string row = std::string("| ") + c.name + " (" + c.file + ")";
    for (const Kind& k : Kinds(c)) {
      int wins = 0;
      for (const levels::Stroke& s : k.strokes) {
        const levels::RunResult r = run.Play(level, s, 12);
        wins += r.won;
        if (verbose)
          std::fprintf(stderr, "%s %-34s %s %.1fs\n%s\n", c.name, s.name.c_str(),
                       r.won ? "WIN " : "lose", r.seconds, run.CarsNow().c_str());
      }
      row += " | " + std::to_string(wins) + "/" + std::to_string(k.strokes.size());
    }
    std::printf("%s |\n", row.c_str());
  }
  return 0;
}

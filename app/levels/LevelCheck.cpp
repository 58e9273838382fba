/*
 * Proves levels by playing strokes on them. CheckLevels lists every run as a Case, has RunCases
 * play them on several workers, then judges the results in list order, so the report does not
 * depend on which run ends first. TryLevel plays one stroke and prints what happens, and
 * SearchLevel looks for strokes fit to be written into a level file. All three load the levels
 * through LoadLevels and return 0, 1 for a failure or 2 for a bad request; Without supplies the
 * levels that lack an object.
 */
#include "levels/LevelCheck.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "game/common/LevelProgress.h"
#include "game/core/LevelFile.h"
#include "levels/CheckStrokes.h"
#include "levels/DifficultyReport.h"
#include "levels/LevelRun.h"
#include "levels/WorkerPool.h"

namespace inkway::levels {

namespace {

using game::LevelData;
using game::LevelObjectKind;

// Cheap strokes may win the first three levels: they teach drawing at all.
constexpr int kFirstGuardedLevel = 3;
// The time limit for the three solution kinds in CheckLevels. Everything else gets kStrokeSeconds,
// as do all runs of TryLevel and SearchLevel, a solution included.
constexpr float kSolutionSeconds = 16;
// How much later than the usual settle the solution is also drawn.
constexpr float kLaterSeconds = 2;
constexpr float kStrokeSeconds = 14;

// Solution, SolutionAgain, SolutionLater and CounterWithout are expected to win, Cheap and
// CounterWith to lose, and Sample is only counted. Solution has to be queued before the other two
// solution kinds of its level, because they are judged against its result.
enum class CaseKind {
  Solution,
  SolutionAgain,
  SolutionLater,
  Cheap,
  CounterWithout,
  CounterWith,
  Sample
};

// One run to play. `level` is an index from 0, unlike the level numbers in options and messages,
// and `key` is set only for the two counter kinds. A case and its result share the same index.
struct Case {
  size_t level = 0;
  CaseKind kind = CaseKind::Solution;
  std::string key;  // the counter's object
  Stroke stroke;
};

std::string Where(const game::LevelObject& o) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%s at (%.2f, %.2f)", game::KindName(o.kind),
                static_cast<double>(o.position.x), static_cast<double>(o.position.y));
  return buf;
}

// Only points and speed are taken over; the stroke's other settings, such as delay and tap, keep
// their defaults.
Stroke FromSolution(const std::string& name, const game::LevelSolution& s) {
  Stroke st;
  st.name = name;
  st.points = s.points;
  st.speed = s.speed;
  return st;
}

// Turns an exception from loading into a message and false, so the callers can leave with 1.
bool LoadLevels(const CheckOptions& options, std::vector<LevelData>& levels, std::ostream& err) {
  try {
    levels = game::LevelFile::LoadFolder(options.assets / "levels");
    return true;
  } catch (const std::exception& e) {
    err << "inkway: " << e.what() << "\n";
    return false;
  }
}

}  // namespace

// Lists what a level must prove it needs. `accepted` holds the counter keys that count as proof,
// any one of which will do, and `key` is the one a message suggests. An empty key means the object
// has no id to name it by, which CheckLevels reports in its own words.
std::vector<Essential> EssentialObjects(const LevelData& level) {
  std::vector<Essential> out;
  if (level.red && level.blue) out.push_back({"blue", "the second (blue) car", {"blue"}});
  for (const auto& o : level.objects) {
    switch (o.kind) {
      case LevelObjectKind::Pedestrian:
      case LevelObjectKind::Enemy:
      case LevelObjectKind::NoDraw:
        out.push_back({o.id, Where(o), {o.id}});
        break;
      case LevelObjectKind::Button: {
        // A button and the thing it sets off are one essential, since Without removes both
        // whichever is named. A button "b" connected to "gate" is covered by a counter for "gate"
        // or for "b"; without an id, "gate" is the suggested key.
        Essential e{o.id, Where(o) + " with the " + o.connect + " it sets off", {o.connect}};
        if (!o.id.empty()) e.accepted.push_back(o.id);
        if (e.key.empty()) e.key = o.connect;
        out.push_back(e);
        break;
      }
      case LevelObjectKind::Spring:
      case LevelObjectKind::Cannon: {
        // A spring or cannon set off by a button is already covered by that button's entry. The
        // check for an empty id keeps a button that connects to nothing from matching a spring
        // that has no id.
        const bool pressed = std::any_of(level.objects.begin(), level.objects.end(), [&](auto& b) {
          return b.kind == LevelObjectKind::Button && !o.id.empty() && b.connect == o.id;
        });
        if (!pressed) out.push_back({o.id, Where(o), {o.id}});
        break;
      }
      default:
        break;
    }
  }
  return out;
}

// Works on a copy, so the caller's level stays whole. A car goes together with the finishes of its
// colour, as nothing could reach them any more. Any other key takes along the buttons tied to it
// and what those set off.
LevelData Without(const LevelData& level, const std::string& key) {
  LevelData d = level;
  if (key == "red" || key == "blue") {
    (key == "red" ? d.red : d.blue).reset();
    std::erase_if(d.objects, [&](const game::LevelObject& o) {
      return o.kind == LevelObjectKind::Finish && o.color == key;
    });
    return d;
  }
  std::set<std::string> gone{key};
  // Passes repeat until one adds no name, because a link may turn up after the button that needs
  // it. Take buttons "a" and "b", in this order, both connected to "gate", and the key "b": the
  // first pass skips "a" and then adds "gate", the second adds "a". The set only grows and the
  // names are finite, so the loop ends.
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& o : d.objects) {
      if (o.kind != LevelObjectKind::Button) continue;
      const bool linked = gone.count(o.connect) || (!o.id.empty() && gone.count(o.id));
      if (!linked) continue;
      for (const std::string& k : {o.connect, o.id})
        if (!k.empty() && gone.insert(k).second) grew = true;
    }
  }
  std::erase_if(d.objects, [&](const game::LevelObject& o) {
    if (!o.id.empty() && gone.count(o.id)) return true;
    // Catches buttons without an id, which can only be told by what they connect to.
    return o.kind == LevelObjectKind::Button && gone.count(o.connect) > 0;
  });
  return d;
}

int CheckLevels(const CheckOptions& options, std::ostream& out, std::ostream& err) {
  const auto started = std::chrono::steady_clock::now();
  std::vector<LevelData> levels;
  if (!LoadLevels(options, levels, err)) return 1;
  if (options.onlyLevel > static_cast<int>(levels.size())) {
    err << "inkway: --level " << options.onlyLevel << ": there are only " << levels.size()
        << " levels\n";
    return 2;
  }

  std::vector<std::string> failures;
  auto label = [&](size_t i) {
    const std::string file = std::filesystem::path(levels[i].file).filename().string();
    return "level " + std::to_string(i + 1) + " (" + file + " \"" + levels[i].name + "\")";
  };

  std::vector<Case> cases;
  const std::vector<Stroke> cheap = CheapStrokes();
  for (size_t i = 0; i < levels.size(); ++i) {
    // onlyLevel counts from 1, and 0 means all levels.
    if (options.onlyLevel && static_cast<int>(i) + 1 != options.onlyLevel) continue;
    const LevelData& l = levels[i];
    const Stroke sol = FromSolution("its recorded solution", l.solution);
    cases.push_back({i, CaseKind::Solution, "", sol});
    // A quick check plays the recorded solution once and skips the rest, the search for missing
    // counters included.
    if (options.quick) continue;
    cases.push_back({i, CaseKind::SolutionAgain, "", sol});
    // Reached by continuing from the level before, or after a pause to
    // think, the level has stood a while longer when the stroke lands.
    Stroke later = sol;
    later.delay = kLaterSeconds;
    cases.push_back({i, CaseKind::SolutionLater, "", later});
    // The index counts from 0, so 3 is level 4, the first that no cheap stroke may win.
    if (static_cast<int>(i) >= kFirstGuardedLevel)
      for (const Stroke& s : cheap) cases.push_back({i, CaseKind::Cheap, "", s});
    for (const Essential& e : EssentialObjects(l)) {
      // A missing counter is a failure in itself, noted here before anything is played and printed
      // with the failures of the runs.
      const bool covered = std::any_of(e.accepted.begin(), e.accepted.end(),
                                       [&](const std::string& k) { return l.counters.count(k); });
      if (covered) continue;
      if (e.key.empty())
        failures.push_back(label(i) + ": " + e.what +
                           " makes the level but has no id to key its counter stroke by");
      else
        failures.push_back(label(i) + ": " + e.what + " has no counter stroke (\"counters\": {\"" +
                           e.key + "\": …})");
    }
    // Each counter stroke plays twice: it must win with its object gone and must not win with it
    // in place. Only the two together show that the object makes the difference. This covers every
    // counter in the file, also for objects that EssentialObjects does not list.
    for (const auto& [key, stroke] : l.counters) {
      cases.push_back({i, CaseKind::CounterWithout, key, FromSolution("counter " + key, stroke)});
      cases.push_back({i, CaseKind::CounterWith, key, FromSolution("counter " + key, stroke)});
    }
    if (options.difficulty) {
      // The seed depends on the level's index alone, so checking a single level draws the same
      // strokes for it as checking them all.
      const auto samples = SampleStrokes(l, options.samples, options.seed + i * 7919);
      for (const Stroke& s : samples) cases.push_back({i, CaseKind::Sample, "", s});
    }
  }

  int workers = options.workers;
  // hardware_concurrency may return 0 when the number is unknown, hence the floor of one.
  if (workers <= 0) workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // Each runner owns the LevelRun made with it, and the shared pointer keeps that alive as long as
  // the runner. Runners share `cases` and `levels` by reference, so both must be complete by now
  // and stay unchanged until RunCases returns.
  const auto results = RunCases(cases.size(), workers, [&]() -> CaseRunner {
    auto run = std::make_shared<LevelRun>(options.assets);
    return [&, run](size_t c) {
      const Case& k = cases[c];
      const float seconds = k.kind == CaseKind::Solution || k.kind == CaseKind::SolutionAgain ||
                                    k.kind == CaseKind::SolutionLater
                                ? kSolutionSeconds
                                : kStrokeSeconds;
      if (k.kind == CaseKind::CounterWithout)
        return run->Play(Without(levels[k.level], k.key), k.stroke, seconds);
      return run->Play(levels[k.level], k.stroke, seconds);
    };
  });

  std::map<size_t, std::pair<int, int>> sampled;  // level → wins, tries
  std::map<size_t, RunResult> firstRun;
  for (size_t c = 0; c < cases.size(); ++c) {
    const Case& k = cases[c];
    // No result means the run crashed. If that was the first solution run, firstRun has no entry
    // and the two cases that compare with it stay silent. A crashed sample does not count as a
    // try.
    if (!results[c]) {
      failures.push_back(label(k.level) + ": the run of " + k.stroke.name + " crashed");
      continue;
    }
    const RunResult& r = *results[c];
    switch (k.kind) {
      case CaseKind::Solution:
        firstRun[k.level] = r;
        if (!r.won) {
          failures.push_back(label(k.level) + ": its recorded solution does not win it");
        } else if (game::LevelProgress::StarsFor(r.ink, levels[k.level].Par()) < 3) {
          char buf[96];
          std::snprintf(buf, sizeof buf, " (%.2f m of ink against a par of %.1f m)",
                        static_cast<double>(r.ink), static_cast<double>(levels[k.level].Par()));
          failures.push_back(label(k.level) +
                             ": its recorded solution earns less than three stars" + buf);
        }
        break;
      // Compared only when the first run won, since a losing solution has been reported already.
      // Besides the outcome the whole trace must match, so two wins that went differently fail
      // too.
      case CaseKind::SolutionAgain: {
        auto it = firstRun.find(k.level);
        if (it != firstRun.end() && it->second.won &&
            (r.won != it->second.won || r.trace != it->second.trace))
          failures.push_back(label(k.level) +
                             ": its recorded solution plays differently in two runs");
        break;
      }
      case CaseKind::SolutionLater: {
        auto it = firstRun.find(k.level);
        if (it != firstRun.end() && it->second.won && !r.won) {
          char buf[96];
          std::snprintf(buf, sizeof buf, ": its recorded solution loses when drawn %.0f s later",
                        static_cast<double>(kLaterSeconds));
          failures.push_back(label(k.level) + buf);
        }
        break;
      }
      case CaseKind::Cheap:
        if (r.won) failures.push_back(label(k.level) + ": won by a cheap stroke: " + k.stroke.name);
        break;
      case CaseKind::CounterWithout:
        if (!r.won)
          failures.push_back(label(k.level) + ": the counter stroke for \"" + k.key +
                             "\" does not win the level without it");
        break;
      case CaseKind::CounterWith:
        if (r.won)
          failures.push_back(label(k.level) + ": \"" + k.key +
                             "\" does not matter: its counter stroke wins with it in place");
        break;
      case CaseKind::Sample: {
        // A new entry starts at 0 wins and 0 tries.
        auto& [wins, tries] = sampled[k.level];
        wins += r.won ? 1 : 0;
        tries += 1;
        break;
      }
    }
  }

  for (const std::string& f : failures) out << "FAIL " << f << "\n";
  const double secs =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  char summary[160];
  std::snprintf(summary, sizeof summary, "%zu levels, %zu runs on %d workers in %.1f s: %s\n",
                options.onlyLevel ? size_t{1} : levels.size(), cases.size(), workers, secs,
                failures.empty() ? "every level passes" : "FAILED");
  out << summary;

  if (options.difficulty) {
    std::vector<DifficultyRow> rows;
    // The map is ordered by index, so the rows come out in level order; + 1 turns the index back
    // into a level number.
    for (const auto& [i, wt] : sampled)
      rows.push_back({static_cast<int>(i) + 1, levels[i].name, wt.first, wt.second});
    WriteDifficultyTable(rows, out);
    if (!options.docs.empty()) {
      std::string problem;
      if (!WriteDifficultyDocs(rows, options.docs, problem)) {
        err << "inkway: " << problem << "\n";
        return 1;
      }
      out << "difficulty written into " << options.docs.string() << "\n";
    }
  }
  return failures.empty() ? 0 : 1;
}

int TryLevel(const CheckOptions& options, const std::string& stroke, const std::string& without,
             const std::filesystem::path& shots, std::ostream& out, std::ostream& err) {
  std::vector<LevelData> levels;
  if (!LoadLevels(options, levels, err)) return 1;
  if (options.onlyLevel < 1 || options.onlyLevel > static_cast<int>(levels.size())) {
    err << "inkway: --try needs --level 1 to " << levels.size() << "\n";
    return 2;
  }
  LevelData level = levels[static_cast<size_t>(options.onlyLevel - 1)];
  Stroke s;
  // Three forms are understood: "solution", "counter:KEY" with the key after its 8-character
  // prefix, and a list of points.
  if (stroke == "solution") {
    s = FromSolution("solution", level.solution);
  } else if (stroke.rfind("counter:", 0) == 0) {
    auto it = level.counters.find(stroke.substr(8));
    if (it == level.counters.end()) {
      err << "inkway: the level has no counter stroke " << stroke.substr(8) << "\n";
      return 2;
    }
    s = FromSolution(stroke, it->second);
  } else {
    s.name = "stroke";
    std::stringstream ss(stroke);
    std::string pair;
    while (std::getline(ss, pair, ';')) {
      float x = 0, y = 0;
      // A piece that does not read as two numbers is skipped, and the call fails only if no point
      // is left. "0,1;2,1" makes a stroke of two points, "0,1" alone a tap.
      if (std::sscanf(pair.c_str(), "%f,%f", &x, &y) == 2) s.points.push_back({x, y});
    }
    if (s.points.empty()) {
      err << "inkway: --try needs \"x,y;x,y;...\", \"solution\" or \"counter:KEY\"\n";
      return 2;
    }
    s.tap = s.points.size() == 1;
  }
  if (!without.empty()) level = Without(level, without);
  LevelRun run(options.assets);
  int shot = 0;
  LevelRun::Watch watch;
  // Runs during PlayWatched below and holds `run` and `shot` by reference. The pictures are
  // numbered from 0 in the order they are taken.
  watch.onTick = [&](float t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "t=%5.1f", static_cast<double>(t));
    out << buf << run.CarsNow() << "\n";
    if (!shots.empty())
      run.Snapshot((shots / ("shot-" + std::to_string(shot++) + ".png")).string());
  };
  const RunResult r = run.PlayWatched(level, s, kStrokeSeconds, watch);
  out << (r.won ? "won" : "not won") << " after " << r.seconds << " s\n";
  return r.won ? 0 : 1;
}

int SearchLevel(const CheckOptions& options, const std::string& without, int count,
                std::ostream& out, std::ostream& err) {
  std::vector<LevelData> levels;
  if (!LoadLevels(options, levels, err)) return 1;
  if (options.onlyLevel < 1 || options.onlyLevel > static_cast<int>(levels.size())) {
    err << "inkway: --search needs --level 1 to " << levels.size() << "\n";
    return 2;
  }
  const LevelData& level = levels[static_cast<size_t>(options.onlyLevel - 1)];
  // Strokes are sampled from and tried on the level without the object; the untouched level serves
  // only for the last block of runs.
  const LevelData variant = without.empty() ? level : Without(level, without);
  const auto strokes = SampleStrokes(variant, count, options.seed);
  const size_t n = strokes.size();
  int workers = options.workers;
  if (workers <= 0) workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // Each stroke also plays a little slower, faster and off to each side: a
  // stroke that wins only exactly as sampled is no solution to write down.
  struct Variant {
    float pace;
    Vec2 shift;
  };
  // The first entry must stay the unchanged stroke, because its result supplies the ink that the
  // stars are worked out from.
  constexpr Variant kVariants[] = {{1.0f, {0, 0}},           {0.85f, {0, 0}},
                                   {1.15f, {0, 0}},          {1.0f, {0.04f, 0.03f}},
                                   {1.0f, {-0.04f, -0.03f}}, {1.0f, {0.04f, -0.03f}}};
  constexpr size_t kTries = std::size(kVariants);
  // Runs lie in blocks of n: one block per variant, then one with the object in place. With 100
  // strokes that makes 700 runs; run 305 is stroke 5 with variant 3, and run 605 is stroke 5 on
  // the full level.
  const size_t runs = (kTries + 1) * n;
  const auto results = RunCases(runs, workers, [&]() -> CaseRunner {
    auto run = std::make_shared<LevelRun>(options.assets);
    return [&, run](size_t c) {
      Stroke s = strokes[c % n];
      // With nothing taken out there is no second level to compare with, so this block returns
      // blank results at once; losesWith does not look at them then.
      if (c / n == kTries)
        return without.empty() ? RunResult{} : run->Play(level, s, kStrokeSeconds);
      const Variant& v = kVariants[c / n];
      s.speed *= v.pace;
      for (Vec2& p : s.points) p = p + v.shift;
      return run->Play(variant, s, kStrokeSeconds);
    };
  });
  int found = 0;
  for (size_t i = 0; i < n; ++i) {
    bool wins = true;
    // One lost or crashed variant is enough to drop the stroke.
    for (size_t t = 0; t < kTries; ++t)
      wins = wins && results[t * n + i] && results[t * n + i]->won;
    // The length rounded up to a tenth, as a par is written. The 1e-3 keeps a tiny excess from
    // costing a whole step: 3.20001 stays 3.2, while 3.21 becomes 3.3.
    const float par = std::ceil(game::LevelProgress::Length(strokes[i].points) * 10 - 1e-3f) / 10;
    // A solution must earn three stars against the par it sets; a counter
    // stroke only has to make its point.
    const bool threeStars =
        wins && (!without.empty() || game::LevelProgress::StarsFor(results[i]->ink, par) == 3);
    // A crash with the object in place does not count as a loss, so such a stroke is not offered
    // as a counter.
    const bool losesWith =
        without.empty() || (results[kTries * n + i] && !results[kTries * n + i]->won);
    if (!wins || !threeStars || !losesWith) continue;
    ++found;
    // Printed in the form a level file uses. SampleStrokes has already rounded points to two
    // decimals and speed to one, so the printed numbers describe the stroke that was played.
    out << "{\"points\": [";
    for (size_t k = 0; k < strokes[i].points.size(); ++k) {
      char buf[48];
      std::snprintf(buf, sizeof buf, "%s[%.2f, %.2f]", k ? ", " : "",
                    static_cast<double>(strokes[i].points[k].x),
                    static_cast<double>(strokes[i].points[k].y));
      out << buf;
    }
    char speed[32];
    std::snprintf(speed, sizeof speed, "%.1f", static_cast<double>(strokes[i].speed));
    out << "], \"speed\": " << speed << "}  " << strokes[i].name << "\n";
  }
  out << found << " of " << n << " sampled strokes " << (without.empty() ? "win" : "are counters")
      << "\n";
  // Finding nothing is still a finished search, so the count above is the only sign of it.
  return 0;
}

}  // namespace inkway::levels

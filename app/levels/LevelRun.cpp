/*
 * Plays one stroke on one level in a headless world and reports whether it won, how long that took
 * and a digest of how the cars moved. Play forwards to PlayWatched, which boots the level, waits
 * out the stroke's delay, draws, then steps the world frame by frame until a win, a restart, the
 * loss of the player's cars or the time limit. All runs share the one world and each boot tears
 * down the last, so Snapshot and CarsNow describe the latest run only.
 */
#include "levels/LevelRun.h"

#include <cstdio>
#include <cstring>

#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/common/LevelProgress.h"
#include "game/core/GameController.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/drawing/DrawController.h"
#include "game/scene/HeadlessWorld.h"
#include "game/vehicles/CarController.h"

namespace inkway::levels {

namespace {

constexpr float kDt = 1.0f / 60.0f;

// One step in the manner of FNV-1a, taking the float's 32 bits at once. Exact bits count, so the
// slightest drift between two runs changes the digest, and so does the order of the values.
uint64_t Mix(uint64_t h, float v) {
  uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return (h ^ bits) * 0x100000001b3ULL;
}

}  // namespace

LevelRun::LevelRun(const std::filesystem::path& assets)
    : world_(std::make_unique<game::HeadlessWorld>(assets, std::vector<game::LevelData>{})) {}

LevelRun::~LevelRun() = default;

void LevelRun::Boot(const game::LevelData& level) {
  game::HeadlessWorld& w = *world_;
  // Each run starts as a fresh install, so no run sees what another saved.
  w.Shutdown();
  w.ClearPrefs();
  w.analytics.events.clear();
  // Set after the clear, which would erase it; the list booted below holds a single level, so its
  // index is 0.
  Prefs::SetInt("level", 0);
  w.Boot({level});
  // The level is built 0.2 s after start; the cars settle on their roads.
  w.Frames(30);
}

void LevelRun::Draw(const Stroke& stroke) {
  if (stroke.tap) {
    if (stroke.points.empty()) return;
    world_->Press(stroke.points.front());
    world_->Release();
    return;
  }
  world_->Stroke(stroke.points, stroke.speed);
}

RunResult LevelRun::Play(const game::LevelData& level, const Stroke& stroke, float seconds) {
  return PlayWatched(level, stroke, seconds, {});
}

RunResult LevelRun::PlayWatched(const game::LevelData& level, const Stroke& stroke, float seconds,
                                const Watch& watch) {
  Boot(level);
  game::HeadlessWorld& w = *world_;
  // Rounded to the nearest frame: a delay of 0.33 s gives 19.8 + 0.5, cut to 20 frames.
  if (stroke.delay > 0) w.Frames(static_cast<int>(stroke.delay * 60 + 0.5f));
  Draw(stroke);
  RunResult r;
  r.ink = game::LevelProgress::Length(w.objects.draw->points());
  // Counted after the stroke is drawn, so only a restart during the frames below ends the run.
  const int resets = w.objects.levels->countReset;
  const int frames = static_cast<int>(seconds * 60);
  // At least one frame, or a tiny interval would make the modulo below divide by zero. The default
  // 0.5 s gives 30 frames.
  const int tickEvery = std::max(1, static_cast<int>(watch.every * 60 + 0.5f));
  uint64_t h = 0xcbf29ce484222325ULL;
  for (int f = 1; f <= frames; ++f) {
    w.Frames(1);
    r.seconds = static_cast<float>(f) * kDt;
    game::Level* lvl = w.objects.levels->curLevel();
    bool anyPlayerCar = false;
    if (lvl) {
      for (auto& c : lvl->lstCar()) {
        if (!c) continue;
        const Vec3 p = c->transform()->position();
        // Cars that are inactive still feed the digest; only active red or blue ones keep the run
        // going.
        h = Mix(Mix(Mix(h, p.x), p.y), c->transform()->rotation().AngleZDeg());
        const std::string& tag = c->gameObject()->tag();
        if (c->gameObject()->activeInHierarchy() && (tag == "car_red" || tag == "car_blue"))
          anyPlayerCar = true;
      }
    }
    // Comes before the end tests, so a tick due on the deciding frame is still delivered.
    if (watch.onTick && f % tickEvery == 0) watch.onTick(r.seconds);
    // Tested before the give-up conditions, so a win counts even if no player car is active on
    // that frame.
    if (w.objects.game->finish()) {
      r.won = true;
      break;
    }
    if (w.objects.levels->countReset != resets || !anyPlayerCar) break;
  }
  // Duration and ink go in last, so runs of different length or stroke length differ in digest
  // even when the poses agree.
  r.trace = Mix(Mix(h, r.seconds), r.ink);
  return r;
}

bool LevelRun::Snapshot(const std::string& pngPath) {
  return world_->Snapshot(pngPath);
}

std::string LevelRun::CarsNow() const {
  std::string out;
  game::Level* lvl = world_->level();
  if (!lvl) return out;
  for (auto& c : lvl->lstCar()) {
    if (!c) continue;
    const Vec3 p = c->transform()->position();
    char buf[160];
    std::snprintf(buf, sizeof buf, "  %s%s (%.2f, %.2f) %.0f°%s", c->gameObject()->tag().c_str(),
                  c->gameObject()->activeInHierarchy() ? "" : " gone", p.x, p.y,
                  c->transform()->rotation().AngleZDeg(), c->isMove ? " driving" : "");
    out += buf;
  }
  return out;
}

}  // namespace inkway::levels

#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenCallback.h"
#include "engine/tween/TweenHandle.h"

namespace inkway {

class Engine;
class Transform;

// The per-frame tween engine: sequences of intervals and callbacks, and
// world-position moves with easing and a delay.
//
// Entries made while the engine ticks (from inside a callback) join the
// next tick, so a callback can never run from inside the call that
// scheduled it. Killing only marks an entry; finished and killed entries
// are compacted after each tick. A callback runs in the first tick at or
// after its due time.
class TweenEngine {
 public:
  TweenEngine() = default;
  TweenEngine(const TweenEngine&) = delete;
  TweenEngine& operator=(const TweenEngine&) = delete;

  // The engine the game's tweens run on.
  static TweenEngine& Main();
  // Ticks this engine in the frame loop's after-update phase; once per Engine.
  void AttachTo(Engine& engine);

  TweenHandle Play(Sequence sequence);
  // A sequence that waits `delay` then runs `action`, then `onComplete`.
  TweenHandle DelayedCall(float delay, TweenCallback action, TweenCallback onComplete = {},
                          bool ignoreTimeScale = false);
  // Moves the world position of `transform` from where it is once the delay
  // has passed to `to` over `duration`. Its target is the transform, and a
  // transform destroyed meanwhile ends the move silently.
  TweenHandle Move(Transform& transform, Vec3 to, float duration, Ease ease = Ease::Linear,
                   float delay = 0, TweenCallback onComplete = {}, bool ignoreTimeScale = false);

  // With `complete` a running entry is first brought to its end, so its
  // remaining callbacks and its completion run (owners permitting); without,
  // nothing more of it runs. Returns false for an inert handle.
  bool Kill(TweenHandle handle, bool complete = false);
  // Kills every running entry whose target is `target`; returns how many.
  int KillTarget(Handle target, bool complete = false);
  // Drops every entry without running anything (a game restart, tests).
  void Clear();

  bool IsActive(TweenHandle handle) const;
  // Running entries, including those waiting to join the next tick.
  size_t ActiveCount() const;

  void Tick(float dt, float unscaledDt);

 private:
  enum class Kind : uint8_t { Sequence, Move };
  enum class State : uint8_t { Free, Running, Done, Killed };
  struct Entry {
    uint64_t serial = 0;
    Kind kind = Kind::Sequence;
    State state = State::Free;
    bool ignoreTimeScale = false;
    bool moveStarted = false;
    Ease ease = Ease::Linear;
    Handle target;
    double elapsed = 0;
    // Sequence: the next step and the time at which it began.
    size_t cursor = 0;
    double cursorTime = 0;
    std::vector<Sequence::Step> steps;
    // Move.
    float delay = 0, duration = 0;
    Vec3 from, to;
    TweenCallback onComplete;
  };

  Entry& Allocate(TweenHandle& out);
  Entry* Lookup(TweenHandle h);
  const Entry* Lookup(TweenHandle h) const;
  void Advance(Entry& e, float dt);
  void AdvanceSequence(Entry& e);
  void AdvanceMove(Entry& e);
  void Complete(Entry& e);
  void Finish(Entry& e);
  void Release(uint32_t slot);
  void Compact();

  std::deque<Entry> pool_;  // a deque keeps entries in place while callbacks add more
  std::vector<uint32_t> freeSlots_;
  std::vector<uint32_t> active_;
  std::vector<uint32_t> pending_;
  uint64_t nextSerial_ = 1;
  bool ticking_ = false;
};

}  // namespace inkway

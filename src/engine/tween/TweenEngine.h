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
    uint32_t slot = 0;
    Kind kind = Kind::Sequence;
    State state = State::Free;
    bool ignoreTimeScale = false;
    bool inQueue = false;
    bool moveStarted = false;
    Ease ease = Ease::Linear;
    Handle target;
    // The clock reading (scaled or unscaled) the entry began at.
    double start = 0;
    // Sequence: the next step and the time, from the start, at which it began.
    size_t cursor = 0;
    double cursorTime = 0;
    std::vector<Sequence::Step> steps;
    // Move.
    float delay = 0, duration = 0;
    Vec3 from, to;
    TweenCallback onComplete;
  };
  // A sequence waiting for its next due time. Sequences wait in a queue
  // ordered by due time (ties in creation order), so a pending call costs
  // nothing per frame until it is due.
  struct Due {
    double at;
    uint64_t serial;
    uint32_t slot;
    bool operator>(const Due& o) const { return at != o.at ? at > o.at : serial > o.serial; }
  };

  Entry& Allocate(TweenHandle& out);
  Entry* Lookup(TweenHandle h);
  const Entry* Lookup(TweenHandle h) const;
  static TweenHandle HandleOf(const Entry& e) { return TweenHandle{(e.serial << 24) | e.slot}; }
  double Clock(const Entry& e) const { return clock_[e.ignoreTimeScale ? 1 : 0]; }
  void Join(uint32_t slot);
  void Enqueue(Entry& e);
  void RunDue();
  void AdvanceSequence(Entry& e);
  void AdvanceMove(Entry& e);
  void Complete(Entry& e);
  void Finish(Entry& e);
  void Retire(Entry& e, State how);
  void Compact();

  std::deque<Entry> pool_;  // a deque keeps entries in place while callbacks add more
  std::vector<uint32_t> freeSlots_;
  std::vector<uint32_t> pending_;   // made since the last tick began
  std::vector<Due> queue_[2];       // min-heaps of sequences by due time, per clock
  std::vector<uint32_t> moves_;     // running moves, in creation order
  std::vector<uint32_t> targeted_;  // entries with a target, for KillTarget
  std::vector<uint32_t> retired_;   // finished or killed; slots freed after the tick
  double clock_[2] = {0, 0};        // scaled, unscaled
  size_t running_ = 0;
  size_t staleInQueue_ = 0;
  uint64_t nextSerial_ = 1;
  bool ticking_ = false;
};

}  // namespace inkway

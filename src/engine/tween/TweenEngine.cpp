/*
 * Runs timed callback sequences and eased moves from a pool of reusable slots. Play, DelayedCall
 * and Move fill a slot and leave it pending; the next Tick stamps its start time, then puts moves
 * in a list visited every tick and sequences in a heap visited only when due. Each tick advances
 * the moves first, then the due sequences on the scaled and the unscaled clock. Ending an entry
 * only changes its state and notes the slot, and Compact recycles noted slots once the callbacks
 * of the tick are over, so references held during a tick stay valid.
 */
#include "engine/tween/TweenEngine.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/scene/Transform.h"

namespace inkway {

namespace {
// Keeps frame-sized steps from landing a hair short of a due time
// (twelve frames of 1/60 s are 0.2 s, not 0.19999).
constexpr double kDueSlack = 1e-6;

// Written as v > 0 so that NaN, which fails every comparison, also becomes zero.
float NonNegative(float v) {
  return v > 0 ? v : 0.0f;
}
}  // namespace

TweenEngine& TweenEngine::Main() {
  static TweenEngine engine;
  return engine;
}

// The hook captures this, so the tween engine must outlive any frame that can still call it.
// Attaching twice would advance the clocks twice per frame.
void TweenEngine::AttachTo(Engine& engine) {
  engine.afterUpdate.push_back([this](float dt, float unscaledDt) { Tick(dt, unscaledDt); });
}

// Takes a recycled slot if there is one, otherwise grows the pool, and leaves the entry Running
// and pending. The caller fills in the rest through the returned reference.
TweenEngine::Entry& TweenEngine::Allocate(TweenHandle& out) {
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    // Slot 0 stays unused so that a handle of zero means none.
    if (pool_.empty()) pool_.emplace_back();
    slot = static_cast<uint32_t>(pool_.size());
    // A handle has 24 bits for the slot, so a larger index would spill into the serial. Checking
    // before the pool grows leaves it unchanged on failure.
    if (slot > 0xFFFFFFu) throw std::length_error("TweenEngine: too many live tweens");
    pool_.emplace_back();
  }
  Entry& e = pool_[slot];
  // The step list keeps its capacity from the slot's last use.
  std::vector<Sequence::Step> steps = std::move(e.steps);
  steps.clear();
  e = Entry{};
  e.steps = std::move(steps);
  e.serial = nextSerial_++;
  e.slot = slot;
  e.state = State::Running;
  running_++;
  pending_.push_back(slot);
  out = HandleOf(e);
  return e;
}

// A handle matches only while its serial is still the one in the slot. Done and Killed entries are
// found until Compact frees them, so callers must test for Running themselves.
TweenEngine::Entry* TweenEngine::Lookup(TweenHandle h) {
  const uint32_t slot = h.Slot();
  if (!h || slot >= pool_.size()) return nullptr;
  Entry& e = pool_[slot];
  return e.serial == h.Serial() && e.state != State::Free ? &e : nullptr;
}

const TweenEngine::Entry* TweenEngine::Lookup(TweenHandle h) const {
  return const_cast<TweenEngine*>(this)->Lookup(h);
}

TweenHandle TweenEngine::Play(Sequence sequence) {
  TweenHandle h;
  Entry& e = Allocate(h);
  e.kind = Kind::Sequence;
  e.steps = std::move(sequence.steps_);
  e.onComplete = std::move(sequence.onComplete_);
  e.target = sequence.target_;
  e.ignoreTimeScale = sequence.ignoreTimeScale_;
  if (e.target) targeted_.push_back(e.slot);
  return h;
}

// The entry gets no target, so KillTarget cannot reach it; only the returned handle can.
TweenHandle TweenEngine::DelayedCall(float delay, TweenCallback action, TweenCallback onComplete,
                                     bool ignoreTimeScale) {
  TweenHandle h;
  Entry& e = Allocate(h);
  e.kind = Kind::Sequence;
  e.steps.push_back({delay > 0 ? delay : 0.0f, {}});
  if (action) e.steps.push_back({0.0f, std::move(action)});
  e.onComplete = std::move(onComplete);
  e.ignoreTimeScale = ignoreTimeScale;
  return h;
}

TweenHandle TweenEngine::Move(Transform& transform, Vec3 to, float duration, Ease ease, float delay,
                              TweenCallback onComplete, bool ignoreTimeScale) {
  TweenHandle h;
  Entry& e = Allocate(h);
  e.kind = Kind::Move;
  e.target = transform.GetHandle();
  e.to = to;
  e.duration = NonNegative(duration);
  e.delay = NonNegative(delay);
  e.ease = ease;
  e.onComplete = std::move(onComplete);
  e.ignoreTimeScale = ignoreTimeScale;
  targeted_.push_back(e.slot);
  return h;
}

bool TweenEngine::Kill(TweenHandle handle, bool complete) {
  Entry* e = Lookup(handle);
  if (!e || e->state != State::Running) return false;
  if (complete)
    Complete(*e);
  else
    Retire(*e, State::Killed);
  return true;
}

int TweenEngine::KillTarget(Handle target, bool complete) {
  if (!target) return 0;
  // Completing runs callbacks, which may schedule more; those are not ours to kill.
  std::vector<TweenHandle> victims;
  for (uint32_t s : targeted_) {
    const Entry& e = pool_[s];
    if (e.state == State::Running && e.target == target) victims.push_back(HandleOf(e));
  }
  int n = 0;
  // Kill looks each handle up again, because completing one victim may already have ended a later
  // one. Only entries ended by this call are counted.
  for (TweenHandle h : victims) n += Kill(h, complete) ? 1 : 0;
  return n;
}

// Refused during a tick because the loops there hold references into the pool. The clocks and the
// serial counter run on, so a handle from before the clear cannot match a later entry.
void TweenEngine::Clear() {
  if (ticking_) throw std::logic_error("TweenEngine::Clear called from inside a tween callback");
  pool_.clear();
  freeSlots_.clear();
  pending_.clear();
  queue_[0].clear();
  queue_[1].clear();
  moves_.clear();
  targeted_.clear();
  retired_.clear();
  running_ = 0;
  staleInQueue_ = 0;
}

bool TweenEngine::IsActive(TweenHandle handle) const {
  const Entry* e = Lookup(handle);
  return e && e->state == State::Running;
}

size_t TweenEngine::ActiveCount() const {
  return running_;
}

void TweenEngine::Tick(float dt, float unscaledDt) {
  if (ticking_) throw std::logic_error("TweenEngine::Tick called from inside a tween callback");
  ticking_ = true;
  // Entries made before this tick count this tick's time from its beginning.
  std::vector<uint32_t> joining;
  joining.swap(pending_);
  for (uint32_t slot : joining) Join(slot);
  clock_[0] += dt;
  clock_[1] += unscaledDt;
  try {
    const size_t moves = moves_.size();
    for (size_t i = 0; i < moves; ++i) {
      Entry& e = pool_[moves_[i]];
      // The completion callback of an earlier move may have ended this one in the same pass.
      if (e.state == State::Running) AdvanceMove(e);
    }
    RunDue();
  } catch (...) {
    // Without this reset, one throwing callback would make every later Tick and Clear throw as
    // well.
    ticking_ = false;
    Compact();
    throw;
  }
  ticking_ = false;
  Compact();
}

void TweenEngine::Join(uint32_t slot) {
  Entry& e = pool_[slot];
  if (e.state != State::Running) return;
  e.start = Clock(e);
  if (e.kind == Kind::Move)
    moves_.push_back(slot);
  else
    Enqueue(e);
}

// Queues the sequence for the moment its cursor's step is due.
void TweenEngine::Enqueue(Entry& e) {
  // A sequence standing at an interval is due when that interval ends: start 10 with a first
  // interval of 0.5 gives 10.5. At a callback, or past the last step, it is due at once.
  double at = e.start + e.cursorTime;
  if (e.cursor < e.steps.size() && !e.steps[e.cursor].callback) at += e.steps[e.cursor].duration;
  auto& queue = queue_[e.ignoreTimeScale ? 1 : 0];
  queue.push_back({at, e.serial, e.slot});
  std::push_heap(queue.begin(), queue.end(), std::greater<>{});
  e.inQueue = true;
}

void TweenEngine::RunDue() {
  for (int k = 0; k < 2; ++k) {
    auto& queue = queue_[k];
    // A sequence put back by Enqueue is due later than now, so this ends.
    while (!queue.empty() && queue.front().at <= clock_[k] + kDueSlack) {
      std::pop_heap(queue.begin(), queue.end(), std::greater<>{});
      const Due due = queue.back();
      queue.pop_back();
      Entry& e = pool_[due.slot];
      // The slot may have been recycled before its old queue place came up, so the state alone is
      // not enough and the serial is compared too.
      if (e.serial != due.serial || e.state != State::Running) {
        staleInQueue_--;
        continue;
      }
      // Cleared before the steps run, so that ending the entry from a callback does not count a
      // queue place that is already gone.
      e.inQueue = false;
      AdvanceSequence(e);
      if (e.state == State::Running) Enqueue(e);
    }
  }
}

// Runs every step that is due, so one long tick can cover several. The cursor time grows by
// planned durations, not tick times, so lateness does not build up: with two intervals of 0.1 and
// 0.25 elapsed, it moves to 0.1, then 0.2.
void TweenEngine::AdvanceSequence(Entry& e) {
  const double elapsed = Clock(e) - e.start;
  while (e.state == State::Running && e.cursor < e.steps.size()) {
    const Sequence::Step& step = e.steps[e.cursor];
    if (!step.callback) {
      if (elapsed + kDueSlack < e.cursorTime + step.duration) return;
      e.cursorTime += step.duration;
      ++e.cursor;
    } else {
      // Advance first: the callback may complete or kill this very entry.
      ++e.cursor;
      step.callback.Invoke();
    }
  }
  if (e.state == State::Running) Finish(e);
}

void TweenEngine::AdvanceMove(Entry& e) {
  auto* t = static_cast<Transform*>(ObjectRegistry::Resolve(e.target));
  if (!t) {
    Retire(e, State::Killed);
    return;
  }
  const double elapsed = Clock(e) - e.start;
  if (!e.moveStarted) {
    if (elapsed + kDueSlack < e.delay) return;
    e.moveStarted = true;
    // Read only once the delay is over, so movement during the delay is taken into account.
    e.from = t->position();
  }
  const double run = elapsed - e.delay;
  if (e.duration <= 0 || run + kDueSlack >= e.duration) {
    t->SetPosition(e.to);
    Finish(e);
    return;
  }
  // With delay 0.5, duration 2 and 1.5 elapsed, run is 1 and p is 0.5; InQuad turns that into
  // 0.25, a quarter of the way.
  const float p = static_cast<float>(run / e.duration);
  t->SetPosition(Vec3::LerpUnclamped(e.from, e.to, Evaluate(e.ease, p)));
}

void TweenEngine::Complete(Entry& e) {
  if (e.kind == Kind::Sequence) {
    while (e.state == State::Running && e.cursor < e.steps.size()) {
      // Intervals hold an empty callback, which Invoke ignores, so the remaining waits are
      // skipped. Moving the cursor first keeps a nested Kill from running the same step again.
      const Sequence::Step& step = e.steps[e.cursor++];
      step.callback.Invoke();
    }
    if (e.state == State::Running) Finish(e);
    return;
  }
  if (auto* t = static_cast<Transform*>(ObjectRegistry::Resolve(e.target))) t->SetPosition(e.to);
  Finish(e);
}

void TweenEngine::Finish(Entry& e) {
  // Retired before the callback, so inside it the entry is already inactive and killing its handle
  // does nothing.
  Retire(e, State::Done);
  e.onComplete.Invoke();
}

// The entry must be Running: a second call would lower the count twice and free the slot twice.
void TweenEngine::Retire(Entry& e, State how) {
  e.state = how;
  running_--;
  if (e.inQueue) staleInQueue_++;
  retired_.push_back(e.slot);
}

void TweenEngine::Compact() {
  for (uint32_t slot : retired_) {
    Entry& e = pool_[slot];
    e.state = State::Free;
    // Let go of captured state now rather than when the slot is reused.
    e.steps.clear();
    e.onComplete = {};
    freeSlots_.push_back(slot);
  }
  if (!retired_.empty()) {
    auto gone = [this](uint32_t s) { return pool_[s].state != State::Running; };
    // Freed slots must leave these lists before they are handed out again, or a new entry would
    // also be reached through the old place.
    std::erase_if(moves_, gone);
    std::erase_if(targeted_, gone);
  }
  retired_.clear();
  // Killed sequences leave their queue places behind; sweep them once they
  // outnumber the live ones.
  if (staleInQueue_ > 64 && staleInQueue_ * 2 > queue_[0].size() + queue_[1].size()) {
    for (auto& queue : queue_) {
      std::erase_if(queue, [this](const Due& d) {
        const Entry& e = pool_[d.slot];
        return e.serial != d.serial || e.state != State::Running;
      });
      // Erasing from the middle breaks the heap order that RunDue relies on.
      std::make_heap(queue.begin(), queue.end(), std::greater<>{});
    }
    staleInQueue_ = 0;
  }
}

}  // namespace inkway

#include "engine/tween/TweenEngine.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/scene/Transform.h"

namespace inkway {

namespace {
// Keeps frame-sized steps from landing a hair short of a due time
// (twelve frames of 1/60 s are 0.2 s, not 0.19999).
constexpr double kDueSlack = 1e-6;

float NonNegative(float v) { return v > 0 ? v : 0.0f; }
}  // namespace

TweenEngine& TweenEngine::Main() {
  static TweenEngine engine;
  return engine;
}

void TweenEngine::AttachTo(Engine& engine) {
  engine.afterUpdate.push_back([this](float dt, float unscaledDt) { Tick(dt, unscaledDt); });
}

TweenEngine::Entry& TweenEngine::Allocate(TweenHandle& out) {
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    // Slot 0 stays unused so that a handle of zero means none.
    if (pool_.empty()) pool_.emplace_back();
    slot = static_cast<uint32_t>(pool_.size());
    if (slot > 0xFFFFFFu) throw std::length_error("TweenEngine: too many live tweens");
    pool_.emplace_back();
  }
  Entry& e = pool_[slot];
  e = Entry{};
  e.serial = nextSerial_++;
  e.state = State::Running;
  pending_.push_back(slot);
  out = TweenHandle{(e.serial << 24) | slot};
  return e;
}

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
  return h;
}

TweenHandle TweenEngine::DelayedCall(float delay, TweenCallback action, TweenCallback onComplete,
                                     bool ignoreTimeScale) {
  Sequence s;
  s.AppendInterval(delay).AppendCallback(std::move(action)).OnComplete(std::move(onComplete));
  s.SetIgnoreTimeScale(ignoreTimeScale);
  return Play(std::move(s));
}

TweenHandle TweenEngine::Move(Transform& transform, Vec3 to, float duration, Ease ease,
                              float delay, TweenCallback onComplete, bool ignoreTimeScale) {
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
  return h;
}

bool TweenEngine::Kill(TweenHandle handle, bool complete) {
  Entry* e = Lookup(handle);
  if (!e || e->state != State::Running) return false;
  if (complete)
    Complete(*e);
  else
    e->state = State::Killed;
  return true;
}

int TweenEngine::KillTarget(Handle target, bool complete) {
  if (!target) return 0;
  // Completing runs callbacks, which may schedule more; those are not ours to kill.
  std::vector<TweenHandle> victims;
  auto collect = [&](const std::vector<uint32_t>& slots) {
    for (uint32_t s : slots) {
      const Entry& e = pool_[s];
      if (e.state == State::Running && e.target == target) victims.push_back({(e.serial << 24) | s});
    }
  };
  collect(active_);
  collect(pending_);
  int n = 0;
  for (TweenHandle h : victims) n += Kill(h, complete) ? 1 : 0;
  return n;
}

void TweenEngine::Clear() {
  if (ticking_) throw std::logic_error("TweenEngine::Clear called from inside a tween callback");
  pool_.clear();
  freeSlots_.clear();
  active_.clear();
  pending_.clear();
}

bool TweenEngine::IsActive(TweenHandle handle) const {
  const Entry* e = Lookup(handle);
  return e && e->state == State::Running;
}

size_t TweenEngine::ActiveCount() const {
  size_t n = 0;
  for (uint32_t s : active_) n += pool_[s].state == State::Running;
  for (uint32_t s : pending_) n += pool_[s].state == State::Running;
  return n;
}

void TweenEngine::Tick(float dt, float unscaledDt) {
  if (ticking_) throw std::logic_error("TweenEngine::Tick called from inside a tween callback");
  ticking_ = true;
  active_.insert(active_.end(), pending_.begin(), pending_.end());
  pending_.clear();
  const size_t n = active_.size();
  try {
    for (size_t i = 0; i < n; ++i) {
      Entry& e = pool_[active_[i]];
      if (e.state == State::Running) Advance(e, e.ignoreTimeScale ? unscaledDt : dt);
    }
  } catch (...) {
    ticking_ = false;
    Compact();
    throw;
  }
  ticking_ = false;
  Compact();
}

void TweenEngine::Advance(Entry& e, float dt) {
  e.elapsed += dt;
  if (e.kind == Kind::Sequence)
    AdvanceSequence(e);
  else
    AdvanceMove(e);
}

void TweenEngine::AdvanceSequence(Entry& e) {
  while (e.state == State::Running && e.cursor < e.steps.size()) {
    const Sequence::Step& step = e.steps[e.cursor];
    if (!step.callback) {
      if (e.elapsed + kDueSlack < e.cursorTime + step.duration) return;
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
    e.state = State::Killed;
    return;
  }
  if (!e.moveStarted) {
    if (e.elapsed + kDueSlack < e.delay) return;
    e.moveStarted = true;
    e.from = t->position();
  }
  const double run = e.elapsed - e.delay;
  if (e.duration <= 0 || run + kDueSlack >= e.duration) {
    t->SetPosition(e.to);
    Finish(e);
    return;
  }
  const float p = static_cast<float>(run / e.duration);
  t->SetPosition(Vec3::LerpUnclamped(e.from, e.to, Evaluate(e.ease, p)));
}

void TweenEngine::Complete(Entry& e) {
  if (e.kind == Kind::Sequence) {
    while (e.state == State::Running && e.cursor < e.steps.size()) {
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
  e.state = State::Done;
  e.onComplete.Invoke();
}

void TweenEngine::Release(uint32_t slot) {
  Entry& e = pool_[slot];
  e.state = State::Free;
  // Let go of captured state now rather than when the slot is reused.
  e.steps.clear();
  e.steps.shrink_to_fit();
  e.onComplete = {};
  freeSlots_.push_back(slot);
}

void TweenEngine::Compact() {
  size_t w = 0;
  for (uint32_t s : active_) {
    if (pool_[s].state == State::Running)
      active_[w++] = s;
    else
      Release(s);
  }
  active_.resize(w);
}

}  // namespace inkway

/*
 * Moves track entries forward in time, queues what happened on the way, and delivers it to
 * listeners. Update first advances all tracks and only then calls Drain, which empties the queue
 * in order. SetAnimation queues a start and drains at once, unless a drain is already running, in
 * which case the running loop picks the note up. Apply is separate from this: it only reads the
 * tracks' current times and poses a skeleton.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationError.h"
#include "engine/anim/Skeleton.h"

namespace inkway {

namespace {
// A huge step (a stall, a test jumping ahead) reports at most this many loops.
constexpr double kMaxLoopsPerUpdate = 1000;
}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  if (!data_) throw AnimationError("an animation state needs skeleton data");
}

int AnimationState::Add(Kind kind, EntryListener entry, EventListener event) {
  static int nextId = 1;
  const int id = nextId++;
  // Held by shared pointer so that Drain's snapshot and this list see the same `alive` flag.
  listeners_.push_back(
      std::make_shared<Listener>(Listener{id, kind, std::move(entry), std::move(event)}));
  return id;
}

int AnimationState::AddStartListener(EntryListener l) {
  return Add(Kind::Start, std::move(l), {});
}
int AnimationState::AddCompleteListener(EntryListener l) {
  return Add(Kind::Complete, std::move(l), {});
}
int AnimationState::AddEventListener(EventListener l) {
  return Add(Kind::Event, {}, std::move(l));
}

void AnimationState::RemoveListener(int id) {
  // The flag is cleared before the erase because a running Drain may still hold the listener in
  // its snapshot and checks the flag before each call.
  for (auto& l : listeners_)
    if (l->id == id) l->alive = false;
  std::erase_if(listeners_, [](const auto& l) { return !l->alive; });
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track,
                                                         const std::string& animationName,
                                                         bool loop) {
  if (track < 0) throw AnimationError("negative track index");
  // Looked up before any track is touched, so a failed call leaves what was playing in place.
  const Animation* animation = data_->FindAnimation(animationName);
  if (!animation)
    throw AnimationError("Animation not found: " + animationName + " (skeleton " + data_->name +
                         ")");
  if (tracks_.size() <= static_cast<size_t>(track)) tracks_.resize(static_cast<size_t>(track) + 1);
  auto entry = std::make_shared<TrackEntry>(*animation, track, loop);
  tracks_[static_cast<size_t>(track)] = entry;
  queue_.push_back({Kind::Start, entry, {}});
  if (!draining_) Drain();
  return entry;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<size_t>(track)];
}

void AnimationState::ClearTrack(int track) {
  // Notes already queued for the entry hold their own reference to it, so they are still
  // delivered.
  if (track >= 0 && static_cast<size_t>(track) < tracks_.size())
    tracks_[static_cast<size_t>(track)].reset();
}

void AnimationState::ClearTracks() {
  tracks_.clear();
}

void AnimationState::Update(float dt) {
  const double step = static_cast<double>(dt) * timeScale;
  // Listeners only run in Drain, so the track list cannot change under this loop.
  for (const auto& entry : tracks_)
    if (entry) Advance(entry, step * entry->timeScale);
  Drain();
}

void AnimationState::Advance(const std::shared_ptr<TrackEntry>& entry, double dt) {
  const double d = entry->animation().duration;
  const double from = entry->trackTime_;
  // A negative step counts as zero, so track time does not run backwards.
  const double to = from + std::max(0.0, dt);
  // The first update includes its starting instant, so an event keyed at time 0 is reported; later
  // updates exclude it because the previous one already covered it.
  const bool first = !entry->updated_;
  entry->updated_ = true;
  entry->trackTime_ = to;

  if (!entry->loop()) {
    QueueEvents(entry, from, std::min(to, d), first);
    // True only for the update that reaches the end: with a duration of 1, going from 0.9 to 1.1
    // completes, and the next step from 1.1 does not. The first update also accepts a start right
    // at the end, so a zero-length one-shot completes once.
    if ((first ? from <= d : from < d) && to >= d) {
      entry->completions_++;
      queue_.push_back({Kind::Complete, entry, {}});
    }
    return;
  }
  // A loop without length completes once per update; the divisions below need a positive duration.
  if (d <= 0) {
    entry->completions_++;
    queue_.push_back({Kind::Complete, entry, {}});
    return;
  }
  // Splits the step into loops. With a duration of 1, going from 0.5 to 2.25 visits loops 0 to 2
  // with the local ranges 0.5 to 1, 0 to 1 and 0 to 0.25, and completes twice. Track time has
  // already moved to `to`, so loops beyond the cap are not reported later.
  const double firstLoop = std::floor(from / d);
  const double lastLoop = std::min(std::floor(to / d), firstLoop + kMaxLoopsPerUpdate);
  for (double loop = firstLoop; loop <= lastLoop; ++loop) {
    const double base = loop * d;
    const double lo = std::max(from, base) - base;
    const double hi = std::min(to, base + d) - base;
    // A new loop begins at time 0 inclusive, so events keyed at 0 come every loop.
    QueueEvents(entry, lo, hi, first || loop > firstLoop);
    const double end = base + d;
    // An end landing exactly on `to` counts now, and the strict test against `from` keeps the next
    // update from counting it again.
    if (end > from && end <= to) {
      entry->completions_++;
      queue_.push_back({Kind::Complete, entry, {}});
    }
  }
}

void AnimationState::QueueEvents(const std::shared_ptr<TrackEntry>& entry, double from, double to,
                                 bool inclusiveFrom) {
  for (const EventKey& key : entry->animation().events) {
    const bool after = inclusiveFrom ? key.time >= from : key.time > from;
    if (!after || key.time > to) continue;
    const EventData& data = data_->events[static_cast<size_t>(key.event)];
    AnimationEvent e;
    e.data = &data;
    e.time = key.time;
    // A value on the key overrides the event's own default, separately for each of the three.
    e.intValue = key.intValue.value_or(data.intValue);
    e.floatValue = key.floatValue.value_or(data.floatValue);
    e.stringValue = key.stringValue.value_or(data.stringValue);
    queue_.push_back({Kind::Event, entry, std::move(e)});
  }
}

void AnimationState::Drain() {
  draining_ = true;
  try {
    while (!queue_.empty()) {
      // Taken off the queue before listeners run, so a note whose listener throws is not delivered
      // a second time.
      Note note = std::move(queue_.front());
      queue_.pop_front();
      // A snapshot: listeners added meanwhile wait for the next notification.
      const auto listeners = listeners_;
      for (const auto& l : listeners) {
        // An earlier listener of this same note may have removed this one.
        if (!l->alive || l->kind != note.kind) continue;
        if (note.kind == Kind::Event) {
          if (l->onEvent) l->onEvent(*note.entry, note.event);
        } else if (l->onEntry) {
          l->onEntry(*note.entry);
        }
      }
    }
  } catch (...) {
    // Left set, this would make SetAnimation hold back its drain. Notes still queued go out with
    // the next Drain.
    draining_ = false;
    throw;
  }
  draining_ = false;
}

void AnimationState::Apply(Skeleton& skeleton) const {
  // Without the reset, a property that no track keys any more would keep its last pose.
  skeleton.SetToSetupPose();
  for (const auto& entry : tracks_)
    if (entry) entry->animation().Apply(skeleton, entry->animationTime());
}

}  // namespace inkway

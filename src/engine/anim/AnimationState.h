#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"

namespace inkway {

class Skeleton;

// Plays named animations on numbered tracks (higher tracks pose over lower
// ones) and reports start, complete and event notifications.
//
// Timing: a start is reported inside SetAnimation, unless SetAnimation is
// called from inside a notification; then it is reported once that
// notification's listeners have all returned. Completes come at the end of
// every loop (once for a one-shot) and events as their keys are passed,
// both from Update, events of a loop before its complete.
class AnimationState {
 public:
  using EntryListener = std::function<void(TrackEntry&)>;
  using EventListener = std::function<void(TrackEntry&, const AnimationEvent&)>;

  explicit AnimationState(std::shared_ptr<const SkeletonData> data);
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  const SkeletonData& data() const { return *data_; }
  float timeScale = 1;

  // Listeners run in the order they were added. Each returns an id for
  // RemoveListener, unique across all states, so removing an id from the
  // wrong state is harmless; once removed, a listener is never called again.
  int AddStartListener(EntryListener listener);
  int AddCompleteListener(EntryListener listener);
  int AddEventListener(EventListener listener);
  void RemoveListener(int id);

  // Replaces what plays on `track`. An animation name the data lacks throws
  // AnimationError and changes nothing.
  std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& animationName, bool loop);
  std::shared_ptr<TrackEntry> GetCurrent(int track) const;
  void ClearTrack(int track);
  void ClearTracks();

  void Update(float dt);
  // Sets the skeleton to its setup pose, then poses it by every track, lowest first.
  void Apply(Skeleton& skeleton) const;

 private:
  enum class Kind { Start, Complete, Event };
  struct Note {
    Kind kind;
    std::shared_ptr<TrackEntry> entry;
    AnimationEvent event;
  };
  struct Listener {
    int id;
    Kind kind;
    EntryListener onEntry;
    EventListener onEvent;
    bool alive = true;
  };

  int Add(Kind kind, EntryListener entry, EventListener event);
  void Advance(const std::shared_ptr<TrackEntry>& entry, double dt);
  void QueueEvents(const std::shared_ptr<TrackEntry>& entry, double from, double to,
                   bool inclusiveFrom);
  void Drain();

  std::shared_ptr<const SkeletonData> data_;
  std::vector<std::shared_ptr<TrackEntry>> tracks_;
  std::vector<std::shared_ptr<Listener>> listeners_;
  std::deque<Note> queue_;
  bool draining_ = false;
};

}  // namespace inkway

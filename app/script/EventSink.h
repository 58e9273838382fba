#pragma once
#include <cstdint>
#include <mutex>
#include <nlohmann/json.hpp>
#include <ostream>
#include <vector>

namespace inkway::script {

// Writes one JSON object a line, each stamped with the frame and game time
// it happened in, and remembers those an `until` can still match (every one
// when asked to keep them all, for a summary after the run).
class EventSink {
 public:
  explicit EventSink(std::ostream& out, bool keepAll = false) : out_(out), keepAll_(keepAll) {}
  void SetFrame(int64_t frame) { frame_ = frame; }
  int64_t frame() const { return frame_; }
  void Emit(nlohmann::json ev);
  // Every event written so far, forgotten ones included.
  size_t Count() const {
    std::lock_guard lock(mutex_);
    return forgotten_ + history_.size();
  }
  // The events still remembered, oldest first.
  const std::vector<nlohmann::json>& history() const { return history_; }
  // Drops the events before index `from`: no `until` will look at them.
  void ForgetBefore(size_t from);
  // True when an event written at or after index `from` has all of `match`'s fields.
  bool MatchSince(size_t from, const nlohmann::json& match) const;

 private:
  std::ostream& out_;
  bool keepAll_;
  size_t forgotten_ = 0;
  int64_t frame_ = 0;
  std::vector<nlohmann::json> history_;
  // Service threads report while the frame loop waits for them.
  mutable std::mutex mutex_;
};

}  // namespace inkway::script

#pragma once
#include <cstdint>
#include <mutex>
#include <nlohmann/json.hpp>
#include <ostream>
#include <vector>

namespace inkway::script {

// Writes one JSON object a line, each stamped with the frame and game time
// it happened in, and remembers them so `until` can look back.
class EventSink {
 public:
  explicit EventSink(std::ostream& out) : out_(out) {}
  void SetFrame(int64_t frame) { frame_ = frame; }
  int64_t frame() const { return frame_; }
  void Emit(nlohmann::json ev);
  size_t Count() const {
    std::lock_guard lock(mutex_);
    return history_.size();
  }
  const std::vector<nlohmann::json>& history() const { return history_; }
  // True when an event written at or after index `from` has all of `match`'s fields.
  bool MatchSince(size_t from, const nlohmann::json& match) const;

 private:
  std::ostream& out_;
  int64_t frame_ = 0;
  std::vector<nlohmann::json> history_;
  // Service threads report while the frame loop waits for them.
  mutable std::mutex mutex_;
};

}  // namespace inkway::script

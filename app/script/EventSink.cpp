/*
 * Writes events to the stream and keeps them in memory for matching, with one mutex around both.
 * Indexes given by callers count from the first event ever written, so event n sits at history_[n
 * - forgotten_].
 */
#include "script/EventSink.h"

#include <algorithm>

namespace inkway::script {

void EventSink::Emit(nlohmann::json ev) {
  std::lock_guard lock(mutex_);
  ev["frame"] = frame_;
  ev["t"] = static_cast<double>(frame_) / 60.0;
  // Invalid UTF-8 in a string is written as a replacement character; the default handler would
  // throw.
  out_ << ev.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  history_.push_back(std::move(ev));
}

void EventSink::ForgetBefore(size_t from) {
  std::lock_guard lock(mutex_);
  if (keepAll_ || from <= forgotten_) return;
  // With 5 forgotten and 3 held, from = 7 drops 2, while from = 20 drops just the 3 held.
  const size_t drop = std::min(from - forgotten_, history_.size());
  history_.erase(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(drop));
  forgotten_ += drop;
}

bool EventSink::MatchSince(size_t from, const nlohmann::json& match) const {
  std::lock_guard lock(mutex_);
  for (size_t i = from > forgotten_ ? from - forgotten_ : 0; i < history_.size(); ++i) {
    const auto& ev = history_[i];
    bool all = true;
    for (auto& [k, v] : match.items()) {
      auto it = ev.find(k);
      if (it == ev.end() || *it != v) {
        all = false;
        break;
      }
    }
    if (all) return true;
  }
  return false;
}

}  // namespace inkway::script

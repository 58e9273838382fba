/*
 * Keeps the phase times of recent frames in a ring and reports minimum, median and maximum over a
 * window of the newest ones.
 */
#include "engine/time/FrameProfile.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace inkway {

double FrameSplit::total() const {
  return std::accumulate(ms.begin(), ms.end(), 0.0);
}

const char* FrameSplit::Name(int phase) {
  static constexpr const char* kNames[] = {"logic", "physics", "world", "canvas", "present"};
  // Report passes kCount on purpose, to label the row of totals.
  return phase >= 0 && phase < kCount ? kNames[phase] : "frame";
}

void FrameProfile::Add(const FrameSplit& split) {
  last_ = split;
  if (capacity_ == 0) return;
  if (frames_.size() < capacity_) {
    frames_.push_back(split);
    return;
  }
  // Once full, next_ is the oldest frame, which the new one replaces.
  frames_[next_] = split;
  next_ = (next_ + 1) % capacity_;
}

FrameProfile::Stat FrameProfile::Of(int phase, size_t window) const {
  const size_t n = window == 0 ? frames_.size() : std::min(window, frames_.size());
  if (n == 0) return {};
  std::vector<double> v;
  v.reserve(n);
  // The newest frame sits just before next_ once the ring has wrapped.
  const size_t size = frames_.size();
  // Adding size keeps end - n from going below zero: with 4 slots, next_ 1 and n 2, i runs over 5
  // - 2 = 3 and 4, which are slots 3 and 0.
  const size_t end = frames_.size() < capacity_ ? size : next_ + size;
  for (size_t i = end - n; i < end; ++i) {
    const FrameSplit& f = frames_[i % size];
    v.push_back(phase >= 0 && phase < FrameSplit::kCount ? f.ms[static_cast<size_t>(phase)]
                                                         : f.total());
  }
  std::sort(v.begin(), v.end());
  // An even count averages the middle two: 1, 2, 4, 9 gives 3.
  const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) * 0.5;
  return {v.front(), median, v.back()};
}

std::string FrameProfile::Report(size_t window) const {
  std::string out;
  char line[128];
  for (int p = 0; p <= FrameSplit::kCount; ++p) {
    const Stat s = Of(p, window);
    std::snprintf(line, sizeof line, "%-8s min %7.3f  median %7.3f  max %7.3f ms\n",
                  FrameSplit::Name(p), s.min, s.median, s.max);
    out += line;
  }
  return out;
}

}  // namespace inkway

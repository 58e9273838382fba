#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace inkway {

// Where one frame's time went, in milliseconds. Logic is everything the
// frame did besides the physics steps and drawing (hooks, tweens, input);
// world is the camera's drawables, canvas the overlay passes (UI, adverts),
// present the after-draw hooks and showing the frame.
struct FrameSplit {
  enum Phase { Logic, Physics, World, Canvas, Present, kCount };
  std::array<double, kCount> ms{};
  double total() const;
  static const char* Name(int phase);
};

// The splits of the frames run so far, summarised as min / median / max per
// phase. Keeps at most `capacity` frames (the latest), so a window left
// running does not grow without bound.
class FrameProfile {
 public:
  explicit FrameProfile(size_t capacity = 36000) : capacity_(capacity) {}

  void Add(const FrameSplit& split);
  size_t frames() const { return frames_.size(); }
  const FrameSplit& last() const { return last_; }

  struct Stat {
    double min = 0, median = 0, max = 0;
  };
  // Over the latest `window` frames (0: all kept).
  Stat Of(int phase, size_t window = 0) const;
  // One line per phase and one for the whole frame: "world  min 1.20  median 1.31  max 3.02 ms".
  std::string Report(size_t window = 0) const;

 private:
  size_t capacity_;
  size_t next_ = 0;  // ring position once full
  std::vector<FrameSplit> frames_;
  FrameSplit last_;
};

}  // namespace inkway

#pragma once
#include <iosfwd>

#include "script/GameHost.h"

namespace inkway::script {

enum ExitCode { kOk = 0, kBadLevel = 1, kBadScript = 2, kTimeout = 3 };

// Plays a script against a game host, one frame of 1/60 s at a time.
class ScriptRunner {
 public:
  ScriptRunner(GameHost& host, EventSink& events, std::ostream& err)
      : host_(host), events_(events), err_(err) {}
  int Run(const Script& script);
  int64_t frames() const { return frame_; }

 private:
  void Frame();
  void MovePointer(Vec2 world);
  GameHost& host_;
  EventSink& events_;
  std::ostream& err_;
  int64_t frame_ = 0;
  Vec2 pointerWorld_{};
};

}  // namespace inkway::script

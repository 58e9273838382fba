#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "game/common/Singleton.h"

namespace inkway {
class LineRenderer;
}

namespace inkway::game {

// The faint dashed strokes behind the player's: the level's recorded
// solution once a hint is unlocked (until the level is left), and the
// stroke of the attempt just lost (until the next one begins), so each try
// can build on the last.
class StrokeGhost : public Singleton<StrokeGhost> {
 public:
  const char* TypeName() const override { return "StrokeGhost"; }

  Ref<LineRenderer> hintLine;
  Ref<LineRenderer> lastAttemptLine;

  void ShowHint(const std::vector<Vec2>& points);
  void ShowLastAttempt(const std::vector<Vec2>& points);
  void HideLastAttempt();
  // The level is left: both go.
  void Clear();
  bool hintShown() const;
  bool lastAttemptShown() const;
};

}  // namespace inkway::game

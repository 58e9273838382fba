/*
 * Stores each value before showing it, then calls onFinish on every call at 1 or more, not just
 * the first.
 */
#include "game/ui/LoadingProgress.h"

namespace inkway::game {

void LoadingProgress::OnActivated() {
  progress = 0;
  UpdateProgress(0);
}

void LoadingProgress::SetProgress(float value) {
  progress = value;
  UpdateProgress(value);
  if (value >= 1 && onFinish) onFinish();
}

}  // namespace inkway::game

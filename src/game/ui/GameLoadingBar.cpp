#include "game/ui/GameLoadingBar.h"

#include <cmath>

namespace inkway::game {

std::string GameLoadingBar::FormatPercent(float value) {
  // Through double, as the value is widened when formatted; 0.29f x 100 is
  // 28.999999 and still shows 29.
  const double pct = static_cast<double>(value) * 100.0;
  return std::to_string(std::llround(pct)) + "%";
}

void GameLoadingBar::OnCreated() {
  onFinish = [this] { onLoadingFinish.Invoke(); };
  frameTime = timeLoading;
  currentFrameTime = 0;
  updating = true;
}

void GameLoadingBar::Update() {
  if (!updating) return;
  currentFrameTime += 1;
  SetProgress(static_cast<float>(currentFrameTime) / static_cast<float>(frameTime));
  if (currentFrameTime >= frameTime) updating = false;
}

void GameLoadingBar::UpdateProgress(float value) {
  if (Image* img = progressImage.Get()) img->SetFillAmount(value);
  if (Text* t = progressText.Get()) t->SetText(FormatPercent(value));
}

}  // namespace inkway::game

#pragma once
#include <functional>

#include "engine/scene/Component.h"

namespace inkway::game {

// A progress display from 0 to 1 that reports when it is full.
class LoadingProgress : public Component {
 public:
  const char* TypeName() const override { return "LoadingProgress"; }

  std::function<void()> onFinish;

  // Stores and shows a value; at 1 or more, calls onFinish.
  void SetProgress(float value);
  bool IsFinished() const { return progress >= 1; }

  // Each activation shows an empty bar again.
  void OnActivated() override;

 protected:
  virtual void UpdateProgress(float value) = 0;
  float progress = 0;
};

}  // namespace inkway::game
